// "Nagraj głos…" and "Widok → Głos" without a microphone: the keys, the
// sentence "Odsłuchaj" says and from which voice, deleting a take, and the
// choice of the voice remembered and put in force.
#include "app/record_voice_window.h"
#include "app/voice_menu.h"
#include "voice/pack.h"
#include "voice/sound_source.h"
#include "support.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace pack = tikotak::pack;

namespace {

// Gives the place of a take in the catalogue, which is the number state().setCurrent() takes and
// current() gives back. A path the catalogue lacks gives -1, so a misspelt name in a data row
// shows up as a failed index check.
int indexOf(const QString& fileInPack)
{
    for (int i = 0; i < pack::catalogue().size(); ++i)
        if (pack::catalogue()[i].fileInPack() == fileInPack)
            return i;
    return -1;
}

// Puts one and the same recording under any name of the pack. These tests look at which files
// exist and never at what they sound like, so a single source file is enough.
void copyInto(const QString& folder, const QString& fileInPack)
{
    // QFile::copy() makes no folders, so the one above the target has to come first. For
    // "Zasoby/za-10.wav" that is folder/Zasoby, for "H_09.wav" the pack folder itself.
    QVERIFY(QDir().mkpath(QFileInfo(folder + QLatin1Char('/') + fileInPack).path()));
    QVERIFY(QFile::copy(QStringLiteral(TIKOTAK_SOURCE_DIR "/voice/sounds/H_07.wav"),
                        folder + QLatin1Char('/') + fileInPack));
}

}  // namespace

class TestVoiceWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test pairs this with the slot of the same name without "_data": it runs once and fills
    // the table, then init(), the test and cleanup() run again for each row.
    void keysMoveAndPlayInASentence_data();
    void keysMoveAndPlayInASentence();
    void deletedTakeGivesTheBuiltInWordBack();
    void voiceMenuChoosesAndRemembers();
    void whoRecordsGoesToTheManifest();
    void licenceGoesToTheManifest();

private:
    // Stands in for the home folder of the whole run. It lives as long as the test object, since
    // the environment points into it until the end.
    QTemporaryDir m_dir;
};

// Runs once, before init() makes the first pack. Set any later, the packs and the remembered voice
// would land in the settings and data of whoever runs the tests.
void TestVoiceWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
}

// Every test and every data row begins with one pack without takes, "Mama" recorded by "Ania",
// chosen as the voice. The expected counts, menu items and manifest fields below all start from
// this.
void TestVoiceWindow::init()
{
    pack::ensurePack(QStringLiteral("Mama"), QStringLiteral("Ania"));
    tikotak::chooseVoice(QStringLiteral("Mama"));
}

void TestVoiceWindow::cleanup()
{
    // The voice in force is kept in the running program, not in the folders removed below, so it
    // has to be put back by hand or the next test would inherit it.
    tikotak::setVoicePack({});
    QDir(m_dir.filePath(QStringLiteral("data"))).removeRecursively();
    QDir(m_dir.filePath(QStringLiteral("config"))).removeRecursively();
}

// Each row names a take and the whole sentence expected for it. A word found in the Zasoby folder
// is logged as "file …", one built into the program as "embedded …".
void TestVoiceWindow::keysMoveAndPlayInASentence_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("the colloquial hour after 'za dziesięć'")
        << "Zasoby/h_08.wav" << QStringList{"file Zasoby/za-10", "file Zasoby/h_08"};
    // The case of the letter matters: H_08 is the digital hour, here in 8:50, while h_08 in Zasoby
    // two rows up is the colloquial one, said after "za dziesięć".
    QTest::newRow("the digital hour before a minute") << "H_08.wav" << QStringList{"embedded H_08", "embedded M_50"};
    QTest::newRow("a minute after the hour") << "M_22.wav" << QStringList{"embedded H_07", "embedded M_22"};
    QTest::newRow("minutes past") << "Zasoby/m_05.wav" << QStringList{"file Zasoby/m_05", "file Zasoby/po-07"};
    QTest::newRow("po") << "Zasoby/po-03.wav" << QStringList{"file Zasoby/m_10", "file Zasoby/po-03"};
    QTest::newRow("a time of day after a reading")
        << "Zasoby/wieczorem.wav" << QStringList{"file Zasoby/za-10", "file Zasoby/h_08", "file Zasoby/wieczorem"};
    QTest::newRow("praise alone") << "EX_BRAWO.wav" << QStringList{"embedded EX_BRAWO"};
}

