// The main window as it starts: controls, geometry, the warning box, the
// first paint, the stepping buttons and the visual aids' check boxes.
#include "window_support.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "render/words.h"
#include "render/day_picture.h"
#include "app/main_face.h"
#include "render/face.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tikotak;
using tikotak::test::child;
using tikotak::test::onScreen;
using tikotak::test::OnScreen;

namespace {

// Runs each test's window in a working directory of its own, with or without
// a Zasoby folder, and records every modal box instead of waiting on it.
struct Fixture {
    // Order matters here. The new directory becomes the working one and the modal runner is
    // installed before the window is built, because the constructor of the window already looks
    // for the folder and may put up its box. A test can therefore read boxes without calling
    // show().
    explicit Fixture(bool withFolder = true)
    {
        if (withFolder)
            QDir(dir.path()).mkdir(QStringLiteral("Zasoby"));
        // Kept before the directory changes, so that the destructor can put the process back where
        // it was.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The runner captures this, so it must not outlive the fixture; the destructor replaces it
        // with an empty one. QVERIFY inside the lambda marks the test as failed and leaves the
        // lambda only, so a dialog that is not a QMessageBox is not recorded.
        setModalRunner([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            QVERIFY(box);
            // Copies of the values, not the pointer, so a test can compare them whatever has
            // become of the dialog.
            boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->buttons().size()});
        });
        form = std::make_unique<MainWindow>();
    }
    ~Fixture()
    {
        // The window goes first, while the runner and the directory it was built with still hold.
        // The directory is restored last in the body, since dir deletes its folder only when the
        // members are destroyed afterwards, and by then it must not be the working directory of
        // the process.
        form.reset();
        setModalRunner({});
        QDir::setCurrent(previous);
    }
    // The first paint is part of what tests rely on, so this waits for the window to be exposed
    // and then drains the event queue. A failed wait returns from here, not from the calling test,
    // which runs on although it is already marked as failed.
    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }

    // What one modal box looked like when it was asked to run, in the order title, text, icon,
    // number of buttons that the runner fills in.
    struct Box {
        QString title, text;
        QMessageBox::Icon icon;
        qsizetype buttons;
    };
    // Declared first, so it exists before the constructor body needs its path and is destroyed
    // after the other members.
    QTemporaryDir dir;
    QString previous;
    std::vector<Box> boxes;
    std::unique_ptr<MainWindow> form;
};

// Client coordinates of a point on the rim, for a dial centred at (280, 320) with radius 240. The
// angle runs clockwise from the top, hence sine for x and a subtracted cosine for y, as y grows
// downwards. 15 degrees gives (280 + 62, 320 - 232) = (342, 88), and 180 degrees gives (280, 560).
QPoint onRim(double clockwiseDeg)
{
    const double a = qDegreesToRadians(clockwiseDeg);
    return {qRound(280 + 240 * qSin(a)), qRound(320 - 240 * qCos(a))};
}

// True when each pixel of r has exactly this colour; the first other pixel ends the search.
// bottom() and right() of a QRect are the last row and column inside it, so the loops include
// them. An empty rectangle has nothing to compare and yields true.
bool regionIs(const OnScreen& c, const QRect& r, const QColor& colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (c.pixel(x, y) != colour)
                return false;
    return true;
}

// Covers x 520 to 819 and y 50 to 144 of the client area, right of the dial's upper part.
const QRect hintPlace(520, 50, 300, 95);
// Covers x 205 to 444 and y 7 to 46, above the dial.
const QRect panelPlace(205, 7, 240, 40);

}  // namespace

// Qt Test runs the private slots in the order declared and calls each slot once per row of the
// _data slot of the same name. The tests build a fresh Fixture each time, so ticks, times and
// focus do not carry over from one to the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void controlsLeaveTheFaceAndEachOtherFree();
    void initialStates();
    void geometryAfterShow();
    void warningBox_data();
    void warningBox();
    void firstPaintDrawsARandomFiveMinuteTime();
    void steppingButtonsUpdateTimeAndCaption();
    void hintFollowsItsBox();
    void sumPanelFollowsItsBox();
    void rimColoursFollowTheirBox();
    void numbersTakeTheHintFaceAfterTheFirstPaint();
    void shownAgainShowsTheSamePicture();
    void shrinksBelowTheLayoutWithControlsInPlace();
    void focusComesBackAfterAnAnnouncement();
    void focusAfterAClickOnLosowo_data();
    void focusAfterAClickOnLosowo();
};

