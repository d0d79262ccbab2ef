// What the main window's client area looks like, pixel for pixel, at a few
// times and states: the first paint, every aid on and off, the 24-hour clock,
// the minute marks, the Roman numerals, the words, real time, and the zoom at
// 100 % and 200 %.
// The pictures under tests/look/ were taken from the window as it was drawn
// on a stored canvas; a painting that differs by one pixel fails here and
// leaves the picture it made beside the test, as look-NAME-actual.png.
//
// TIKOTAK_RECORD_LOOK=1 writes the pictures anew into the source tree.
#include "app/modal.h"
#include "app/main_window.h"
#include "app/zoom.h"
#include "app/clock_face.h"
#include "app/main_face.h"
#include "render/day_picture.h"
#include "render/face.h"
#include "render/words.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>
#include <memory>

using namespace tikotak;

namespace {

// A window with settings and a working directory of its own; the first
// random time comes from a fixed tick count, so the first paint is the same
// on every run.
struct Fixture {
    Fixture()
    {
        QDir(dir.path()).mkdir(QStringLiteral("Zasoby"));
        // Settings of its own: the zoom and the menu's ticks are remembered.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        setModalRunner([](QDialog&) {});
        Services services;
        services.tickCount = [] { return std::uint32_t{4242}; };
        services.localTime = [] { return QTime(15, 40); };
        form = std::make_unique<MainWindow>(std::move(services));
    }
    ~Fixture()
    {
        form.reset();
        setModalRunner({});
        QDir::setCurrent(previous);
    }
    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    template <typename T> T* control(const char* name) const
    {
        T* c = form->findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    void tick(const char* box, bool on) { control<QCheckBox>(box)->setChecked(on); }
    void tickMenu(const char* item, bool on) { control<QAction>(item)->setChecked(on); }
    void setTime(int hour, int minute) { form->showTime({hour, minute}, MainWindow::Say::No); }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<MainWindow> form;
};

QString referencePath(const QString& name)
{
    return QStringLiteral(TIKOTAK_SOURCE_DIR "/tests/look/%1.png").arg(name);
}

}  // namespace

using Steps = std::function<void(Fixture&)>;
Q_DECLARE_METATYPE(Steps)

class TestMainWindowLook : public QObject {
    Q_OBJECT
private slots:
    void picture_data();
    void picture();
    void changesLeaveTheFreshPicture_data();
    void changesLeaveTheFreshPicture();
    void faceOwnsItsDiscOnly_data();
    void faceOwnsItsDiscOnly();
};

void TestMainWindowLook::picture_data()
{
    QTest::addColumn<Steps>("steps");

    // The first face: a random five-minute mark, the numbers in the
    // interface's face, the hint and the rim colours on.
    QTest::newRow("first-paint") << Steps([](Fixture&) {});
    // Every later face shows the numbers in the hint's bold face.
    // The first face's time again, after another: the same pixels as at first.
    QTest::newRow("again-4-20") << Steps([](Fixture& f) {
        f.setTime(7, 50);
        f.setTime(4, 20);
    });
    QTest::newRow("defaults-7-50") << Steps([](Fixture& f) { f.setTime(7, 50); });
    QTest::newRow("full-hour-12-00") << Steps([](Fixture& f) { f.setTime(12, 0); });
    QTest::newRow("all-aids-10-10") << Steps([](Fixture& f) {
        f.tick("CBSuma", true);
        f.tickMenu("MenuSlownie", true);
        f.tickMenu("MenuKreskiMinutowe", true);
        f.setTime(10, 10);
    });
    // Unticked, each aid leaves its place in the window colour.
    QTest::newRow("all-off-4-30") << Steps([](Fixture& f) {
        f.tick("CBSuma", true);
        f.tickMenu("MenuSlownie", true);
        f.setTime(4, 30);
        f.tick("CBWizKolory", false);
        f.tick("CBPodp", false);
        f.tick("CBSuma", false);
        f.tickMenu("MenuSlownie", false);
    });
    QTest::newRow("day-clock-19-53") << Steps([](Fixture& f) {
        f.tickMenu("MenuZegar24", true);
        f.tick("CBSuma", true);
        f.tickMenu("MenuSlownie", true);
        f.tickMenu("MenuKreskiMinutowe", true);
        f.setTime(19, 53);
    });
    // Back to twelve hours: the picture and the inner ring go.
    QTest::newRow("day-clock-off-9-05") << Steps([](Fixture& f) {
        f.tickMenu("MenuZegar24", true);
        f.setTime(21, 5);
        f.tickMenu("MenuZegar24", false);
    });
    // Real time hides the hint and moves the words below the link.
    QTest::newRow("real-time-words") << Steps([](Fixture& f) {
        f.tickMenu("MenuSlownie", true);
        f.tick("CBRealClock", true);
    });
    QTest::newRow("zoom-200-all-aids-7-05") << Steps([](Fixture& f) {
        Zoom::of(f.form.get())->setPercent(200);
        QCoreApplication::processEvents();
        f.tickMenu("MenuZegar24", true);
        f.tick("CBSuma", true);
        f.tickMenu("MenuSlownie", true);
        f.tickMenu("MenuKreskiMinutowe", true);
        f.setTime(7, 5);
    });
    // Roman numerals: XII, I .. XI with IV, the 13–24 ring as it is.
    QTest::newRow("roman-4-00") << Steps([](Fixture& f) {
        f.tickMenu("MenuCyfryRzymskie", true);
        f.setTime(4, 0);
    });
    QTest::newRow("roman-day-clock-19-50") << Steps([](Fixture& f) {
        f.tickMenu("MenuCyfryRzymskie", true);
        f.tickMenu("MenuZegar24", true);
        f.tickMenu("MenuKreskiMinutowe", true);
        f.setTime(19, 50);
    });
    QTest::newRow("zoom-200-defaults-3-16") << Steps([](Fixture& f) {
        Zoom::of(f.form.get())->setPercent(200);
        QCoreApplication::processEvents();
        f.setTime(3, 16);
    });
}

void TestMainWindowLook::picture()
{
    QFETCH(Steps, steps);
    Fixture f;
    f.show();
    steps(f);
    QCoreApplication::processEvents();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QImage actual = f.form->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Zoomed, the upper part is enough: the numbers, the marks, the rim, the
    // hint, the sum panel, the words and the picture, without the controls.
    if (name.startsWith(QLatin1String("zoom-")))
        actual = actual.copy(0, 0, actual.width(), actual.height() * 330 / 690);

    if (qEnvironmentVariableIsSet("TIKOTAK_RECORD_LOOK")) {
        QVERIFY(QDir().mkpath(QStringLiteral(TIKOTAK_SOURCE_DIR "/tests/look")));
        QVERIFY(actual.save(referencePath(name)));
        return;
    }
    QImage expected(referencePath(name));
    QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("no picture at ") + referencePath(name)));
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (actual != expected) {
        const QString saved =
            QDir(QStringLiteral(TIKOTAK_BINARY_DIR)).filePath(QStringLiteral("look-%1-actual.png").arg(name));
        actual.save(saved);
        int differing = 0;
        QRect where;
        if (actual.size() == expected.size()) {
            for (int y = 0; y < actual.height(); ++y)
                for (int x = 0; x < actual.width(); ++x)
                    if (actual.pixel(x, y) != expected.pixel(x, y)) {
                        ++differing;
                        where |= QRect(x, y, 1, 1);
                    }
        }
        QFAIL(qPrintable(QStringLiteral("%1 x %2 against %3 x %4; %5 pixels differ within (%6, %7) %8 x %9; see %10")
                             .arg(actual.width())
                             .arg(actual.height())
                             .arg(expected.width())
                             .arg(expected.height())
                             .arg(differing)
                             .arg(where.x())
                             .arg(where.y())
                             .arg(where.width())
                             .arg(where.height())
                             .arg(saved)));
    }
}

