// The windows on a screen smaller than they are at 100 % (800 x 600): they
// open at the largest zoom that fits, every control inside the screen, and a
// zoom remembered from a larger screen stays remembered.
#include "app/modal.h"
#include "app/exercise_window.h"
#include "app/main_window.h"
#include "app/record_voice_window.h"
#include "app/zoom.h"
#include "exercise/settings.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tikotak;

namespace {

// Every visible control of `window` lies inside `area`, in screen coordinates.
QStringList outside(QWidget* window, const QRect& area)
{
    QStringList out;
    if (!area.contains(window->frameGeometry()))
        out << QStringLiteral("window %1").arg(QDebug::toString(window->frameGeometry()));
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->objectName().isEmpty() || w->isWindow())
            continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!area.contains(r))
            out << QStringLiteral("%1 %2").arg(w->objectName(), QDebug::toString(r));
    }
    return out;
}

}  // namespace

class TstSmallScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsOpenInsideTheScreen_data();
    void windowsOpenInsideTheScreen();
    void rememberedZoomStays_data();
    void rememberedZoomStays();

private:
    std::unique_ptr<QWidget> open(const QString& which);
    QString settingsPath() const { return m_dir->filePath(QStringLiteral("config/Tikotak/Tikotak.conf")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void TstSmallScreen::init()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("config/Tikotak")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    setModalRunner([](QDialog&) {});
}

void TstSmallScreen::cleanup()
{
    setModalRunner({});
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

std::unique_ptr<QWidget> TstSmallScreen::open(const QString& which)
{
    std::unique_ptr<QWidget> w;
    if (which == QLatin1String("main")) {
        w = std::make_unique<MainWindow>();
    } else if (which == QLatin1String("record voice")) {
        w = std::make_unique<TFNagrajGlos>(nullptr);
    } else {
        ExerciseServices services;
        services.soundAvailable = [] { return false; };
        services.settings = std::make_shared<Settings>(m_dir->filePath(QStringLiteral("stars.ini")));
        w = std::make_unique<ExerciseWindow>(std::move(services));
    }
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return {};
    return w;
}

void TstSmallScreen::windowsOpenInsideTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("percent");  // the largest step whose window fits 800 x 600; 0: not zoomed
    QTest::newRow("main window") << "main" << 80;
    QTest::newRow("exercise window") << "exercise" << 80;
    // 720 x 640 where the screen allows: its buttons lie below the list.
    QTest::newRow("\"Nagraj głos\"") << "record voice" << 0;
}

// At 100 % the main window would stand 850 x 709 at x = -25, its bottom row
// and left edge out of reach; the exercise window would lose its "Dalej".
void TstSmallScreen::windowsOpenInsideTheScreen()
{
    QFETCH(QString, window);
    QFETCH(int, percent);
    const std::unique_ptr<QWidget> w = open(window);
    QVERIFY(w);
    if (percent) {
        const Zoom* zoom = Zoom::of(w.get());
        QVERIFY(zoom);
        QCOMPARE(zoom->percent(), percent);
    }
    const QRect area = w->screen()->availableGeometry();
    const QStringList out = outside(w.get(), area);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral("; "))));
    // A zoom the screen forced is not the user's choice: nothing is written.
    QVERIFY(!QFile::exists(settingsPath()));
}

void TstSmallScreen::rememberedZoomStays_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("window") << false;
    QTest::newRow("full screen") << true;
}

// Remembered on a whiteboard, 400 % comes back there; a start on a small
// screen shows what fits without rewriting the file.
void TstSmallScreen::rememberedZoomStays()
{
    QFETCH(bool, fullScreen);
    {
        QSettings s(settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("FOperacje/zoom"), 400);
        s.setValue(QStringLiteral("FOperacje/fullScreen"), fullScreen);
    }
    const std::unique_ptr<QWidget> w = open(QStringLiteral("main"));
    QVERIFY(w);
    const Zoom* zoom = Zoom::of(w.get());
    QCOMPARE(zoom->isFullScreen(), fullScreen);
    if (!fullScreen)
        QCOMPARE(zoom->percent(), 80);
    QTest::qWait(400);  // past the refit after the window manager's frame
    w->close();
    const QSettings s(settingsPath(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("FOperacje/zoom")).toInt(), 400);
    QCOMPARE(s.value(QStringLiteral("FOperacje/fullScreen")).toBool(), fullScreen);
}

QTEST_MAIN(TstSmallScreen)
#include "tst_small_screen.moc"
