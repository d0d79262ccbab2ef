// "Ustawienia szkoły": what the dialog keeps, what it refuses, and that
// saving starts (or ends) the sender; no server is needed, the connection
// here leads nowhere.
#include "app/progress_keeper.h"
#include "app/school_link.h"
#include "app/school_settings_dialog.h"
#include "progress/school_store.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tikotak;

// Drives the dialog through its own fields and save(), then looks at what reached the link and the
// settings file.
class TestSchoolSettings : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests and turns the places for settings away from the user's own, so
    // saving here cannot overwrite a real school connection.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    }
    void refusedConnections_data();
    void refusedConnections();
    void savedAndStarted();

private:
    QTemporaryDir m_dir;
};

void TestSchoolSettings::refusedConnections_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("line");
    // The refusal has to name the file where a password belongs.
    QTest::newRow("a password") << "host=serwer user=pracownia password=tajne"
                                << "~/.pgpass";
    QTest::newRow("not key=value") << "host=serwer dbname"
                                   << "błędny opis połączenia";
    // Well formed as key=value, yet refused with the same words as a malformed text.
    QTest::newRow("an unknown key") << "serwer=szkola"
                                    << "błędny opis połączenia";
}

// A refused text must leave everything as it was: save() returns false, the label says why, and
// the link stays inactive.
void TestSchoolSettings::refusedConnections()
{
    QFETCH(QString, connection);
    QFETCH(QString, line);
    ProgressKeeper keeper(progress::Store::Options{m_dir.filePath(QStringLiteral("refused.sqlite"))});
    keeper.open();
    SchoolLink link(keeper);
    SchoolSettingsDialog dialog(link);
    dialog.EPolaczenie->setText(connection);
    QVERIFY(!dialog.save());
    QVERIFY2(dialog.LStan->text().contains(line), qPrintable(dialog.LStan->text()));
    QVERIFY(!link.active());
    // Nothing written: a password least of all.
    QVERIFY(!QFile::exists(progress::SchoolSettings::defaultPath()) ||
            !QFile(progress::SchoolSettings::defaultPath()).open(QIODevice::ReadOnly) ||
            !QFile(progress::SchoolSettings::defaultPath()).readAll().contains("tajne"));
}

// Saves a connection, reads it back from the file, then clears it in a second dialog to stop the
// sender again.
void TestSchoolSettings::savedAndStarted()
{
    ProgressKeeper keeper(progress::Store::Options{m_dir.filePath(QStringLiteral("saved.sqlite"))});
    keeper.open();
    SchoolLink link(keeper);
    {
        SchoolSettingsDialog dialog(link);
        QCOMPARE(dialog.LStan->text(), QStringLiteral("Ten komputer zapisuje odpowiedzi tylko u siebie."));
        // A server that is not there: kept all the same, and tried in the background.
        dialog.EPolaczenie->setText(
            QStringLiteral("  host=%1 dbname=tikotak user=pracownia ").arg(m_dir.filePath("none")));
        dialog.EKlasa->setText(QStringLiteral("1a"));
        QVERIFY(dialog.save());
        QVERIFY(link.active());
        // The failure arrives from the background after save() has returned, so the label is
        // polled for up to 10 seconds while events are handled.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.LStan->text().contains(QStringLiteral("serwer szkoły nie odpowiada")), 10000);
    }
    const auto kept = progress::SchoolSettings::load();
    // The same text as typed, less the outer spaces.
    QCOMPARE(kept.connection, QStringLiteral("host=%1 dbname=tikotak user=pracownia").arg(m_dir.filePath("none")));
    QCOMPARE(kept.className, QStringLiteral("1a"));

    // An empty connection ends the school's part.
    SchoolSettingsDialog dialog(link);
    // A newly opened dialog starts from the saved connection.
    QCOMPARE(dialog.EPolaczenie->text(), kept.connection);
    dialog.EPolaczenie->clear();
    QVERIFY(dialog.save());
    QVERIFY(!link.active());
    // Ending the school's part on purpose leaves no problem behind in the keeper.
    QCOMPARE(keeper.problem(), QString());
}

// The dialog is made of widgets, so this test needs the main function that creates a QApplication.
QTEST_MAIN(TestSchoolSettings)
#include "tst_school_settings.moc"