// One row for each control: its object name, the exact caption and the exact tooltip. A control
// added to the window is checked only once it has a row here.
void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    QTest::newRow("BLosowo") << "BLosowo"
                             << "Losowo"
                             << "";
    QTest::newRow("BGodziny") << "BGodziny"
                              << "Pełne godz. >>"
                              << "";
    QTest::newRow("B5min") << "B5min"
                           << "Pełne 5 min. >>"
                           << "";
    QTest::newRow("CBPodp") << "CBPodp"
                            << "Podpowiedź"
                            << "";
    QTest::newRow("CBRealClock") << "CBRealClock"
                                 << "Czas 'Rzeczywisty'"
                                 << "";
    QTest::newRow("CBGlos") << "CBGlos"
                            << "z Głosem"
                            << "";
    QTest::newRow("BGraj") << "BGraj"
                           << "<)"
                           << "Odtwórz dźwięk";
    // Group titles are compared character for character, so the spaces at both ends belong to the
    // expected text.
    QTest::newRow("RGKonwencja") << "RGKonwencja"
                                 << " Konwencja "
                                 << "";
    QTest::newRow("CGWizualizacja") << "CGWizualizacja"
                                    << " Wizualizacja "
                                    << "";
    QTest::newRow("BMinPlus") << "BMinPlus"
                              << "1 min. >>"
                              << "1 minuta w przód";
    QTest::newRow("BAnimuj") << "BAnimuj"
                             << "animacja"
                             << "";
    QTest::newRow("BPlus") << "BPlus"
                           << "+"
                           << "szybciej";
    QTest::newRow("BPlus1") << "BPlus1"
                            << "-"
                            << "wolniej";
    QTest::newRow("RBKonw1") << "RBKonw1"
                             << "7:50"
                             << "";
    QTest::newRow("RBKonw2") << "RBKonw2"
                             << "Za 10 Ósma"
                             << "";
    QTest::newRow("CBWizKolory") << "CBWizKolory"
                                 << "2 kolory na obrysie tarczy"
                                 << "";
    QTest::newRow("CBSuma") << "CBSuma"
                            << "Suma do 60"
                            << "";
}

// The row name finds the widget, and the widget's own type decides where its caption is read from,
// so one test serves buttons, check boxes, radio buttons and groups.
void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    // Found by the form name it carries as its object name.
    auto* c = w.findChild<QWidget*>(name);
    QVERIFY2(c, qPrintable(name));

    // QAbstractButton covers push buttons, check boxes and radio buttons; a group box is not one
    // and keeps its caption as a title. For a widget of another kind text stays empty and the
    // comparison fails.
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        text = g->title();
    QCOMPARE(text, caption);
    QCOMPARE(c->toolTip(), hint);
    QVERIFY(c->isEnabled());
    // Whole inside its parent, and wide enough that no caption is cut off.
    QVERIFY(c->parentWidget()->rect().contains(c->geometry()));
    if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
        QVERIFY(c->width() >= c->sizeHint().width());
}