void TestVoiceWindow::keysMoveAndPlayInASentence()
{
    QFETCH(QString, file);
    QFETCH(QStringList, said);
    tikotak::test::RecordingPlayer player;
    // Which voice each word was asked from.
    QStringList voices;
    // Called while the word is being asked for. Looking at the voice after the key press would be
    // too late, as the window has put the old one back by then.
    player.onCall = [&] { voices << tikotak::voicePack(); };
    // The built-in voice chosen: the window records into a pack of its own.
    tikotak::chooseVoice({});
    tikotak::TFNagrajGlos window(&player);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const int index = indexOf(file);
    // Zero is refused as well as -1, because the test starts one entry earlier and steps onto this
    // one with Return.
    QVERIFY(index > 0);
    window.state().setCurrent(index - 1);
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListaNagran"));
    QVERIFY(list);
    // Return has to move both the state and the marked row of the list. The two lines below check
    // them apart, so that one cannot run ahead of the other.
    QTest::keyClick(&window, Qt::Key_Return);
    QCOMPARE(window.state().current(), index);
    QCOMPARE(list->currentItem()->text(0), pack::catalogue()[index].text);
    QTest::keyClick(&window, Qt::Key_P);
    QCOMPARE(player.sounds(), said);
    // Said from the window's pack; the main window's voice is back after.
    QCOMPARE(voices.size(), said.size());
    for (const QString& v : voices)
        QCOMPARE(v, pack::packFolder(QStringLiteral("Mój głos")));
    QCOMPARE(tikotak::voicePack(), QString());
}

