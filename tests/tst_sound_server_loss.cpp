// The real player on a real PulseAudio server (a null sink) that this test
// starts, kills in the middle of an announcement and starts again: the
// program must neither hang nor crash, and must speak again once a server
// is back.
#include "window_support.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "voice/sdl_player.h"
#include "wav_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

using tikotak::MainWindow;
using tikotak::SdlPlayer;
using tikotak::test::child;

namespace {

// Whether a server listens on the Unix socket at `path`.
bool listening(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A private PulseAudio server with one null sink, listening on a socket in a
// temporary folder that stays the same across restarts.
class PulseServer {
public:
    explicit PulseServer(const QString& dir) : m_dir(dir) { }
    ~PulseServer() { kill(); }

    QString socketPath() const { return m_dir + QStringLiteral("/native"); }

    bool start()
    {
        QDir(m_dir).mkpath(QStringLiteral("run"));
        QFile::setPermissions(m_dir + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(socketPath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir + QStringLiteral("/run"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        env.remove(QStringLiteral("DISPLAY"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("pulseaudio"),
                        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                         QStringLiteral("--system=false"), QStringLiteral("--log-level=error"), QStringLiteral("-L"),
                         QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socketPath()});
        if (!m_process.waitForStarted(5000))
            return false;
        // Ready once the socket takes a connection.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            if (listening(socketPath()))
                return true;
            if (m_process.state() != QProcess::Running)
                return false;
            QTest::qSleep(50);
        }
        return false;
    }

    // Kills the server at once, as a crash would; safe from any thread.
    void killNow() const
    {
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGKILL);
    }
    void rememberPid() { m_pid = m_process.processId(); }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        m_pid = 0;
    }

private:
    QString m_dir;
    QProcess m_process;
    qint64 m_pid = 0;
};

// How soon the player tries a missing server again; a second in the program.
constexpr int retryMs = 100;

// Times one synchronous call.
template <typename F> qint64 elapsedMs(F&& call)
{
    QElapsedTimer clock;
    clock.start();
    call();
    return clock.elapsed();
}

}  // namespace

class TestSoundServerLoss : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedInTheMiddleOfAnAnnouncement();
    void absentAtStartThenArrives();

private:
    QTemporaryDir m_dir;
    QString m_tone;  // a 0.6 s tone
};

void TestSoundServerLoss::initTestCase()
{
    QVERIFY(m_dir.isValid());
    tikotak::setModalRunner([](QDialog&) {});
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("native"))));
    m_tone = m_dir.filePath(QStringLiteral("tone.wav"));
    QFile f(m_tone);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(wavfixture::pcm16(1, 22050, 0.6)) > 0);
}

void TestSoundServerLoss::killedInTheMiddleOfAnAnnouncement()
{
    PulseServer server(m_dir.path());
    QVERIFY2(server.start(), "the PulseAudio server did not start");
    server.rememberPid();

    SdlPlayer sdl({.retryMs = retryMs});
    QVERIFY(sdl.deviceFormat());
    MainWindow form(tikotak::Services{.player = &sdl});
    child<QRadioButton>(form, "RBKonw1")->setChecked(true);
    form.showTime({1, 5}, tikotak::MainWindow::Say::No);

    // 1:05 in the digital reading: two recordings, about 1.5 s together,
    // from the tick until the controls are back.
    auto announce = [&] {
        child<QPushButton>(form, "BGraj")->click();
        return elapsedMs([&] {
            form.clock().announcer().timer().fire();
            if (!QTest::qWaitFor([&] { return !form.clock().announcer().timer().enabled(); }, 20000))
                qWarning("the announcement never ended");
        });
    };
    // A fresh stream on the null sink starts about two seconds late; the
    // second announcement shows the steady length.
    announce();
    const qint64 whole = announce();
    QVERIFY2(whole > 800, qPrintable(QString::number(whole)));
    const std::uint64_t firstStart = sdl.lastSoundStart();

    // The server dies 300 ms into the next one.
    QTest::ignoreMessage(QtWarningMsg,
                         "Tikotak: urządzenie dźwiękowe przestało przyjmować dźwięk; reszta nagrania przepada");
    QTest::ignoreMessage(QtWarningMsg, "Tikotak: utracono urządzenie dźwiękowe; otwieram je ponownie");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tikotak: brak dźwięku, .+")));
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.killNow();
    });
    const qint64 cut = announce();
    killer.join();
    qInfo("whole announcement %lld ms; with the server killed after 300 ms it returned after %lld ms", whole, cut);
    QVERIFY2(cut < whole, qPrintable(QString::number(cut)));
    QVERIFY(!form.clock().announcer().timer().enabled());
    QVERIFY(!child<QPushButton>(form, "BLosowo")->isHidden());
    server.kill();

    // Without a server the announcement is silent and quick.
    const qint64 silent = announce();
    QVERIFY2(silent < 300, qPrintable(QString::number(silent)));

    // A server again: after the retry pause the next announcement is heard whole.
    QVERIFY2(server.start(), "the PulseAudio server did not start again");
    QTest::qSleep(retryMs + 50);
    QTest::ignoreMessage(QtWarningMsg, "Tikotak: urządzenie dźwiękowe znów działa");
    const qint64 again = announce();
    QVERIFY2(again > whole * 8 / 10, qPrintable(QStringLiteral("%1 of %2 ms").arg(again).arg(whole)));
    QVERIFY(sdl.deviceFormat());
    QVERIFY(sdl.lastSoundStart() > firstStart);
}

void TestSoundServerLoss::absentAtStartThenArrives()
{
    PulseServer server(m_dir.path());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tikotak: brak dźwięku, .+")));
    SdlPlayer sdl({.retryMs = retryMs});
    QVERIFY(!sdl.deviceFormat());
    QVERIFY(elapsedMs([&] { sdl.playFile(m_tone); }) < 300);

    QVERIFY2(server.start(), "the PulseAudio server did not start");
    QTest::qSleep(retryMs + 50);
    QTest::ignoreMessage(QtWarningMsg, "Tikotak: urządzenie dźwiękowe znów działa");
    const qint64 played = elapsedMs([&] { sdl.playFile(m_tone); });
    QVERIFY2(played >= 550, qPrintable(QString::number(played)));
    QVERIFY(sdl.deviceFormat());
    QVERIFY(sdl.lastSoundStart() > 0);
}

QTEST_MAIN(TestSoundServerLoss)
#include "tst_sound_server_loss.moc"
