// The "Widok" menu of the main window: the time in words beside the clock and
// the spoken minutes between the five-minute marks.
#include "window_support.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "lang/readings.h"
#include "render/aids.h"
#include "render/words.h"
#include "support.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace tikotak;
using tikotak::test::child;
using tikotak::test::onScreen;
using tikotak::test::OnScreen;
using tikotak::test::Paper;

namespace {

using Action = std::function<void(MainWindow&)>;

// The local time the window reads in real-time mode.
QTime now;

// The canvas pixels of a rectangle, for comparing two drawings of it.
template <typename Picture> QImage region(const Picture& c, const QRect& r)
{
    // Both pictures being compared go through this same format, so two images are equal exactly
    // when their colours are.
    QImage out(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            out.setPixelColor(x, y, c.pixel(r.left() + x, r.top() + y));
    return out;
}

// Stops at the first pixel of another colour. right() and bottom() are the last pixels inside a
// QRect, hence <= in both loops.
template <typename Picture> bool regionIs(const Picture& c, const QRect& r, const QColor& colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (c.pixel(x, y) != colour)
                return false;
    return true;
}

// What the words of a time look like on their own, drawn on a fresh canvas.
QImage expectedWords(MainWindow& form, const QRect& place)
{
    // Same size, scale and background as the window, so a rectangle has the same coordinates on
    // both and can be compared pixel by pixel.
    Paper fresh(MainWindow::clientSize, 1.0, onScreen(form).windowColour());
    // The order of the two readings follows the radio button as it stands now, so a row that
    // changes the convention also changes what is expected.
    const lang::Convention first =
        child<QRadioButton>(form, "RBKonw1")->isChecked() ? lang::Convention::Digital : lang::Convention::Colloquial;
    // The time comes from the window's own clock. The comparison therefore shows that the words
    // agree with the clock, not that the clock reached some particular time.
    fresh.paint([&](QPainter& p) { paintWords(p, place, form.clock().time(), false, first, fresh.windowColour()); });
    return region(fresh, place);
}

}  // namespace

// Functions are a column of a data table below, and QVariant has to know the type to hold them.
Q_DECLARE_METATYPE(Action)

class TestWords : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuAfterAboutBothOff();
    void wordsFollowTheTime_data();
    void wordsFollowTheTime();
    void untickingLeavesNoTrace_data();
    void untickingLeavesNoTrace();
    void everyReadingStaysInItsPlace();
    void placesKeepClearOfControlsAndHint();
    void everyMinuteSpoken_data();
    void everyMinuteSpoken();

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    test::RecordingPlayer m_player;
    std::unique_ptr<MainWindow> m_form;
};

void TestWords::initTestCase()
{
    setModalRunner([](QDialog&) {});
    m_previousDir = QDir::currentPath();
    QDir(m_dir.path()).mkdir(QStringLiteral("Zasoby"));
    QDir::setCurrent(m_dir.path());
}

void TestWords::init()
{
    m_player.calls.clear();
    // A global that some rows move on, so each test puts it back before it makes the window.
    now = QTime(9, 41);
    m_form = std::make_unique<MainWindow>(Services{.player = &m_player, .localTime = [] { return now; }});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCoreApplication::processEvents();
    // Start-up shows a random time, so a known one is set after the first events have been
    // handled. 7:02 lies between two five-minute marks.
    m_form->showTime({7, 2}, tikotak::MainWindow::Say::No);
}

void TestWords::cleanup()
{
    m_form.reset();
}

void TestWords::menuAfterAboutBothOff()
{
    // The menus of the exercises and the worksheets follow these two.
    const QList<QAction*> bar = child<QMenuBar>(*m_form, "MainMenu1")->actions();
    // Checked before the indexing below, which would run past the end of a shorter list.
    QVERIFY(bar.size() >= 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("O programie"));
    QCOMPARE(bar[1]->text(), QStringLiteral("Widok"));
    QCOMPARE(bar[1]->menu(), child<QMenu>(*m_form, "MenuWidok"));
    // The zoom's items follow these two.
    const QList<QAction*> items = child<QMenu>(*m_form, "MenuWidok")->actions().mid(0, 2);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("Słownie"));
    QCOMPARE(items[1]->text(), QStringLiteral("Mów każdą minutę"));
    for (QAction* a : items) {
        QVERIFY(a->isCheckable());
        QVERIFY(!a->isChecked());
        // The tests below find both items by their object names.
        QVERIFY(!a->objectName().isEmpty());
    }
    // Off at start: the places of the words are the window's colour.
    const QColor window = onScreen(*m_form).windowColour();
    // Both places are looked at, since the words move from one to the other when real time is
    // switched on.
    QVERIFY(regionIs(onScreen(*m_form), words::place, window));
    QVERIFY(regionIs(onScreen(*m_form), words::realTimePlace, window));
}

