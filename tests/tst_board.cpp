// The windows in full screen on a classroom board: the content fills the
// screen, and every control a child touches lies inside it, at least 12 mm
// high and clear of the others. One program, run on a 1920 x 1080 and on a
// 1280 x 800 screen.
#include "app/calculation_window.h"
#include "app/clock_face.h"
#include "app/exercise_window.h"
#include "app/main_face.h"
#include "app/main_window.h"
#include "app/modal.h"
#include "app/zoom.h"
#include "exercise/settings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tikotak;

namespace {

bool isTouched(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w);
}

// A visible control's rectangle in the window's coordinates.
QRect inWindow(const QWidget* w, const QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QList<QWidget*> touched(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isTouched(w) && w->isVisibleTo(window) && !w->isWindow() && !w->objectName().isEmpty())
            out << w;
    return out;
}

// Where the window's controls stand in its own layout, before full screen.
using Places = QHash<const QWidget*, QRect>;
Places places(QWidget* window)
{
    Places out;
    for (QWidget* w : touched(window))
        out.insert(w, inWindow(w, window));
    return out;
}

// What is wrong with the window's controls on the board: any outside the
// window, lower than `least` or lying over another. Controls that share a
// place in the layout, shown one at a time, may share it on the board.
QStringList faults(QWidget* window, int least, const Places& layout)
{
    QStringList out;
    const QList<QWidget*> controls = touched(window);
    const QRect all = window->rect();
    for (QWidget* w : controls) {
        const QRect r = inWindow(w, window);
        if (!all.contains(r))
            out << QStringLiteral("%1 outside: %2").arg(w->objectName(), QDebug::toString(r));
        if (r.height() < least)
            out << QStringLiteral("%1 %2 px high").arg(w->objectName()).arg(r.height());
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]) ||
                layout.value(controls[i]).intersects(layout.value(controls[j])))
                continue;
            if (inWindow(controls[i], window).intersects(inWindow(controls[j], window)))
                out << QStringLiteral("%1 over %2").arg(controls[i]->objectName(), controls[j]->objectName());
        }
    return out;
}

}  // namespace

class TstBoard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void touchHeight_data();
    void touchHeight();
    void band_data();
    void band();
    void touchTargets_data();
    void touchTargets();

    void fullScreenFillsTheBoard_data();
    void fullScreenFillsTheBoard();
    void boardModeShowsTheFaceAndTheSteps();

private:
    std::unique_ptr<QWidget> open(const QString& which);

    Places m_layout;  // the window's places before full screen

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void TstBoard::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("config/Tikotak")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    setModalRunner([](QDialog&) {});
}