void TestMainWindow::controlsLeaveTheFaceAndEachOtherFree()
{
    // Where each control stands is in the window's pictures (tst_main_window_look);
    // here what the places must give: no control over another, over the
    // dial or over a place the aids paint in, in either mode.
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    // The dial's own square spans x 40 to 520 and y 80 to 560, centred at (280, 320). Six pixels
    // more on each side make it 493 wide, so a control must also keep that margin. As an ellipse
    // the region leaves the corners of the square free for controls.
    const QRegion dial(QRect(40, 80, 481, 481).adjusted(-6, -6, 6, 6), QRegion::Ellipse);
    const QList<QRect> aids{MainFace::hintPlace(), MainFace::sumPlace(), words::place, dayPicture::place};
    for (bool realTime : {false, true}) {
        child<QCheckBox>(w, "CBRealClock")->setChecked(realTime);
        // Collected anew for each mode, because ticking the box can change which controls are
        // visible. The face and the circle at its centre are left out, as they lie on the dial by
        // design.
        QList<QWidget*> shown;
        for (QWidget* c : w.clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isVisible() && c != w.face() && c->objectName() != QLatin1String("QXLogoCircle"))
                shown << c;
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QRect r = shown[i]->geometry();
            // Names the control and the mode in the failure message, as the loops would otherwise
            // not tell which one collided.
            const QByteArray what = shown[i]->objectName().toUtf8() + (realTime ? " in real time" : "");
            QVERIFY2(!dial.intersects(r), what.constData());
            for (const QRect& place : aids) {
                // Real time hides the hint, and the words move below the link.
                if (realTime && (place == words::place || place == MainFace::hintPlace()))
                    continue;
                QVERIFY2(!place.intersects(r), what.constData());
            }
            if (realTime)
                QVERIFY2(!words::realTimePlace.intersects(r), what.constData());
            // Starting at i + 1 tests each pair once and keeps a control from being compared with
            // itself: three controls give 0-1, 0-2 and 1-2.
            for (qsizetype k = i + 1; k < shown.size(); ++k)
                QVERIFY2(!shown[k]->geometry().intersects(r),
                         (what + " and " + shown[k]->objectName().toUtf8()).constData());
        }
    }
}

// Looks at the window as constructed, before show(), so the first paint has not yet chosen a time.
void TestMainWindow::initialStates()
{
    Fixture f;
    MainWindow& w = *f.form;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tikotak"));
    QVERIFY(child<QCheckBox>(w, "CBPodp")->isChecked());
    QVERIFY(child<QCheckBox>(w, "CBGlos")->isChecked());
    QVERIFY(child<QCheckBox>(w, "CBWizKolory")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "CBRealClock")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "CBSuma")->isChecked());
    QVERIFY(child<QRadioButton>(w, "RBKonw2")->isChecked());
    QVERIFY(!child<QRadioButton>(w, "RBKonw1")->isChecked());
    // isHidden() and not !isVisible(): nothing in a window that has not been shown is visible, so
    // only isHidden() tells that the label itself was hidden.
    QVERIFY(child<tikotak::LinkLabel>(w, "ILogo")->isHidden());
    QVERIFY(child<tikotak::LinkLabel>(w, "LWebLink")->isHidden());
    QVERIFY(!w.clock().modes().animationTimer().enabled() && !w.clock().modes().realTimeTimer().enabled() &&
            !w.clock().announcer().timer().enabled());
    // The intervals are set although the timers stand still; starting one needs no further setup.
    QCOMPARE(w.clock().modes().animationTimer().interval(), 200);
    QCOMPARE(w.clock().modes().realTimeTimer().interval(), 1000);
    QCOMPARE(w.clock().announcer().timer().interval(), 1000);
    // 0:00 holds only until the first paint replaces it with a random time.
    QVERIFY(w.clock().time() == (tikotak::TimeOfDay{0, 0}));
    QVERIFY(!(w.clock().mode() == tikotak::Mode::RealTime));
    QVERIFY(!(w.clock().mode() == tikotak::Mode::Animation));
    QVERIFY(!w.painted());
    QCOMPARE(child<QAction>(w, "MenuItem1")->text(), QStringLiteral("O programie"));
    QVERIFY(!child<QAction>(w, "MenuItem1")->menu());
    QCOMPARE(child<QPushButton>(w, "BLosowo")->font().pixelSize(), 28);
    QVERIFY(child<QPushButton>(w, "BPlus")->font().bold() && child<QPushButton>(w, "BPlus1")->font().bold());

    // Tab order within the window, then within each group.
    const QList<QWidget*> order{
        child<QPushButton>(w, "BLosowo"),  child<QPushButton>(w, "BGodziny"),  child<QPushButton>(w, "B5min"),
        child<QCheckBox>(w, "CBPodp"),     child<QCheckBox>(w, "CBRealClock"), child<QCheckBox>(w, "CBGlos"),
        child<QPushButton>(w, "BGraj"),    child<QGroupBox>(w, "RGKonwencja"), child<QGroupBox>(w, "CGWizualizacja"),
        child<QPushButton>(w, "BMinPlus"), child<QPushButton>(w, "BAnimuj"),   child<QPushButton>(w, "BPlus"),
        child<QPushButton>(w, "BPlus1")};
    // Walks the focus chain from the first control and notes each listed widget when it is first
    // met. The chain is a ring through the window's widgets, so those not listed are stepped over,
    // and the test for duplicates keeps a second lap from adding one twice. The loop ends when all
    // of the listed ones are found; the order in which they were met is then compared.
    QList<QWidget*> chain;
    for (QWidget* next = order.front(); chain.size() < order.size(); next = next->nextInFocusChain())
        if (order.contains(next) && !chain.contains(next))
            chain.append(next);
    QCOMPARE(chain, order);
}

