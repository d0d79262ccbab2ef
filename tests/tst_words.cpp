// The "Widok" menu of the main window: the time in words beside the clock and
// the spoken minutes between the five-minute marks.
#include "app/modal.h"
#include "app/u_operacje.h"
#include "lang/readings.h"
#include "render/aids.h"
#include "render/canvas.h"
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

namespace {

using Action = std::function<void(TFOperacje&)>;

// The local time the window reads in real-time mode.
QTime now;

// The canvas pixels of a rectangle, for comparing two drawings of it.
QImage region(const Canvas& c, const QRect& r)
{
    // The result starts at 0,0 whatever the place of the rectangle, so drawings from two canvases
    // can be compared directly. A fixed format keeps the comparison to colours alone.
    QImage out(r.size(), QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            out.setPixelColor(x, y, c.pixel(r.left() + x, r.top() + y));
    return out;
}

bool regionIs(const Canvas& c, const QRect& r, const QColor& colour)
{
    // QRect's right and bottom are the last pixels inside, hence the "<=". An empty rectangle
    // gives true, as there is no pixel to differ.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (c.pixel(x, y) != colour)
                return false;
    return true;
}

// What the words of a time look like on their own, drawn on a fresh canvas.
QImage expectedWords(const TFOperacje& form, const QRect& place)
{
    // Has the window's size and background but nothing else on it, so whatever the form draws over
    // the words shows up as a difference in the comparison.
    Canvas fresh(TFOperacje::clientSize, 1.0, const_cast<TFOperacje&>(form).canvas().windowColour());
    // Hour, minute and convention are read from the form as it is now, so call this after the
    // action under test. That also lets it serve "Losowo", whose result the test doesn't know
    // beforehand.
    drawWords(fresh, place, {form.Hour(), form.Minute()},
              form.RBKonw1->isChecked() ? lang::Convention::Digital : lang::Convention::Colloquial);
    return region(fresh, place);
}

}  // namespace

// std::function is unknown to QVariant until declared, and the rows of wordsFollowTheTime_data()
// carry their action in a column.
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
    // Last of the members, so the window goes before the player it points to.
    std::unique_ptr<TFOperacje> m_form;
};

void TestWords::initTestCase()
{
    setModalRunner([](QDialog&) {});
    m_previousDir = QDir::currentPath();
    // An empty "Zasoby" in a temporary directory stands in for the program's folder, so recordings
    // that happen to lie in the real working directory do not matter.
    QDir(m_dir.path()).mkdir(QStringLiteral("Zasoby"));
    QDir::setCurrent(m_dir.path());
}

void TestWords::init()
{
    m_player.calls.clear();
    // Set before the window is built, because its localTime service returns this variable whenever
    // it is asked. Each test then starts from the same clock, even if an earlier row moved it.
    now = QTime(9, 41);
    m_form = std::make_unique<TFOperacje>(Services{.player = &m_player, .localTime = [] { return now; }});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCoreApplication::processEvents();
    // Comes after the window is shown and its events are handled, since the first frame draws a
    // random time. Say::No leaves no announcement waiting that could add calls to the player.
    m_form->setTime({7, 2}, tikotak::TFOperacje::Say::No);
}

void TestWords::cleanup()
{
    m_form.reset();
}

void TestWords::menuAfterAboutBothOff()
{
    // The menus of the exercises and the worksheets follow these two.
    const QList<QAction*> bar = m_form->MainMenu1->actions();
    // Checked first, as the lines below index the list. A failed check returns from the test.
    QVERIFY(bar.size() >= 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("O programie"));
    QCOMPARE(bar[1]->text(), QStringLiteral("Widok"));
    QCOMPARE(bar[1]->menu(), m_form->MenuWidok);
    // The zoom's items follow these two.
    const QList<QAction*> items = m_form->MenuWidok->actions().mid(0, 2);
    // mid() gives a shorter list when there are too few items, so this check protects the indexing
    // that follows.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("Słownie"));
    QCOMPARE(items[1]->text(), QStringLiteral("Mów każdą minutę"));
    for (QAction* a : items) {
        QVERIFY(a->isCheckable());
        QVERIFY(!a->isChecked());
        QVERIFY(!a->objectName().isEmpty());
    }
    // Off at start: the places of the words are the window's colour.
    const QColor window = m_form->canvas().windowColour();
    // Both places are looked at, because the words have a different one in real-time mode.
    QVERIFY(regionIs(m_form->canvas(), words::place, window));
    QVERIFY(regionIs(m_form->canvas(), words::realTimePlace, window));
}

