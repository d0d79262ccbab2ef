// The stars earlier versions kept in the settings file (and before that in
// Tikotak.ini): read as far as they make sense, never written.
#include "exercise/calculation.h"
#include "exercise/earlier_stars.h"
#include "exercise/levels.h"
#include "exercise/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tikotak::exercise;
using tikotak::Settings;

namespace {

bool write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

}  // namespace

class TestEarlierStars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedFile_data();
    void damagedFile();
    void oversizedFileIsNotRead();
    void starsOfTikotakIni();

private:
    QTemporaryDir m_dir;
};

void TestEarlierStars::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
}

void TestEarlierStars::damagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("setClockLevel2");
    QTest::addColumn<bool>("unreadable");
    // A line that is neither a group nor a key: the file is damaged.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[\x01\x02=\x03\n\xc3\x28", 12) << 0 << true;
    QTest::newRow("values out of range") << QByteArray("[postepy]\nustaw_zegar_poziom_2=7\nustaw_zegar_poziom_3=-1\n")
                                         << 0 << false;
    QTest::newRow("not numbers") << QByteArray("[postepy]\nustaw_zegar_poziom_2=dużo\n") << 0 << false;
    QTest::newRow("half written, the good part kept")
        << QByteArray("[postepy]\nustaw_zegar_poziom_2=2\nustaw_zegar_poz") << 2 << true;
    QTest::newRow("the calculations' too")
        << QByteArray("[Obliczenia]\ngwiazdki5=1\ngwiazdki6=3\n[postepy]\nustaw_zegar_poziom_2=2\n") << 2 << false;
}

void TestEarlierStars::damagedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, setClockLevel2);
    QFETCH(bool, unreadable);
    const QString path = m_dir.filePath(QStringLiteral("damaged-%1.conf").arg(QTest::currentDataTag()));
    QVERIFY(write(path, content));

    const Settings settings(path);
    QCOMPARE(settings.readable(), !unreadable);
    const EarlierStars stars = earlierStars(settings);
    for (const auto& [at, s] : stars.exercises)
        QVERIFY2(s >= 1 && s <= 3 && at.second >= firstLevel && at.second <= lastLevel, qPrintable(QString::number(s)));
    const auto it = stars.exercises.find({Task::SetClock, 2});
    QCOMPARE(it == stars.exercises.end() ? 0 : it->second, setClockLevel2);
    if (QByteArray(QTest::currentDataTag()) == "the calculations' too")
        QCOMPARE(stars.calculations, (std::map<int, int>{{5, 1}}));  // there is no level 6
    // Reading leaves the file as it was.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

// A settings file of absurd size would freeze the window while it is parsed:
// it is not read, not written, and one line says so.
void TestEarlierStars::oversizedFileIsNotRead()
{
    const QString path = m_dir.filePath(QStringLiteral("huge.conf"));
    QByteArray content("[postepy]\nustaw_zegar_poziom_3=3\n");
    content.append(QByteArray(Settings::maxBytes + 1 - content.size(), '#'));
    QVERIFY(write(path, content));
    const QDateTime written = QFileInfo(path).lastModified();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Tikotak: plik ustawień .*huge\\.conf ma ponad 1 MB")));
    {
        Settings settings(path);
        QVERIFY(settings.tooLarge());
        QVERIFY(earlierStars(settings).empty());
        QVERIFY(!settings.setZoom(Settings::Window::Main, 150, false));
        Settings again(path);  // no second line for the same file
        QVERIFY(!again.setMinuteMarks(true));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

// Before everything moved into the one settings file the stars were kept in
// Tikotak.ini: read where the settings file holds none, and left as it is.
void TestEarlierStars::starsOfTikotakIni()
{
    const QString config = m_dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config + QStringLiteral("/Tikotak")));
    QCOMPARE(Settings::earlierStarsPath(), config + QStringLiteral("/Tikotak/Tikotak.ini"));
    QCOMPARE(Settings::defaultPath(), config + QStringLiteral("/Tikotak/Tikotak.conf"));
    const QByteArray old("[postepy]\nustaw_zegar_poziom_3=2\nktora_godzina_poziom_1=3\n");
    QVERIFY(write(Settings::earlierStarsPath(), old));

    const EarlierStars fromIni = earlierStars(Settings());
    QCOMPARE(fromIni.exercises,
             (std::map<std::pair<Task, int>, int>{{{Task::SetClock, 3}, 2}, {{Task::ReadClock, 1}, 3}}));
    QVERIFY(!QFile::exists(Settings::defaultPath()));

    // The settings file's own stars come first.
    QVERIFY(write(Settings::defaultPath(), "[postepy]\nposluchaj_i_ustaw_poziom_4=1\n"));
    const EarlierStars fromConf = earlierStars(Settings());
    QCOMPARE(fromConf.exercises, (std::map<std::pair<Task, int>, int>{{{Task::ListenAndSet, 4}, 1}}));
    QFile f(Settings::earlierStarsPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
}

QTEST_APPLESS_MAIN(TestEarlierStars)
#include "tst_earlier_stars.moc"