void TestMainWindow::geometryAfterShow()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    QCOMPARE(w.clientArea()->size(), QSize(850, 690));
    // The client area begins directly under the menu bar, with no gap.
    QCOMPARE(w.clientArea()->mapTo(&w, QPoint(0, 0)).y(), child<QMenuBar>(w, "MainMenu1")->height());
    // A screen 1920 wide gives (1920 - 850) / 2 = 535. One 801 wide gives -49 / 2 = -24, where
    // rounding down would give -25.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // Truncated toward zero, also when the screen is narrower than the window.
    QCOMPARE(w.frameGeometry().left(), (screenWidth - 850) / 2);
    QCOMPARE(w.frameGeometry().top(), 10);
    // 70 pixels from (245, 285) puts the middle at (280, 320), the centre of the dial.
    QCOMPARE(child<QLabel>(w, "QXLogoCircle")->geometry(), QRect(245, 285, 70, 70));
    QCOMPARE(child<QGroupBox>(w, "CGWizualizacja")->y(), child<QGroupBox>(w, "RGKonwencja")->y());
}

void TestMainWindow::warningBox_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("folder present: no box") << true;
    QTest::newRow("folder missing: one box") << false;
}

// The recorded boxes are read straight after construction, without show(): the check for the
// folder belongs to the window's constructor.
void TestMainWindow::warningBox()
{
    QFETCH(bool, withFolder);
    Fixture f(withFolder);
    if (withFolder) {
        QVERIFY(f.boxes.empty());
        return;
    }
    QCOMPARE(f.boxes.size(), std::size_t(1));
    const auto& box = f.boxes.front();
    QCOMPARE(box.title, QStringLiteral("Tikotak"));
    QCOMPARE(box.text,
             QStringLiteral("Nie znaleziono katalogu Zasoby.Prawdopodonie aplikacja nie została rozpakowana. "
                            "Dźwięk może nie być odtwarzany. Rozpakuj (wyodrębnij) aplikację do osobnego katalogu."));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    // The number of buttons on the box, not a button's code.
    QCOMPARE(box.buttons, 1);
    QVERIFY(!f.form->painted());  // start-up goes on after the box
}

void TestMainWindow::firstPaintDrawsARandomFiveMinuteTime()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    QVERIFY(!!w.painted());
    // The time is random, so only its limits can be tested: an hour of the twelve-hour dial and a
    // minute that is a multiple of 5 from 0 to 55.
    QVERIFY(w.clock().dial().hour >= 1 && w.clock().dial().hour <= 12);
    QVERIFY(w.clock().time().minute >= 0 && w.clock().time().minute <= 55 && w.clock().time().minute % 5 == 0);
    // The first time leaves the button's original caption alone; the minute appears there only
    // with later changes.
    QCOMPARE(child<QPushButton>(w, "BMinPlus")->text(), QStringLiteral("1 min. >>"));
    // The face is on the window: cream inside, green on the top of the outline.
    QCOMPARE(onScreen(w).pixel(150, 500), colours::cream);
    QCOMPARE(onScreen(w).pixel(onRim(15).x(), onRim(15).y()), colours::green);
}

