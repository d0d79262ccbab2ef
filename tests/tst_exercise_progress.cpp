// The best stars kept between runs, and a settings file that is damaged or
// cannot be written.
#include "exercise/levels.h"
#include "exercise/progress.h"
#include "exercise/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

using namespace tikotak::exercise;

class TestExerciseProgress : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void damagedFile_data();
    void damagedFile();
    void unwritablePlace();
    void oversizedFileIsNotRead();
    void earlierStarsComeOverOnce();

private:
    QTemporaryDir m_dir;
};

void TestExerciseProgress::roundTrip()
{
    const QString path = m_dir.filePath(QStringLiteral("round-trip.ini"));
    {
        ProgressRecord record(path);
        QVERIFY(!record.failed());  // a missing file is the first run, not a fault
        QCOMPARE(record.bestStars(Task::SetClock, 3), 0);
        record.record(Task::SetClock, 3, 2);
        record.record(Task::SetClock, 3, 1);  // a worse round keeps the best
        record.record(Task::ListenAndSet, 5, 3);
        record.record(Task::ReadClock, 1, 0);
        QVERIFY(!record.failed());
    }
    ProgressRecord again(path);
    QVERIFY(!again.failed());
    QCOMPARE(again.bestStars(Task::SetClock, 3), 2);
    QCOMPARE(again.bestStars(Task::ListenAndSet, 5), 3);
    QCOMPARE(again.bestStars(Task::ReadClock, 1), 0);
    QCOMPARE(again.bestStars(Task::ReadClock, 3), 0);  // the tasks keep apart
    QCOMPARE(again.bestStars(Task::SetClock, 4), 0);   // and so do the levels
}

void TestExerciseProgress::damagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("setClockLevel2");
    QTest::addColumn<bool>("unreadable");
    // A line that is neither a group nor a key: the file is damaged.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[\x01\x02=\x03\n\xc3\x28", 12) << 0 << true;
    QTest::newRow("values out of range")
        << QByteArray("[postepy]\nustaw_zegar_poziom_2=7\nustaw_zegar_poziom_3=-1\n") << 0 << false;
    QTest::newRow("not numbers") << QByteArray("[postepy]\nustaw_zegar_poziom_2=dużo\n") << 0 << false;
    QTest::newRow("half written, the good part kept")
        << QByteArray("[postepy]\nustaw_zegar_poziom_2=2\nustaw_zegar_poz") << 2 << true;
}

void TestExerciseProgress::damagedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, setClockLevel2);
    QFETCH(bool, unreadable);
    const QString path = m_dir.filePath(QStringLiteral("damaged-%1.ini").arg(QTest::currentDataTag()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    ProgressRecord record(path);
    QCOMPARE(record.failed(), unreadable);
    if (unreadable)
        QCOMPARE(record.problem(), ProgressRecord::unreadableText());
    for (Task task : allTasks)
        for (int level = firstLevel; level <= lastLevel; ++level) {
            const int stars = record.bestStars(task, level);
            QVERIFY(stars >= 0 && stars <= 3);
        }
    QCOMPARE(record.bestStars(Task::SetClock, 2), setClockLevel2);
    // The exercises go on, and the next save writes the file anew.
    record.record(Task::SetClock, 4, 3);
    QCOMPARE(record.bestStars(Task::SetClock, 4), 3);
    QVERIFY2(!record.failed(), qPrintable(record.problem()));
    ProgressRecord again(path);
    QVERIFY(!again.failed());
    QCOMPARE(again.bestStars(Task::SetClock, 4), 3);
    QCOMPARE(again.bestStars(Task::SetClock, 2), setClockLevel2);
}

void TestExerciseProgress::unwritablePlace()
{
    // A regular file where the settings' folder should be: no one, not even
    // the administrator, can create the file beneath it.
    const QString blocker = m_dir.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ProgressRecord record(blocker + QStringLiteral("/progress.ini"));
    QCOMPARE(record.bestStars(Task::ReadClock, 2), 0);
    record.record(Task::ReadClock, 2, 2);
    QVERIFY(record.failed());
    QCOMPARE(record.bestStars(Task::ReadClock, 2), 2);
    QCOMPARE(record.problem(), ProgressRecord::unsavedText());
}

// A settings file of absurd size would freeze the window while it is parsed:
// it is not read, not written, and one line says so.
void TestExerciseProgress::oversizedFileIsNotRead()
{
    const QString path = m_dir.filePath(QStringLiteral("huge.conf"));
    QByteArray content("[postepy]\nustaw_zegar_poziom_3=3\n");
    content.append(QByteArray(tikotak::Settings::maxBytes + 1 - content.size(), '#'));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
    }
    const QDateTime written = QFileInfo(path).lastModified();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Tikotak: plik ustawień .*huge\\.conf ma ponad 1 MB")));
    {
        tikotak::Settings settings(path);
        QVERIFY(settings.tooLarge());
        QCOMPARE(settings.exerciseStars(Task::SetClock, 3), 0);
        QVERIFY(!settings.setZoom(tikotak::Settings::Window::Main, 150, false));
        ProgressRecord record(path);  // no second line for the same file
        QCOMPARE(record.bestStars(Task::SetClock, 3), 0);
        QCOMPARE(record.problem(), ProgressRecord::unreadableText());
        record.record(Task::SetClock, 3, 2);
        QCOMPARE(record.problem(), ProgressRecord::unsavedText());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

// The stars were kept in Tikotak.ini before everything moved into the one
// settings file: what a child earned then is brought over, once.
void TestExerciseProgress::earlierStarsComeOverOnce()
{
    const QString config = m_dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config + QStringLiteral("/Tikotak")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString earlier = tikotak::Settings::earlierStarsPath();
    QCOMPARE(earlier, config + QStringLiteral("/Tikotak/Tikotak.ini"));
    QCOMPARE(tikotak::Settings::defaultPath(), config + QStringLiteral("/Tikotak/Tikotak.conf"));
    const QByteArray old("[postepy]\nustaw_zegar_poziom_3=2\nktora_godzina_poziom_1=3\n");
    {
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    {
        ProgressRecord record;
        QVERIFY(!record.failed());
        QCOMPARE(record.bestStars(Task::SetClock, 3), 2);
        QCOMPARE(record.bestStars(Task::ReadClock, 1), 3);
        QCOMPARE(record.fileName(), tikotak::Settings::defaultPath());
    }
    // Now in the one file; the old one is left as it was and not read again.
    const QSettings now(tikotak::Settings::defaultPath(), QSettings::IniFormat);
    QCOMPARE(now.value(QStringLiteral("postepy/ustaw_zegar_poziom_3")).toInt(), 2);
    QFile f(earlier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    f.close();
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[postepy]\nustaw_zegar_poziom_3=1\nustaw_zegar_poziom_4=3\n");
    f.close();
    ProgressRecord again;
    QCOMPARE(again.bestStars(Task::SetClock, 3), 2);
    QCOMPARE(again.bestStars(Task::SetClock, 4), 0);
}

QTEST_APPLESS_MAIN(TestExerciseProgress)
#include "tst_exercise_progress.moc"