void TestVoiceWindow::deletedTakeGivesTheBuiltInWordBack()
{
    const QString folder = pack::packFolder(QStringLiteral("Mama"));
    // Two takes, of which one is deleted: the second shows that only the current entry's file
    // goes, and that the count drops from 2 to 1 and not to 0.
    copyInto(folder, QStringLiteral("Zasoby/za-10.wav"));
    copyInto(folder, QStringLiteral("H_09.wav"));
    // No player is passed, as nothing is played here. The window is made after the takes are in
    // place, so its first count already includes them.
    tikotak::TFNagrajGlos window(nullptr);
    auto* count = window.findChild<QLabel*>(QStringLiteral("LLicznik"));
    auto* remove = window.findChild<QPushButton*>(QStringLiteral("BUsun"));
    QVERIFY(count && remove);
    QCOMPARE(count->text(), QStringLiteral("2 z %1 nagranych").arg(pack::catalogue().size()));
    const int za = indexOf(QStringLiteral("Zasoby/za-10.wav"));
    window.state().setCurrent(za);
    QVERIFY(remove->isEnabled());
    remove->click();
    QVERIFY(!QFile::exists(folder + QStringLiteral("/Zasoby/za-10.wav")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/H_09.wav")));
    QCOMPARE(count->text(), QStringLiteral("1 z %1 nagranych").arg(pack::catalogue().size()));
    QCOMPARE(window.state().message(), QStringLiteral("Usunięto „za dziesięć”. Teraz mówi głos wbudowany."));
    // The same entry is still current but has no take any more, so there is nothing left to
    // delete.
    QVERIFY(!remove->isEnabled());
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListaNagran"));
    QCOMPARE(list->currentItem()->text(1), QStringLiteral("wbudowane"));
}

void TestVoiceWindow::voiceMenuChoosesAndRemembers()
{
    pack::ensurePack(QStringLiteral("Tata"), QStringLiteral("Piotr"));
    QWidget window;
    QMenu view;
    QMenu* voice = tikotak::addVoiceMenu(&view, &window);
    QCOMPARE(tikotak::voicePack(), pack::packFolder(QStringLiteral("Mama")));  // remembered from init
    // The menu is never opened here, so the signal that comes before showing it is sent by hand.
    // It is sent again further down, before the state of the export item is read.
    emit voice->aboutToShow();
    QStringList items;
    QStringList ticked;
    for (QAction* a : voice->actions()) {
        items << a->text();
        if (a->isChecked())
            ticked << a->text();
    }
    // A pack is listed by its name with the recording person in brackets, so "Tata" made with
    // "Piotr" reads "Tata (Piotr)".
    QCOMPARE(items, (QStringList{"Wbudowany", "Mama (Ania)", "Tata (Piotr)", "", "Importuj…", "Eksportuj…"}));
    QCOMPARE(ticked, QStringList{"Mama (Ania)"});
    // The item of a pack is found by "MenuGlos_" and the pack's name. Triggering it must both put
    // the voice in force and remember it, which the next two lines check separately.
    voice->findChild<QAction*>(QStringLiteral("MenuGlos_Tata"))->trigger();
    QCOMPARE(tikotak::voicePack(), pack::packFolder(QStringLiteral("Tata")));
    QCOMPARE(tikotak::chosenVoice(), QStringLiteral("Tata"));
    voice->findChild<QAction*>(QStringLiteral("MenuGlosWbudowany"))->trigger();
    QCOMPARE(tikotak::voicePack(), QString());
    emit voice->aboutToShow();
    // With the built-in voice chosen there is no pack folder to export.
    QVERIFY(!voice->findChild<QAction*>(QStringLiteral("MenuGlosEksportuj"))->isEnabled());
    // A remembered pack that was deleted is the built-in voice.
    tikotak::chooseVoice(QStringLiteral("Tata"));
    // The folder goes without the program being told, so the remembered name still says "Tata"
    // when it is applied below.
    QVERIFY(QDir(pack::packFolder(QStringLiteral("Tata"))).removeRecursively());
    tikotak::applyRememberedVoice();
    QCOMPARE(tikotak::voicePack(), QString());
}

void TestVoiceWindow::whoRecordsGoesToTheManifest()
{
    tikotak::TFNagrajGlos window(nullptr);
    auto* who = window.findChild<QLineEdit*>(QStringLiteral("ENagrywa"));
    QVERIFY(who);
    QCOMPARE(who->text(), QStringLiteral("Ania"));
    who->setText(QStringLiteral("Ania i Piotr"));
    // setText() does not send editingFinished, which comes only from a user leaving the field or
    // pressing Return. Saving depends on that signal, so the test sends it.
    emit who->editingFinished();
    QCOMPARE(pack::readManifest(pack::packFolder(QStringLiteral("Mama")))->author, QStringLiteral("Ania i Piotr"));
    // Writing the author must not lose the other fields of the manifest.
    QCOMPARE(pack::readManifest(pack::packFolder(QStringLiteral("Mama")))->name, QStringLiteral("Mama"));
}

void TestVoiceWindow::licenceGoesToTheManifest()
{
    const QString folder = pack::packFolder(QStringLiteral("Mama"));
    // Reads the manifest from disk at each call, so the comparisons see what was saved and not
    // what the box shows. The result is used unchecked, so the pack must exist at that moment.
    const auto licenceIn = [&] { return pack::readManifest(folder)->licence; };
    {
        tikotak::TFNagrajGlos window(nullptr);
        auto* licence = window.findChild<QComboBox*>(QStringLiteral("ELicencja"));
        QVERIFY(licence);
        QCOMPARE(licence->accessibleName(), QStringLiteral("Licencja nagrań"));
        QCOMPARE(licence->currentText(), QString());
        // Chosen from the list.
        const int bySa = licence->findText(QStringLiteral("CC BY-SA 4.0"));
        QVERIFY(bySa > 0);
        licence->setCurrentIndex(bySa);
        // Changing the index in code does not send activated(), which is kept for a choice made by
        // the user, so it is sent here.
        emit licence->activated(bySa);
        QCOMPARE(licenceIn(), QStringLiteral("CC BY-SA 4.0"));
        // Typed in: saved when the field is left, without the spaces around.
        licence->setEditText(QStringLiteral("  tylko dla naszej szkoły "));
        emit licence->lineEdit()->editingFinished();
        QCOMPARE(licenceIn(), QStringLiteral("tylko dla naszej szkoły"));
    }
    // The other fields are kept, and the next window shows what was saved.
    QCOMPARE(pack::readManifest(folder)->author, QStringLiteral("Ania"));
    // The first window is gone by now, closed by the end of the block, so this one can know the
    // text only from the manifest.
    tikotak::TFNagrajGlos again(nullptr);
    QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("ELicencja"))->currentText(),
             QStringLiteral("tylko dla naszej szkoły"));
    // Exported and imported with the pack.
    copyInto(folder, QStringLiteral("H_09.wav"));
    const QString zip = m_dir.filePath(QStringLiteral("mama.zip"));
    QString error;
    QVERIFY2(pack::exportPack(folder, zip, &error), qPrintable(error));
    // With the folder gone, the licence read at the end can only come out of the archive. The
    // import has to bring the pack back under the same folder, as the lambda still reads that
    // path.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY2(pack::importPack(zip).ok, "import");
    QCOMPARE(licenceIn(), QStringLiteral("tylko dla naszej szkoły"));
    // The archive lies beside the data and config folders, which are all that cleanup() clears.
    QFile::remove(zip);
}

// Makes a main() with a QApplication, which widgets need. The .moc file has to be included after
// it because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestVoiceWindow)
#include "tst_voice_window.moc"