void TestMainWindow::steppingButtonsUpdateTimeAndCaption()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    // With the voice on, a step would start an announcement, which hides buttons until it ends;
    // the clicks that follow need them in place.
    child<QCheckBox>(w, "CBGlos")->setChecked(false);

    // Chosen so that one step crosses the hour: from 57 the next five-minute mark is 60, which
    // becomes minute 0 and turns the hour from 12 to 1 on the dial.
    w.showTime({12, 57}, tikotak::MainWindow::Say::No);
    QTest::mouseClick(child<QPushButton>(w, "B5min"), Qt::LeftButton);
    QCOMPARE(w.clock().dial().hour, 1);
    QCOMPARE(w.clock().time().minute, 0);
    QCOMPARE(child<QPushButton>(w, "BMinPlus")->text(), QStringLiteral("0"));

    QTest::mouseClick(child<QPushButton>(w, "BMinPlus"), Qt::LeftButton);
    QCOMPARE(w.clock().time().minute, 1);
    QCOMPARE(child<QPushButton>(w, "BMinPlus")->text(), QStringLiteral("1"));
    QVERIFY(!w.clock().announcer().timer().enabled());

    // From 1:01 to the next full hour, 2:00; the minute is dropped, not carried along.
    QTest::mouseClick(child<QPushButton>(w, "BGodziny"), Qt::LeftButton);
    QCOMPARE(w.clock().dial().hour, 2);
    QCOMPARE(w.clock().time().minute, 0);
    // The minute hand now points straight up.
    QCOMPARE(onScreen(w).pixel(275, 170), colours::green);

    QTest::mouseClick(child<QPushButton>(w, "BLosowo"), Qt::LeftButton);
    QCOMPARE(child<QPushButton>(w, "BMinPlus")->text(), QString::number(w.clock().time().minute));
    QCOMPARE(w.clock().time().minute % 5, 0);
    // The caption has changed several times by now, while the tooltip must still say what the
    // button does.
    QCOMPARE(child<QPushButton>(w, "BMinPlus")->toolTip(), QStringLiteral("1 minuta w przód"));
}

void TestMainWindow::hintFollowsItsBox()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    const QColor window = onScreen(w).windowColour();
    // Proves that the hint is drawn at all; without this the checks for an empty place below could
    // pass on a window that has no hint.
    QVERIFY(!regionIs(onScreen(w), hintPlace, window));

    child<QCheckBox>(w, "CBPodp")->setChecked(false);
    QVERIFY(regionIs(onScreen(w), hintPlace, window));
    child<QCheckBox>(w, "CBGlos")->setChecked(false);
    // A new time redraws the aids that are on, and must not bring back the one switched off.
    QTest::mouseClick(child<QPushButton>(w, "BMinPlus"), Qt::LeftButton);
    QVERIFY(regionIs(onScreen(w), hintPlace, window));
    // A paint of the window keeps the place clear.
    w.clientArea()->repaint();
    QVERIFY(regionIs(onScreen(w), hintPlace, window));

    child<QCheckBox>(w, "CBPodp")->setChecked(true);
    QVERIFY(!regionIs(onScreen(w), hintPlace, window));
}

void TestMainWindow::sumPanelFollowsItsBox()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    child<QCheckBox>(w, "CBGlos")->setChecked(false);
    const QColor window = onScreen(w).windowColour();
    // The box starts unticked, so the place must be bare before the panel is switched on.
    QVERIFY(regionIs(onScreen(w), panelPlace, window));

    child<QCheckBox>(w, "CBSuma")->setChecked(true);
    // Two points on one row, 2 and 102 pixels from the panel's left edge. The time is still the
    // random one of the first paint, so both colours have to hold for whichever five-minute time
    // came up.
    QCOMPARE(onScreen(w).pixel(207, 14), colours::red);
    QCOMPARE(onScreen(w).pixel(307, 14), colours::green);

    child<QCheckBox>(w, "CBSuma")->setChecked(false);
    QVERIFY(regionIs(onScreen(w), panelPlace, window));
    // Stepping the hour with the box unticked must leave the place bare.
    QTest::mouseClick(child<QPushButton>(w, "BGodziny"), Qt::LeftButton);
    QVERIFY(regionIs(onScreen(w), panelPlace, window));
    // A paint of the window keeps the place clear.
    w.clientArea()->repaint();
    QVERIFY(regionIs(onScreen(w), panelPlace, window));
}