void TestMainWindowLook::changesLeaveTheFreshPicture_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

void TestMainWindowLook::changesLeaveTheFreshPicture()
{
    // The window repaints only what a change touches: after every change the
    // screen holds exactly what painting the whole window anew gives.
    QFETCH(int, percent);
    Fixture f;
    f.show();
    Zoom::of(f.form.get())->setPercent(percent);
    QCoreApplication::processEvents();
    f.tick("CBSuma", true);
    f.tickMenu("MenuSlownie", true);
    f.tickMenu("MenuKreskiMinutowe", true);
    const std::function<void()> changes[] = {
        [&] { f.setTime(7, 50); },
        [&] { f.setTime(7, 59); },
        [&] { f.setTime(8, 0); },
        [&] { f.setTime(8, 1); },
        [&] { f.setTime(11, 45); },
        [&] { f.tickMenu("MenuZegar24", true); },
        [&] { f.setTime(23, 58); },
        [&] { f.setTime(0, 3); },
        [&] { f.tick("CBWizKolory", false); },
        [&] { f.setTime(12, 30); },
        [&] { f.tick("CBWizKolory", true); },
        [&] { f.tick("CBPodp", false); },
        [&] { f.tickMenu("MenuZegar24", false); },
        [&] { f.tick("CBSuma", false); },
    };
    QWidget* client = f.form->centralWidget();
    int step = 0;
    for (const auto& change : changes) {
        change();
        QCoreApplication::processEvents();
        const QRect area(client->mapTo(f.form.get(), QPoint()), client->size());
        const QImage shown =
            f.form->screen()->grabWindow(f.form->winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        const QImage fresh = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(shown == fresh, qPrintable(QStringLiteral("after change %1").arg(step)));
        ++step;
    }
}

void TestMainWindowLook::faceOwnsItsDiscOnly_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("125 %") << 125;
    QTest::newRow("150 %") << 150;
    QTest::newRow("200 %") << 200;
}