void TstBoard::cleanup()
{
    setModalRunner({});
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

void TstBoard::touchHeight_data()
{
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("96 dpi") << 96.0 << 45;
    QTest::newRow("a board at 72 dpi") << 72.0 << 34;
    QTest::newRow("twice as fine") << 192.0 << 91;
    QTest::newRow("no dpi known: 96") << 0.0 << 45;
}

void TstBoard::touchHeight()
{
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(zoom::touchHeight(dpi), pixels);
}

void TstBoard::band_data()
{
    QTest::addColumn<QRect>("layout");
    QTest::addColumn<QRect>("placed");
    // A layout 100 wide at scale 2, its band from 60 to 100, 40 px to spare.
    QTest::newRow("left of the band stays") << QRect(0, 10, 50, 10) << QRect(0, 20, 100, 20);
    QTest::newRow("touching the band stays") << QRect(10, 0, 50, 10) << QRect(20, 0, 100, 20);
    QTest::newRow("in the band widens") << QRect(60, 0, 40, 10) << QRect(120, 0, 120, 20);
    QTest::newRow("half in the band") << QRect(70, 0, 10, 10) << QRect(150, 0, 30, 20);
    QTest::newRow("across the band") << QRect(40, 0, 60, 10) << QRect(80, 0, 160, 20);
    QTest::newRow("right of the band moves") << QRect(100, 0, 10, 10) << QRect(240, 0, 20, 20);
}

void TstBoard::band()
{
    QFETCH(QRect, layout);
    QFETCH(QRect, placed);
    QCOMPARE(zoom::bandRect(layout, 2.0, {}, {60, 100}, 40), placed);
    // Without spare width or without a band, only the scale.
    QCOMPARE(zoom::bandRect(layout, 2.0, {}, {60, 100}, 0), zoom::scaledRect(layout, 2.0));
    QCOMPARE(zoom::bandRect(layout, 2.0, {}, {}, 40), zoom::scaledRect(layout, 2.0));
}

void TstBoard::touchTargets_data()
{
    QTest::addColumn<QList<QRect>>("layout");
    QTest::addColumn<QList<bool>>("touch");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QList<QRect>>("grown");
    // Placed at the layout's own size; the least height is 40, the parent
    // 200 high unless said.
    QTest::newRow("high enough stays") << QList<QRect>{{0, 0, 50, 40}} << QList<bool>{true} << 200
                                       << QList<QRect>{{0, 0, 50, 40}};
    QTest::newRow("grows about its middle")
        << QList<QRect>{{0, 50, 50, 20}} << QList<bool>{true} << 200 << QList<QRect>{{0, 40, 50, 40}};
    QTest::newRow("never above the parent")
        << QList<QRect>{{0, 4, 50, 20}} << QList<bool>{true} << 200 << QList<QRect>{{0, 0, 50, 40}};
    QTest::newRow("a caption stays as it is")
        << QList<QRect>{{0, 50, 50, 20}} << QList<bool>{false} << 200 << QList<QRect>{{0, 50, 50, 20}};
    QTest::newRow("the one below moves down")
        << QList<QRect>{{0, 50, 50, 20}, {0, 72, 50, 20}} << QList<bool>{true, true} << 200
        << QList<QRect>{{0, 40, 50, 40}, {0, 80, 50, 40}};
    QTest::newRow("a chain moves down") << QList<QRect>{{0, 50, 50, 20}, {0, 72, 50, 20}, {0, 120, 50, 30}}
                                        << QList<bool>{true, true, false} << 200
                                        << QList<QRect>{{0, 40, 50, 40}, {0, 80, 50, 40}, {0, 120, 50, 30}};
    QTest::newRow("side by side both grow")
        << QList<QRect>{{0, 50, 50, 20}, {60, 50, 50, 20}} << QList<bool>{true, true} << 200
        << QList<QRect>{{0, 40, 50, 40}, {60, 40, 50, 40}};
    QTest::newRow("one shown at a time share a place")
        << QList<QRect>{{0, 50, 50, 20}, {0, 50, 50, 30}} << QList<bool>{true, true} << 200
        << QList<QRect>{{0, 40, 50, 40}, {0, 45, 50, 40}};
    QTest::newRow("a caption above pushes the control down")
        << QList<QRect>{{0, 20, 50, 30}, {0, 52, 50, 20}} << QList<bool>{false, true} << 200
        << QList<QRect>{{0, 20, 50, 30}, {0, 50, 50, 40}};
    QTest::newRow("a full parent: as high as it allows")
        << QList<QRect>{{0, 50, 50, 20}, {0, 72, 50, 20}} << QList<bool>{true, true} << 110
        << QList<QRect>{{0, 44, 50, 33}, {0, 77, 50, 33}};
    QTest::newRow("already lower than the parent stays")
        << QList<QRect>{{0, 90, 50, 30}} << QList<bool>{true} << 100 << QList<QRect>{{0, 90, 50, 30}};
}

void TstBoard::touchTargets()
{
    QFETCH(QList<QRect>, layout);
    QFETCH(QList<bool>, touch);
    QFETCH(QList<QRect>, grown);
    QFETCH(int, bottom);
    QCOMPARE(zoom::withTouchHeight(layout, layout, touch, 40, bottom), grown);
}

std::unique_ptr<QWidget> TstBoard::open(const QString& which)
{
    std::unique_ptr<QWidget> w;
    ExerciseServices services;
    services.soundAvailable = [] { return false; };
    services.settings = std::make_shared<Settings>(m_dir->filePath(QStringLiteral("stars.ini")));
    if (which.startsWith(QLatin1String("main")))
        w = std::make_unique<MainWindow>();
    else if (which == QLatin1String("exercise"))
        w = std::make_unique<ExerciseWindow>(std::move(services));
    else
        w = std::make_unique<CalculationWindow>(std::move(services));
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return {};
    if (which == QLatin1String("main board"))
        w->findChild<QAction*>(QStringLiteral("MenuTrybTablicy"))->trigger();
    m_layout = places(w.get());
    Zoom::of(w.get())->setFullScreen(true);
    QCoreApplication::processEvents();
    return w;
}

void TstBoard::fullScreenFillsTheBoard_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("main window, board mode") << "main board";
    QTest::newRow("exercise window") << "exercise";
    QTest::newRow("calculation window") << "calculation";
}