void TestMainWindow::rimColoursFollowTheirBox()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    child<QCheckBox>(w, "CBGlos")->setChecked(false);
    // Starts one minute short of the mark, so that the click on the next line is a real step of
    // the clock and the rim is coloured for the time it reaches.
    w.showTime({4, 4}, tikotak::MainWindow::Say::No);
    QTest::mouseClick(child<QPushButton>(w, "B5min"), Qt::LeftButton);  // 4:05
    // The lowest point of the rim, (280, 560).
    const QPoint six = onRim(180);
    QCOMPARE(onScreen(w).pixel(six.x(), six.y()), colours::rimRed);

    child<QCheckBox>(w, "CBWizKolory")->setChecked(false);
    // 24 points, at each hour mark and halfway between them, so no stretch of the second colour is
    // left behind.
    for (double deg = 0; deg < 360; deg += 15)
        QCOMPARE(onScreen(w).pixel(onRim(deg).x(), onRim(deg).y()), colours::green);

    child<QCheckBox>(w, "CBWizKolory")->setChecked(true);
    QCOMPARE(onScreen(w).pixel(six.x(), six.y()), colours::rimRed);
}

void TestMainWindow::numbersTakeTheHintFaceAfterTheFirstPaint()
{
    // The first face keeps the interface's face for its numbers; a change of
    // what the hint shows leaves it alone, any face drawn again takes the
    // hint's bold face.
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    QVERIFY(w.painted());
    // The first paint does not count as drawing the face again.
    QVERIFY(!w.clock().faceRedrawn());
    // Both aids change while the time stays, and the flag is read before anything else happens, so
    // a redraw caused by either would show here and not be mistaken for the one from the step
    // below.
    child<QCheckBox>(w, "CBPodp")->setChecked(false);
    child<QCheckBox>(w, "CBSuma")->setChecked(true);
    QVERIFY(!w.clock().faceRedrawn());
    child<QCheckBox>(w, "CBGlos")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(w, "BMinPlus"), Qt::LeftButton);
    QVERIFY(w.clock().faceRedrawn());
}

void TestMainWindow::shownAgainShowsTheSamePicture()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    // Within one window the random time is drawn once. If showing it again chose another time, or
    // drew the numbers in the other face, the two images would differ.
    const QImage painted = onScreen(w).image();
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    QCOMPARE(onScreen(w).image(), painted);
    QCOMPARE(w.frameGeometry().top(), 10);  // shown again, not placed again
}

void TestMainWindow::shrinksBelowTheLayoutWithControlsInPlace()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    const QRect losowo = child<QPushButton>(w, "BLosowo")->geometry();
    const QRect group = child<QGroupBox>(w, "RGKonwencja")->geometry();
    // Far below the 850 x 690 of the client area. The size is compared afterwards to show that no
    // minimum size stopped it.
    w.resize(400, 300);
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), QSize(400, 300));
    QCOMPARE(child<QPushButton>(w, "BLosowo")->geometry(), losowo);
    QCOMPARE(child<QGroupBox>(w, "RGKonwencja")->geometry(), group);
    // Growing past the layout must not move or stretch the controls either.
    w.resize(900, 760);
    QCoreApplication::processEvents();
    QCOMPARE(child<QPushButton>(w, "BLosowo")->geometry(), losowo);
}