void TestMainWindowLook::faceOwnsItsDiscOnly()
{
    // The face paints the dial and its focus frame whole and the client area
    // paints the aids round it, each only where it owns the pixels: at every
    // zoom the face's part holds the whole frame and none of the aids' places.
    QFETCH(int, percent);
    Fixture f;
    f.show();
    Zoom* zoom = Zoom::of(f.form.get());
    zoom->setPercent(percent);
    QCoreApplication::processEvents();
    if (zoom->percent() != percent)
        QSKIP("the screen does not hold the window at this zoom");
    const auto* face = f.form->findChild<ClockFace*>();
    QVERIFY(face);
    const QRegion owned = face->mask().translated(face->mapTo(f.form->centralWidget(), QPoint()));
    QVERIFY(!owned.isEmpty());
    const std::pair<const char*, QRect> aids[] = {
        {"hint", MainFace::hintPlace()},
        {"sum panel", MainFace::sumPlace()},
        {"words", words::place},
        {"words in real time", words::realTimePlace},
        {"time-of-day picture", dayPicture::place},
    };
    for (const auto& [name, place] : aids)
        QVERIFY2(!owned.intersects(zoom->toClient(place)), name);
    // The pixels the frame's outer edge (a 2-pixel pen on a ring 10 pixels
    // out from the dial) falls in, all round.
    const QRectF ring(face::dialBox.adjusted(-10, -10, 11, 11));
    const qreal reach = ring.width() / 2 + 1 - 0.01;
    for (int degree = 0; degree < 360; degree += 3) {
        const qreal a = degree * std::numbers::pi / 180;
        const QPointF layout = ring.center() + QPointF(std::cos(a), std::sin(a)) * reach;
        const QPointF device = layout * zoom->scale() + QPointF(zoom->origin());
        const QPoint client(int(std::floor(device.x())), int(std::floor(device.y())));
        QVERIFY2(owned.contains(client), qPrintable(QStringLiteral("the frame at %1 degrees").arg(degree)));
    }
}

QTEST_MAIN(TestMainWindowLook)
#include "tst_main_window_look.moc"
