// The settings file: a file of the version before keeps what it held, saves
// keep what other windows saved, and a name that is not a regular file is
// never read from nor written to.
#include "exercise/settings.h"
#include "progress/school_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using tikotak::Settings;
using tikotak::exercise::Task;
using Window = tikotak::Settings::Window;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fileOfTheVersionBefore();
    void savesKeepWhatOthersSaved();
    void notARegularFile_data();
    void notARegularFile();
    void schoolFileBothWays_data();
    void schoolFileBothWays();

private:
    QTemporaryDir m_dir;
};

void TestSettings::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// A file as the version before wrote it, under its old names: the zoom of
// each window, the options and the stars are all there, and the first save
// moves a renamed key to its new name without losing anything else.
void TestSettings::fileOfTheVersionBefore()
{
    const QString path = m_dir.filePath(QStringLiteral("before.conf"));
    QVERIFY(QFile::copy(QStringLiteral(TIKOTAK_SOURCE_DIR "/tests/settings/today.conf"), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    const auto check = [](const Settings& s) {
        QCOMPARE(s.state(), Settings::State::Ready);
        QCOMPARE(s.zoomPercent(Window::Main), 150);
        QCOMPARE(s.fullScreen(Window::Main), false);
        QCOMPARE(s.zoomPercent(Window::Exercise), 125);
        QCOMPARE(s.fullScreen(Window::Exercise), true);
        QCOMPARE(s.zoomPercent(Window::Calculation), 80);
        QCOMPARE(s.minuteMarks(), true);
        QCOMPARE(s.exerciseClock24(), true);
        QCOMPARE(s.minuteFigures(3, false), true);
        QCOMPARE(s.minuteFigures(5, true), false);
        QCOMPARE(s.minuteFigures(4, true), true);  // none kept: the window's own choice
        QCOMPARE(s.earlierExerciseStars(Task::ReadClock, 1), 2);
        QCOMPARE(s.earlierExerciseStars(Task::ListenAndSet, 5), 3);
        QCOMPARE(s.earlierExerciseStars(Task::SetClock, 4), 1);
        QCOMPARE(s.earlierExerciseStars(Task::SetClock, 3), 0);
        QCOMPARE(s.earlierCalculationStars(2), 3);
        QCOMPARE(s.earlierCalculationStars(1), 0);
    };
    {
        const Settings s(path);
        check(s);
        QCOMPARE(s.mainClock24(), true);
    }
    {
        Settings s(path);
        QVERIFY(s.setExerciseClock24(true));
        QVERIFY(s.setMainClock24(true));
    }
    const QByteArray saved = contentOf(path);
    QVERIFY2(!saved.contains("dayClock") && !saved.contains("24godziny"), saved.constData());
    QVERIFY2(saved.contains("[FOperacje]") && saved.contains("clock24=true"), saved.constData());
    const Settings again(path);
    check(again);
    QCOMPARE(again.mainClock24(), true);
    // Still a file Qt's own reader takes as it is.
    const QSettings qt(path, QSettings::IniFormat);
    QCOMPARE(qt.status(), QSettings::NoError);
    QCOMPARE(qt.value(QStringLiteral("FOperacje/zoom")).toInt(), 150);
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
}

// Each window saves on its own; a save is a whole new file put in place at
// once, and keeps what another window saved since this one read the file,
// and keys this version does not know.
void TestSettings::savesKeepWhatOthersSaved()
{
    const QString path = m_dir.filePath(QStringLiteral("folder/shared.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(write(path, "[Nowsze]\nklucz=@Variant(\\0\\0\\0\\x7f)\n"));
    Settings main(path);
    Settings exercise(path);
    const QString before = m_dir.filePath(QStringLiteral("before-save.conf"));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(before).constData()), 0);
    QVERIFY(main.setZoom(Window::Main, 175, true));
    QVERIFY(exercise.setMinuteFigures(2, true));
    QVERIFY(exercise.setReadAloud(Window::Exercise, true));

    const Settings fresh(path);
    QCOMPARE(fresh.zoomPercent(Window::Main), 175);
    QCOMPARE(fresh.fullScreen(Window::Main), true);
    QCOMPARE(fresh.minuteFigures(2, false), true);
    QCOMPARE(fresh.readAloud(Window::Exercise), true);  // "Czytaj mi" is each window's own
    QCOMPARE(fresh.readAloud(Window::Calculation), false);
    QVERIFY(contentOf(path).contains("klucz=@Variant(\\0\\0\\0\\x7f)\n"));
    // What still points at the old file sees it whole, as before the saves;
    // nothing else is left in the folder.
    QCOMPARE(contentOf(before), QByteArray("[Nowsze]\nklucz=@Variant(\\0\\0\\0\\x7f)\n"));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.conf"});
}

void TestSettings::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("school");
    QTest::newRow("a pipe") << QStringLiteral("fifo") << false;
    QTest::newRow("a link to a device") << QStringLiteral("device") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("a link to nothing") << QStringLiteral("dangling") << false;
    // The school's server is kept in a file of its own, read and written
    // under the same rule.
    QTest::newRow("the school's file a pipe") << QStringLiteral("fifo") << true;
    QTest::newRow("the school's file a link to a device") << QStringLiteral("device") << true;
}

// A pipe must not hold the start (opening it waits for a writer), and a
// device behind a link must never be replaced by a file: none of them is
// read, the defaults are used, nothing is written and one line says so.
void TestSettings::notARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, school);
    const QString base = school ? kind + QStringLiteral("-szkola") : kind;
    const QString path = m_dir.filePath(base + QStringLiteral(".conf"));
    const QByteArray name = QFile::encodeName(path);
    QString target;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        // Our own null device where we may make one, so that a fault here
        // could only ever replace the test's node, never the system's.
        target = m_dir.filePath(base + QStringLiteral("-null"));
        if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            if (::geteuid() == 0)
                QSKIP("no device node of our own can be made here");
            target = QStringLiteral("/dev/null");
        }
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("nothing-here")), path));
    }
    struct stat before { };
    QCOMPARE(::lstat(name.constData(), &before), 0);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Tikotak: .*%1\\.conf nie jest zwykłym plikiem.*"
                                                           "ustawień domyślnych\\.$")
                                                .arg(base)));
    auto opened = std::async(std::launch::async, [&path, school] {
        if (school) {
            const auto kept = tikotak::progress::SchoolSettings::load(path);
            const tikotak::progress::SchoolSettings chosen{QStringLiteral("service=tikotak"), QStringLiteral("3a")};
            const bool saved = chosen.save(path);
            // What was read stands where the minute marks stand below.
            return std::make_tuple(Settings(path).state(), std::optional<int>(), !kept.connection.isEmpty(), saved,
                                   false);
        }
        Settings s(path);
        const auto state = s.state();
        const auto zoom = s.zoomPercent(Window::Main);
        const bool marks = s.minuteMarks();
        const bool savedMarks = s.setMinuteMarks(true);
        return std::make_tuple(state, zoom, marks, savedMarks, s.setZoom(Window::Main, 150, false));
    });
    // A reader held in open() cannot be let go reliably: the test ends here.
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        qFatal("opening the settings at %s waited", name.constData());
    const auto [state, zoom, marks, savedMarks, savedZoom] = opened.get();
    QCOMPARE(state, Settings::State::NotAFile);
    QCOMPARE(zoom, std::nullopt);
    QCOMPARE(marks, false);
    QCOMPARE(savedMarks, false);
    QCOMPARE(savedZoom, false);

    struct stat after { };
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    if (!target.isEmpty()) {
        struct stat device { };
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &device), 0);
        QVERIFY(S_ISCHR(device.st_mode));
    }
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.conf.*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void TestSettings::schoolFileBothWays_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("className");
    QTest::newRow("a service") << QStringLiteral("service=tikotak") << QStringLiteral("3a");
    QTest::newRow("spaces and quotes") << QStringLiteral("host=/run/pg dbname='szkoła 12' user=\"ja\"")
                                       << QStringLiteral("Klasa 2b, \"Sowy\"");
    QTest::newRow("a backslash and a semicolon") << QStringLiteral("host=a\\b; port=5432") << QStringLiteral("x\\y;z");
    QTest::newRow("nothing") << QString() << QString();
}

// The school's file as QSettings wrote it in the version before reads the
// same, and what is saved now reads the same through QSettings.
void TestSettings::schoolFileBothWays()
{
    QFETCH(QString, connection);
    QFETCH(QString, className);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString before = m_dir.filePath(tag + QStringLiteral("-before.ini"));
    {
        QSettings old(before, QSettings::IniFormat);
        old.setValue(QStringLiteral("szkola/polaczenie"), connection);
        old.setValue(QStringLiteral("szkola/klasa"), className);
    }
    const auto kept = tikotak::progress::SchoolSettings::load(before);
    QCOMPARE(kept.connection, connection);
    QCOMPARE(kept.className, className);

    const QString now = m_dir.filePath(tag + QStringLiteral("-now.ini"));
    QVERIFY(kept.save(now));
    const QSettings read(now, QSettings::IniFormat);
    QCOMPARE(read.value(QStringLiteral("szkola/polaczenie")).toString(), connection);
    QCOMPARE(read.value(QStringLiteral("szkola/klasa")).toString(), className);
    QCOMPARE(tikotak::progress::SchoolSettings::load(now), kept);
}

QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