// The actions take the window as an argument because this table is filled before init() has made
// one, and each row then gets a new window.
void TestWords::wordsFollowTheTime_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("realTime");
    // Does nothing: ticking the menu item must be enough to draw the words at once.
    QTest::newRow("ticking the item") << Action([](MainWindow&) {}) << false;
    QTest::newRow("1 min. >>") << Action([](MainWindow& f) { child<QPushButton>(f, "BMinPlus")->click(); }) << false;
    QTest::newRow("Pełne 5 min. >>") << Action([](MainWindow& f) { child<QPushButton>(f, "B5min")->click(); }) << false;
    QTest::newRow("Pełne godz. >>") << Action([](MainWindow& f) { child<QPushButton>(f, "BGodziny")->click(); })
                                    << false;
    QTest::newRow("Losowo") << Action([](MainWindow& f) { child<QPushButton>(f, "BLosowo")->click(); }) << false;
    QTest::newRow("convention 7:50 puts the digital first")
        << Action([](MainWindow& f) { child<QRadioButton>(f, "RBKonw1")->setChecked(true); }) << false;
    QTest::newRow("animation tick") << Action([](MainWindow& f) { f.clock().modes().animationTimer().fire(); })
                                    << false;
    QTest::newRow("real time on") << Action([](MainWindow& f) { child<QCheckBox>(f, "CBRealClock")->setChecked(true); })
                                  << true;
    // The box is ticked while the time is 15:08. The local time then goes to 15:09 and the timer's
    // handler is called directly, so the words must follow a tick and not only the ticking of the
    // box.
    QTest::newRow("real time, next minute") << Action([](MainWindow& f) {
        child<QCheckBox>(f, "CBRealClock")->setChecked(true);
        now = QTime(15, 9);
        f.clock().modes().realTimeTimer().onTimer();
    }) << true;
    // Coming back from real time, the words must return to their usual place and leave the other
    // one empty.
    QTest::newRow("real time off") << Action([](MainWindow& f) {
        child<QCheckBox>(f, "CBRealClock")->setChecked(true);
        child<QCheckBox>(f, "CBRealClock")->setChecked(false);
    }) << false;
}

void TestWords::wordsFollowTheTime()
{
    QFETCH(Action, action);
    QFETCH(bool, realTime);
    // Ticked before the action, so that the words of the earlier time are already drawn and have
    // to be replaced.
    child<QAction>(*m_form, "MenuSlownie")->setChecked(true);
    now = QTime(15, 8);
    action(*m_form);

    const QRect place = realTime ? words::realTimePlace : words::place;
    const QRect other = realTime ? words::place : words::realTimePlace;
    QCOMPARE(region(onScreen(*m_form), place), expectedWords(*m_form, place));
    // Without this the comparison above would also pass if neither picture held any words.
    QVERIFY(!regionIs(onScreen(*m_form), place, onScreen(*m_form).windowColour()));
    // The part shared with the place in use is left out, since words may stand there. QRegion
    // hands back what remains as separate rectangles.
    for (const QRect& r : QRegion(other).subtracted(place))
        QVERIFY(regionIs(onScreen(*m_form), r, onScreen(*m_form).windowColour()));
}

void TestWords::untickingLeavesNoTrace_data()
{
    QTest::addColumn<bool>("realTime");
    QTest::newRow("beside the hint") << false;
    QTest::newRow("in real time") << true;
}

// Ticked, moved on and unticked, the window is what it was with the words
// never shown.
void TestWords::untickingLeavesNoTrace()
{
    QFETCH(bool, realTime);
    // Real time changes the window by itself, so it is switched on before the first picture is
    // taken.
    if (realTime)
        child<QCheckBox>(*m_form, "CBRealClock")->setChecked(true);
    const QImage before = onScreen(*m_form).image().copy();
    child<QAction>(*m_form, "MenuSlownie")->setChecked(true);
    // Shows that the words did appear. Otherwise the last comparison would prove nothing.
    QVERIFY(onScreen(*m_form).image() != before);
    child<QAction>(*m_form, "MenuSlownie")->setChecked(false);
    QCOMPARE(onScreen(*m_form).image(), before);
}