void TstBoard::fullScreenFillsTheBoard()
{
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> w = open(window);
    QVERIFY(w);
    const Zoom* zoom = Zoom::of(w.get());
    const QRect screen = w->screen()->geometry();
    QCOMPARE(w->geometry(), screen);
    QCOMPARE(zoom->touchHeight(), 45);  // 12 mm at 96 dpi

    // The layout as high as the client below the menu bar, or as wide.
    QWidget* client =
        window.startsWith(QLatin1String("main")) ? static_cast<MainWindow*>(w.get())->clientArea() : w.get();
    const QSize filled = zoom::scaledSize(zoom->layoutSize(), zoom->scale());
    QVERIFY2(qAbs(filled.height() - client->height()) <= 1 || qAbs(filled.width() - client->width()) <= 1,
             qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(filled), QDebug::toString(client->size()))));
    if (window.startsWith(QLatin1String("main"))) {
        // As large as the board allows: 150 % and more on 1920 x 1080.
        if (screen.height() >= 1080)
            QVERIFY2(zoom->scale() >= 1.5, qPrintable(QString::number(zoom->scale())));
    } else {
        // The faces as large as the height allows, the controls reaching the
        // right edge: no empty stripe beside the window's parts.
        QVERIFY2(qAbs(filled.height() - client->height()) <= 1, qPrintable(QDebug::toString(filled)));
        int right = 0;
        for (QWidget* c : touched(w.get()))
            right = std::max(right, inWindow(c, w.get()).right());
        QVERIFY2(right >= screen.width() * 95 / 100, qPrintable(QStringLiteral("controls end at %1").arg(right)));
    }
    const QStringList out = faults(w.get(), zoom->touchHeight(), m_layout);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral("; "))));
}

// "Tryb tablicy": off at start; on, the face and the four stepping buttons in
// one row below it are all a child can touch, and the hint is shown; off,
// the window is again the one it was.
void TstBoard::boardModeShowsTheFaceAndTheSteps()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAction* item = w.findChild<QAction*>(QStringLiteral("MenuTrybTablicy"));
    QVERIFY(item);
    QVERIFY(w.findChild<QMenu*>(QStringLiteral("MenuWidok"))->actions().contains(item));
    QVERIFY(item->isCheckable() && !item->isChecked());
    QVERIFY(!w.clock().board());
    w.clock().setAid(Aid::Hint, false);
    const Places before = places(&w);

    item->trigger();
    QVERIFY(w.clock().board());
    QStringList shown;
    for (QWidget* c : touched(&w))
        shown << c->objectName();
    shown.sort();
    QCOMPARE(shown, (QStringList{"B5min", "BGodziny", "BLosowo", "BMinPlus"}));
    QVERIFY(w.face()->isVisibleTo(&w));
    // One row, left to right as they step, below the face.
    const QStringList bar{"BGodziny", "B5min", "BMinPlus", "BLosowo"};
    for (qsizetype i = 0; i < bar.size(); ++i) {
        const QWidget* b = w.findChild<QWidget*>(bar[i]);
        QCOMPARE(b->y(), w.findChild<QWidget*>(bar[0])->y());
        QVERIFY(b->geometry().top() > w.face()->geometry().bottom() - w.face()->height() / 20);
        if (i > 0)
            QVERIFY(b->x() > w.findChild<QWidget*>(bar[i - 1])->geometry().right());
    }
    // The hint stands beside the face although its box is unticked.
    const QImage withHint = w.clientArea()->grab().toImage();
    item->trigger();
    QVERIFY(!w.clock().board());
    QCOMPARE(places(&w), before);
    const QRect hint = MainFace::hintPlace();
    QVERIFY(withHint.copy(hint) != w.clientArea()->grab().toImage().copy(hint));
}

QTEST_MAIN(TstBoard)
#include "tst_board.moc"