void TestWords::wordsFollowTheTime_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("realTime");
    // The empty action tests the tick itself: the words must appear at once, for a time that was
    // set before.
    QTest::newRow("ticking the item") << Action([](TFOperacje&) {}) << false;
    QTest::newRow("1 min. >>") << Action([](TFOperacje& f) { f.BMinPlus->click(); }) << false;
    QTest::newRow("Pełne 5 min. >>") << Action([](TFOperacje& f) { f.B5min->click(); }) << false;
    QTest::newRow("Pełne godz. >>") << Action([](TFOperacje& f) { f.BGodziny->click(); }) << false;
    QTest::newRow("Losowo") << Action([](TFOperacje& f) { f.BLosowo->click(); }) << false;
    QTest::newRow("convention 7:50 puts the digital first")
        << Action([](TFOperacje& f) { f.RBKonw1->setChecked(true); }) << false;
    QTest::newRow("animation tick") << Action([](TFOperacje& f) { f.TAnime->fire(); }) << false;
    QTest::newRow("real time on") << Action([](TFOperacje& f) { f.CBRealClock->setChecked(true); }) << true;
    // The clock moves on between switching to real time and the tick. The timer's handler is
    // called directly, so the words must change from 15:08 to 15:09 without a minute's wait.
    QTest::newRow("real time, next minute") << Action([](TFOperacje& f) {
        f.CBRealClock->setChecked(true);
        now = QTime(15, 9);
        f.TCzasRealTimer();
    }) << true;
    // Goes there and back: the words must return to their usual place and leave nothing in the
    // real-time one.
    QTest::newRow("real time off") << Action([](TFOperacje& f) {
        f.CBRealClock->setChecked(true);
        f.CBRealClock->setChecked(false);
    }) << false;
}

void TestWords::wordsFollowTheTime()
{
    QFETCH(Action, action);
    QFETCH(bool, realTime);
    // The words are on before the action runs, so it is the action's own redraw that has to bring
    // them up to date.
    m_form->MenuSlownie->setChecked(true);
    now = QTime(15, 8);
    action(*m_form);

    const QRect place = realTime ? words::realTimePlace : words::place;
    const QRect other = realTime ? words::place : words::realTimePlace;
    QCOMPARE(region(m_form->canvas(), place), expectedWords(*m_form, place));
    // Without this check the comparison would also pass if drawWords() drew nothing at all, as
    // both pictures would then be blank.
    QVERIFY(!regionIs(m_form->canvas(), place, m_form->canvas().windowColour()));
    // The two places may overlap, so the words' own place is cut out of the other before it is
    // checked for leftovers. What remains can be several rectangles, or none.
    for (const QRect& r : QRegion(other).subtracted(place))
        QVERIFY(regionIs(m_form->canvas(), r, m_form->canvas().windowColour()));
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
    // Switched on before the first picture is taken, so that the two pictures differ in nothing
    // but the words.
    if (realTime)
        m_form->CBRealClock->setChecked(true);
    const QImage before = m_form->canvas().image().copy();
    m_form->MenuSlownie->setChecked(true);
    // Shows that the tick did change the window; otherwise the equality below would hold without
    // proving anything.
    QVERIFY(m_form->canvas().image() != before);
    m_form->MenuSlownie->setChecked(false);
    QCOMPARE(m_form->canvas().image(), before);
}

// The longest readings at the size chosen stay inside their place: the strip
// around it is untouched for all 720 times in both orders.
void TestWords::everyReadingStaysInItsPlace()
{
    Canvas c(TFOperacje::clientSize, 1.0, m_form->canvas().windowColour());
    // A margin of 6 pixels on the left, 3 above and 5 on the right and below. The four edge
    // rectangles in the loop use the same widths, so change them together.
    const QRect strip = words::place.adjusted(-6, -3, 5, 5);
    const QRect bounds(QPoint(0, 0), TFOperacje::clientSize);
    QVERIFY(bounds.contains(strip));
    for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (lang::Convention first : {lang::Convention::Digital, lang::Convention::Colloquial}) {
                // Clears the margin as well as the place, so a stray pixel is blamed on the
                // reading that drew it and not on the one after.
                clearWords(c, strip);
                drawWords(c, words::place, {hour, minute}, first);
                // The margin is checked as four bands that share their corners. right() and
                // bottom() are the last pixels inside the place, so the bands begin one further
                // on.
                for (const QRect& edge : {QRect(strip.left(), strip.top(), strip.width(), 3),
                                          QRect(strip.left(), words::place.bottom() + 1, strip.width(), 5),
                                          QRect(strip.left(), strip.top(), 6, strip.height()),
                                          QRect(words::place.right() + 1, strip.top(), 5, strip.height())}) {
                    QVERIFY2(regionIs(c, edge, c.windowColour()),
                             qPrintable(lang::digitsText(hour, minute) + QLatin1Char(' ') + lang::reading(hour, minute, first) + QStringLiteral(" %1,%2").arg(edge.x()).arg(edge.y())));
                }
            }
        }
    }
}