void TestMainWindow::focusComesBackAfterAnAnnouncement()
{
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    w.activateWindow();
    // QApplication::focusWidget() is null unless a window of the program is active, so the
    // comparisons below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QPushButton>(w, "BLosowo")->setFocus();
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "BLosowo"));

    // Space presses the focused button. The voice is on from the start, so the button hides while
    // the time is being said.
    QTest::keyClick(child<QPushButton>(w, "BLosowo"), Qt::Key_Space);
    QVERIFY(child<QPushButton>(w, "BLosowo")->isHidden());
    QVERIFY2(QApplication::focusWidget() != child<QCheckBox>(w, "CBWizKolory"),
             "the hidden button handed its focus to an aid");
    // Noted before the second Space, since a check box that had received the focus would be
    // toggled by it.
    const bool rim = child<QCheckBox>(w, "CBWizKolory")->isChecked(), sum = child<QCheckBox>(w, "CBSuma")->isChecked();
    QTest::keyClick(&w, Qt::Key_Space);
    QCOMPARE(child<QCheckBox>(w, "CBWizKolory")->isChecked(), rim);
    QCOMPARE(child<QCheckBox>(w, "CBSuma")->isChecked(), sum);

    // Calls the timer's handler directly in place of waiting for its one-second interval, which
    // ends the announcement at once.
    w.clock().announcer().timer().onTimer();
    // The button may come back only after some events have been handled, so this polls until it
    // does or the time limit runs out.
    QTRY_VERIFY(child<QPushButton>(w, "BLosowo")->isVisible());
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "BLosowo"));
}

void TestMainWindow::focusAfterAClickOnLosowo_data()
{
    // True to press the button with Space, false to click it with the mouse.
    QTest::addColumn<bool>("key");
    // True when another window is active during the click and the main one becomes active only
    // afterwards.
    QTest::addColumn<bool>("activatedByTheClick");
    QTest::newRow("Space") << true << false;
    QTest::newRow("a click on the active window") << false << false;
    // Under X11 a click on an inactive window activates it just after the
    // press and the release have been handled.
    QTest::newRow("a click that activates the window") << false << true;
}

// With the voice on, "Losowo" hides itself until the time has been said; the
// focus must neither wander to an aid meanwhile (a Space would untick it) nor
// stay away afterwards.
void TestMainWindow::focusAfterAClickOnLosowo()
{
    QFETCH(bool, key);
    QFETCH(bool, activatedByTheClick);
    Fixture f;
    f.show();
    MainWindow& w = *f.form;
    QVERIFY(child<QCheckBox>(w, "CBGlos")->isChecked());
    // Declared after the fixture and so destroyed before it. It is shown only in the row that
    // needs the main window to be inactive.
    QWidget other;
    if (activatedByTheClick) {
        other.show();
        other.activateWindow();
        // The click must not be sent before the other window is really active, or the row would
        // repeat the one for the active window.
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    if (key) {
        child<QPushButton>(w, "BLosowo")->setFocus();
        QTest::keyClick(child<QPushButton>(w, "BLosowo"), Qt::Key_Space);
    } else {
        // Sends the press and the release to the button without activating its window, so the
        // focus is not set here as it is for the key. In the third row activation follows below,
        // once the button has hidden.
        QTest::mouseClick(child<QPushButton>(w, "BLosowo"), Qt::LeftButton);
    }
    QVERIFY(child<QPushButton>(w, "BLosowo")->isHidden());
    if (activatedByTheClick) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // During the announcement the focus may be nowhere, on a hidden widget or on one that is not a
    // button. A visible button or check box fails, as the next Space would set it off.
    QWidget* during = QApplication::focusWidget();
    QVERIFY2(!during || !during->isVisible() || !qobject_cast<QAbstractButton*>(during),
             qPrintable(during ? during->objectName() : QString()));
    const bool rim = child<QCheckBox>(w, "CBWizKolory")->isChecked(), sum = child<QCheckBox>(w, "CBSuma")->isChecked();
    QTest::keyClick(&w, Qt::Key_Space);
    QCOMPARE(child<QCheckBox>(w, "CBWizKolory")->isChecked(), rim);
    QCOMPARE(child<QCheckBox>(w, "CBSuma")->isChecked(), sum);

    // Ends the announcement by hand, after which the button must return together with its focus,
    // whichever way it was pressed.
    w.clock().announcer().timer().onTimer();
    QTRY_VERIFY(child<QPushButton>(w, "BLosowo")->isVisible());
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "BLosowo"));
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