// The longest readings at the size chosen stay inside their place: the strip
// around it is untouched for all 720 times in both orders.
void TestWords::everyReadingStaysInItsPlace()
{
    Paper c(MainWindow::clientSize, 1.0, onScreen(*m_form).windowColour());
    // The margins are 6 pixels on the left, 3 above and 5 on the right and below. The four edges
    // checked in the loop use the same numbers, so change them together.
    const QRect strip = words::place.adjusted(-6, -3, 5, 5);
    const QRect bounds(QPoint(0, 0), MainWindow::clientSize);
    // Pixels outside the canvas could not be checked, so the widened strip has to fit in the
    // window too.
    QVERIFY(bounds.contains(strip));
    for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (lang::Convention first : {lang::Convention::Digital, lang::Convention::Colloquial}) {
                // One canvas serves all 1440 drawings, so the strip is wiped each time. Otherwise
                // one overlong reading would be blamed on every later one.
                c.fill(strip);
                c.paint([&](QPainter& p) {
                    paintWords(p, words::place, {hour, minute}, false, first, c.windowColour());
                });
                for (const QRect& edge : {QRect(strip.left(), strip.top(), strip.width(), 3),
                                          QRect(strip.left(), words::place.bottom() + 1, strip.width(), 5),
                                          QRect(strip.left(), strip.top(), 6, strip.height()),
                                          QRect(words::place.right() + 1, strip.top(), 5, strip.height())}) {
                    // The message gives the time in digits, the reading and the corner of the edge
                    // that was touched, which is enough to find the one failing drawing.
                    QVERIFY2(regionIs(c, edge, c.windowColour()),
                             qPrintable(lang::digitsText(hour, minute) + QLatin1Char(' ') +
                                        lang::reading(hour, minute, first) +
                                        QStringLiteral(" %1,%2").arg(edge.x()).arg(edge.y())));
                }
            }
        }
    }
}

// The words never lie under a control or over the digital hint, in either mode.
void TestWords::placesKeepClearOfControlsAndHint()
{
    MainWindow& f = *m_form;
    const QRect client(QPoint(0, 0), MainWindow::clientSize);
    QVERIFY(client.contains(words::place));
    QVERIFY(client.contains(words::realTimePlace));

    // The hint is painted and is not a widget, so the search through the controls below would miss
    // it.
    const QRect hint = digitalHintExtent();
    QVERIFY2(!hint.intersects(words::place), qPrintable(QStringLiteral("hint down to y %1").arg(hint.bottom())));

    // Describes the first visible control that overlaps the place, or gives an empty text when
    // there is none. Comparing texts makes a failure name the control in the way.
    auto clear = [](const QRect& place, const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets) {
            if (w->isVisible() && w->geometry().intersects(place))
                return w->metaObject()->className() + QStringLiteral(" ") + w->accessibleName() +
                    QStringLiteral(" at y %1").arg(w->y());
        }
        return QString();
    };
    // Only direct children, because geometry() is relative to the parent: for these it uses the
    // same coordinates as the places of the words.
    const QList<QWidget*> all = f.clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(clear(words::place, all), QString());
    // The list is kept, but visibility is asked anew in each call, so the second check sees the
    // controls that real time shows and skips those it hides.
    child<QCheckBox>(f, "CBRealClock")->setChecked(true);
    QCOMPARE(clear(words::realTimePlace, all), QString());
}

void TestWords::everyMinuteSpoken_data()
{
    QTest::addColumn<bool>("everyMinute");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QStringList>("calls");
    // Minute 3 is not on a five-minute mark, so with the setting off there is only a beep. At 7:05
    // the setting makes no difference, which the second and the last row show.
    QTest::newRow("off, 7:03 beeps") << false << false << 3 << QStringList{"beep"};
    QTest::newRow("off, 7:05 as ever") << false << false << 5 << QStringList{"file Zasoby/m_05", "file Zasoby/po-07"};
    QTest::newRow("on, 7:03 colloquial") << true << false << 3 << QStringList{"file Zasoby/m_03", "file Zasoby/po-07"};
    QTest::newRow("on, 7:03 digital") << true << true << 3 << QStringList{"embedded h_07", "embedded m_03"};
    // Late minutes are counted back from the next hour: 60 - 59 gives za-01, and hour 7 becomes
    // h_08.
    QTest::newRow("on, 7:59 to eight") << true << false << 59 << QStringList{"file Zasoby/za-01", "file Zasoby/h_08"};
    QTest::newRow("on, 7:05 as ever") << true << false << 5 << QStringList{"file Zasoby/m_05", "file Zasoby/po-07"};
}

// "<)" after the minute was set: the tick speaks the minute when asked to.
void TestWords::everyMinuteSpoken()
{
    QFETCH(bool, everyMinute);
    QFETCH(bool, digital);
    QFETCH(int, minute);
    QFETCH(QStringList, calls);
    child<QAction>(*m_form, "MenuKazdaMinuta")->setChecked(everyMinute);
    child<QRadioButton>(*m_form, "RBKonw1")->setChecked(digital);
    // Set silently, so that the button alone asks for speech and the log holds nothing else.
    m_form->showTime({7, minute}, tikotak::MainWindow::Say::No);
    child<QPushButton>(*m_form, "BGraj")->click();
    // The click only arranges the speech; the words come when the announcer's timer runs out.
    // Firing it by hand saves the wait.
    m_form->clock().announcer().timer().fire();
    // The whole log is compared, beeps included, so one sound too many fails as surely as a
    // missing one.
    QCOMPARE(m_player.calls, calls);
}

QTEST_MAIN(TestWords)
#include "tst_words.moc"