// The words never lie under a control or over the digital hint, in either mode.
void TestWords::placesKeepClearOfControlsAndHint()
{
    TFOperacje& f = *m_form;
    const QRect client(QPoint(0, 0), TFOperacje::clientSize);
    QVERIFY(client.contains(words::place));
    QVERIFY(client.contains(words::realTimePlace));

    // Used only to measure the hint: it gets the hint's own face, size and weight, since the text
    // box depends on all three.
    Canvas probe(TFOperacje::clientSize, 1.0, f.canvas().windowColour());
    probe.setFontName(QString::fromLatin1(aids::hintFace));
    probe.setFontSize(aids::hintPoints);
    probe.setFontBold(true);
    // Takes the box of a four-digit time together with that of twelve spaces, so the larger extent
    // counts in each direction.
    const QRect hint = probe.textBox(aids::hintPlace.x(), aids::hintPlace.y(), digitalHintText(12, 59))
                           .united(probe.textBox(aids::hintPlace.x(), aids::hintPlace.y(), QString(12, QLatin1Char(' '))));
    QVERIFY2(!hint.intersects(words::place), qPrintable(QStringLiteral("hint down to y %1").arg(hint.bottom())));

    // Gives an empty string when nothing overlaps, otherwise the class, name and height of the
    // first widget in the way. Comparing with QString() then prints the culprit when the test
    // fails.
    auto clear = [](const QRect& place, const QList<QWidget*>& widgets) {
        for (QWidget* w : widgets) {
            if (w->isVisible() && w->geometry().intersects(place))
                return w->metaObject()->className() + QStringLiteral(" ") + w->accessibleName() +
                       QStringLiteral(" at y %1").arg(w->y());
        }
        return QString();
    };
    // Direct children only, because geometry() is relative to the parent: for these widgets it is
    // in the client area's coordinates, the same as the places.
    const QList<QWidget*> all = f.clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(clear(words::place, all), QString());
    // Hidden widgets are passed over, and this mode has its own place for the words, so the check
    // is made again with the box ticked.
    f.CBRealClock->setChecked(true);
    QCOMPARE(clear(words::realTimePlace, all), QString());
}

void TestWords::everyMinuteSpoken_data()
{
    QTest::addColumn<bool>("everyMinute");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QStringList>("calls");
    // With the option off a minute between the marks is not spoken and gives a single beep, while
    // 7:05 is read in full.
    QTest::newRow("off, 7:03 beeps") << false << false << 3 << QStringList{"beep"};
    QTest::newRow("off, 7:05 as ever") << false << false << 5 << QStringList{"file Zasoby/m_05", "file Zasoby/po-07"};
    QTest::newRow("on, 7:03 colloquial") << true << false << 3 << QStringList{"file Zasoby/m_03", "file Zasoby/po-07"};
    // The order turns round with the convention: the digital reading says the hour and then the
    // minute, the colloquial one in the row above the minute first.
    QTest::newRow("on, 7:03 digital") << true << true << 3 << QStringList{"embedded h_07", "embedded m_03"};
    // After the half hour the colloquial reading counts towards the next hour: 7:59 is one minute
    // to eight, so the parts are "za-01" and "h_08" and not the hour shown.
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
    m_form->MenuKazdaMinuta->setChecked(everyMinute);
    m_form->RBKonw1->setChecked(digital);
    // Set silently, so the calls recorded below come from the button and the timer alone.
    m_form->setTime({7, minute}, tikotak::TFOperacje::Say::No);
    m_form->BGraj->click();
    // The button leaves the speaking to the timer, which is fired by hand to avoid the wait. The
    // player's list was emptied in init(), so it must match the row exactly, order included.
    m_form->Timer2->fire();
    QCOMPARE(m_player.calls, calls);
}

QTEST_MAIN(TestWords)
#include "tst_words.moc"
