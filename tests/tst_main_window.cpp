// The main window as it starts: controls, geometry, the warning box, the
// first paint, the stepping buttons and the visual aids' check boxes.
#include "app/link_label.h"
#include "app/modal.h"
#include "app/u_operacje.h"
#include "render/canvas.h"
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

namespace {

// Runs each test's window in a working directory of its own, with or without
// a Zasoby folder, and records every modal box instead of waiting on it.
struct Fixture {
    // The order of the steps matters: the folder, the working directory and the modal runner must
    // be in place before the window is built, because warningBox() finds the box already recorded
    // without calling show().
    explicit Fixture(bool withFolder = true)
    {
        if (withFolder)
            QDir(dir.path()).mkdir(QStringLiteral("Zasoby"));
        // Kept before the change below, so that the destructor can go back to it.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The runner replaces the wait for an answer: it notes the box and returns, so
        // construction of the window carries on. A QVERIFY that fails here leaves only this
        // lambda; the test is marked as failed and nothing is recorded. The lambda holds `this`,
        // so it must not outlive the fixture.
        setModalRunner([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            QVERIFY(box);
            boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->buttons().size()});
        });
        form = std::make_unique<TFOperacje>();
    }
    ~Fixture()
    {
        // The window goes first, while the runner and the directory it was built with still apply.
        // The runner is cleared next because it points at this fixture, and the working directory
        // is restored before the member `dir` removes the temporary folder.
        form.reset();
        setModalRunner({});
        QDir::setCurrent(previous);
    }
    // Tests that look at painted pixels or real geometry call this; the others examine the window
    // as constructed. A failed QVERIFY returns from show() only, not from the calling test.
    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Lets events still queued after the exposure run, so that the first paint is done when
        // the caller reads the time or the canvas.
        QCoreApplication::processEvents();
    }

    // The parts of a box that the tests compare, copied out because the dialog belongs to the code
    // that opened it. `buttons` is how many buttons there are, not which.
    struct Box {
        QString title, text;
        QMessageBox::Icon icon;
        qsizetype buttons;
    };
    QTemporaryDir dir;
    QString previous;
    std::vector<Box> boxes;
    std::unique_ptr<TFOperacje> form;
};

// The point of the dial's outline at an angle counted clockwise from the top, for a centre of
// (280, 320) and a radius of 240. Screen y grows downwards, hence the minus before the cosine: 0
// gives (280, 80), 15 gives (342, 88) and 180 gives (280, 560).
QPoint onRim(double clockwiseDeg)
{
    const double a = qDegreesToRadians(clockwiseDeg);
    return {qRound(280 + 240 * qSin(a)), qRound(320 - 240 * qCos(a))};
}

// True only if each pixel of `r` has exactly this colour; the first other pixel ends the search.
// So a negated call means that at least one pixel was drawn on. QRect's bottom() and right() are
// the last row and column inside, which is why both loops use <=.
bool regionIs(const Canvas& c, const QRect& r, const QColor& colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (c.pixel(x, y) != colour)
                return false;
    return true;
}

// Covers x 520 to 819 and y 50 to 144 of the canvas. It must read as bare window colour while
// CBPodp is unticked.
const QRect hintPlace(520, 50, 300, 95);
const QRect panelPlace(205, 7, 240, 40);

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then its partner once per row. Each test
    // builds its own Fixture, so no test relies on what an earlier one left behind.
    void controls_data();
    void controls();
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
    void exposeRunsThePaintHandlerOwnUpdatesDoNot();
    void shrinksBelowTheLayoutWithControlsInPlace();
    void focusComesBackAfterAnAnnouncement();
    void focusAfterAClickOnLosowo_data();
    void focusAfterAClickOnLosowo();
};

// Positions are relative to the control's parent: the client area for most rows, a group box for
// the last four.
void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    QTest::newRow("BLosowo") << "BLosowo" << QRect(579, 338, 180, 43) << "Losowo" << "";
    QTest::newRow("BGodziny") << "BGodziny" << QRect(579, 218, 180, 43) << "Pełne godz. >>" << "";
    QTest::newRow("B5min") << "B5min" << QRect(579, 279, 180, 43) << "Pełne 5 min. >>" << "";
    QTest::newRow("CBPodp") << "CBPodp" << QRect(614, 429, 85, 19) << "Podpowiedź" << "";
    QTest::newRow("CBRealClock") << "CBRealClock" << QRect(614, 456, 115, 19) << "Czas 'Rzeczywisty'" << "";
    QTest::newRow("CBGlos") << "CBGlos" << QRect(614, 508, 68, 19) << "z Głosem" << "";
    QTest::newRow("BGraj") << "BGraj" << QRect(742, 503, 40, 29) << "<)" << "Odtwórz dźwięk";
    QTest::newRow("RGKonwencja") << "RGKonwencja" << QRect(614, 579, 231, 96) << " Konwencja " << "";
    QTest::newRow("CGWizualizacja") << "CGWizualizacja" << QRect(179, 579, 208, 96) << " Wizualizacja " << "";
    QTest::newRow("BMinPlus") << "BMinPlus" << QRect(404, 592, 192, 31) << "1 min. >>" << "1 minuta w przód";
    QTest::newRow("BAnimuj") << "BAnimuj" << QRect(444, 635, 110, 40) << "animacja" << "";
    QTest::newRow("BPlus") << "BPlus" << QRect(564, 640, 32, 31) << "+" << "szybciej";
    QTest::newRow("BPlus1") << "BPlus1" << QRect(404, 640, 32, 31) << "-" << "wolniej";
    // From here on the rows are inside a group, where controls() compares the size and leaves the
    // position given here unchecked.
    QTest::newRow("RBKonw1") << "RBKonw1" << QRect(6, 0, 215, 38) << "7:50" << "";
    QTest::newRow("RBKonw2") << "RBKonw2" << QRect(6, 38, 215, 38) << "Za 10 Ósma" << "";
    QTest::newRow("CBWizKolory") << "CBWizKolory" << QRect(6, 6, 192, 32) << "2 kolory na obrysie tarczy" << "";
    QTest::newRow("CBSuma") << "CBSuma" << QRect(6, 38, 192, 32) << "Suma do 60" << "";
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    Fixture f;
    TFOperacje& w = *f.form;
    // Found by the form name it carries as its object name.
    auto* c = w.findChild<QWidget*>(name);
    // Stops the row here if the name is not found, before the pointer is used.
    QVERIFY2(c, qPrintable(name));

    QString text;
    // Push buttons, radio buttons and check boxes share this base class. A group box does not, and
    // its caption is a title, so it needs the second branch.
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        text = g->title();
    QCOMPARE(text, caption);
    QCOMPARE(c->toolTip(), hint);
    QVERIFY(c->isEnabled());

    if (c->parentWidget() == w.clientArea()) {
        QCOMPARE(c->pos(), geometry.topLeft());
        QCOMPARE(c->height(), geometry.height());
        // Check boxes may grow to the right so that no caption is cut off.
        if (qobject_cast<QCheckBox*>(c)) {
            // Two lower bounds: the width laid down in the table, and the width the caption needs
            // in the font in use.
            QVERIFY(c->width() >= geometry.width());
            QVERIFY(c->width() >= c->sizeHint().width());
        } else {
            QCOMPARE(c->width(), geometry.width());
        }
    } else {
        // Inside a group: placed in the group's inner area, one row each.
        QCOMPARE(c->size(), geometry.size());
        // Both rectangles are in the parent's coordinates, so they can be compared directly.
        QVERIFY(c->parentWidget()->rect().contains(c->geometry()));
    }
}

// The window is never shown here, so these are the values left by construction. The time is still
// 0:00, which the first paint later replaces with an hour from 1 to 12.
void TestMainWindow::initialStates()
{
    Fixture f;
    TFOperacje& w = *f.form;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tikotak"));
    QVERIFY(w.CBPodp->isChecked());
    QVERIFY(w.CBGlos->isChecked());
    QVERIFY(w.CBWizKolory->isChecked());
    QVERIFY(!w.CBRealClock->isChecked());
    QVERIFY(!w.CBSuma->isChecked());
    QVERIFY(w.RBKonw2->isChecked());
    QVERIFY(!w.RBKonw1->isChecked());
    QVERIFY(w.ILogo->isHidden());
    QVERIFY(w.LWebLink->isHidden());
    QVERIFY(!w.TAnime->enabled() && !w.TCzasReal->enabled() && !w.Timer2->enabled());
    QCOMPARE(w.TAnime->interval(), 200);
    QCOMPARE(w.TCzasReal->interval(), 1000);
    QCOMPARE(w.Timer2->interval(), 1000);
    QVERIFY(w.time() == (tikotak::TimeOfDay{0, 0}));
    QVERIFY(!w.RealClockOn());
    QVERIFY(!w.AnimationOn());
    QVERIFY(w.FirstPaint);
    QCOMPARE(w.MenuItem1->text(), QStringLiteral("O programie"));
    QVERIFY(!w.MenuItem1->menu());
    QCOMPARE(w.BLosowo->font().pixelSize(), 28);
    QVERIFY(w.BPlus->font().bold() && w.BPlus1->font().bold());

    // Tab order within the window, then within each group.
    const QList<QWidget*> order{w.BLosowo, w.BGodziny, w.B5min, w.CBPodp, w.CBRealClock, w.CBGlos, w.BGraj,
                                w.RGKonwencja, w.CGWizualizacja, w.BMinPlus, w.BAnimuj, w.BPlus, w.BPlus1};
    QList<QWidget*> chain;
    // The focus chain is a ring that also passes through widgets not listed, such as the contents
    // of the groups. Those are skipped, and the walk ends once all 13 listed controls have been
    // met; only their relative order counts.
    for (QWidget* next = order.front(); chain.size() < order.size(); next = next->nextInFocusChain())
        if (order.contains(next) && !chain.contains(next))
            chain.append(next);
    QCOMPARE(chain, order);
}

void TestMainWindow::geometryAfterShow()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    QCOMPARE(w.clientArea()->size(), QSize(850, 690));
    // The client area begins directly below the menu bar, so control positions do not include the
    // menu's height.
    QCOMPARE(w.clientArea()->mapTo(&w, QPoint(0, 0)).y(), w.MainMenu1->height());
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // Truncated toward zero, also when the screen is narrower than the window.
    QCOMPARE(w.frameGeometry().left(), (screenWidth - 850) / 2);
    QCOMPARE(w.frameGeometry().top(), 10);
    QCOMPARE(w.QXLogoCircle->geometry(), QRect(245, 285, 70, 70));
    QCOMPARE(w.CGWizualizacja->y(), w.RGKonwencja->y());
}

void TestMainWindow::warningBox_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("folder present: no box") << true;
    QTest::newRow("folder missing: one box") << false;
}

void TestMainWindow::warningBox()
{
    QFETCH(bool, withFolder);
    Fixture f(withFolder);
    if (withFolder) {
        QVERIFY(f.boxes.empty());
        return;
    }
    // Checked before front() below, which must not be called on an empty vector.
    QCOMPARE(f.boxes.size(), std::size_t(1));
    const auto& box = f.boxes.front();
    QCOMPARE(box.title, QStringLiteral("Tikotak"));
    QCOMPARE(box.text, QStringLiteral("Nie znaleziono katalogu Zasoby.Prawdopodonie aplikacja nie została rozpakowana. "
                                      "Dźwięk może nie być odtwarzany. Rozpakuj (wyodrębnij) aplikację do osobnego katalogu."));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, 1);
    QVERIFY(f.form->FirstPaint);  // start-up goes on after the box
}

// The time is random, so the test checks ranges and samples that hold for whichever time comes up.
void TestMainWindow::firstPaintDrawsARandomFiveMinuteTime()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    QVERIFY(!w.FirstPaint);
    QVERIFY(w.Hour() >= 1 && w.Hour() <= 12);
    QVERIFY(w.Minute() >= 0 && w.Minute() <= 55 && w.Minute() % 5 == 0);
    // The caption is still the initial one; it turns into the minute number only when a button
    // steps the time.
    QCOMPARE(w.BMinPlus->text(), QStringLiteral("1 min. >>"));
    // The face is on the window: cream inside, green on the top of the outline.
    QCOMPARE(w.canvas().pixel(150, 500), colours::cream);
    QCOMPARE(w.canvas().pixel(onRim(15).x(), onRim(15).y()), colours::green);
}

void TestMainWindow::steppingButtonsUpdateTimeAndCaption()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    // With the voice on, a button may hide itself until the time has been said. Turned off, the
    // clicks below can follow one another at once.
    w.CBGlos->setChecked(false);

    // Chosen so that one step crosses two limits: from 12:57 the next full five minutes are 60, so
    // the minute becomes 0 and the hour goes from 12 to 1.
    w.setTime({12, 57}, tikotak::TFOperacje::Say::No);
    QTest::mouseClick(w.B5min, Qt::LeftButton);
    QCOMPARE(w.Hour(), 1);
    QCOMPARE(w.Minute(), 0);
    QCOMPARE(w.BMinPlus->text(), QStringLiteral("0"));

    QTest::mouseClick(w.BMinPlus, Qt::LeftButton);
    QCOMPARE(w.Minute(), 1);
    QCOMPARE(w.BMinPlus->text(), QStringLiteral("1"));
    // With the voice off nothing is announced, so the timer that ends an announcement must not be
    // running.
    QVERIFY(!w.Timer2->enabled());

    // From 1:01 to 2:00: the button goes to the next full hour and clears the minutes, rather than
    // adding 60 minutes.
    QTest::mouseClick(w.BGodziny, Qt::LeftButton);
    QCOMPARE(w.Hour(), 2);
    QCOMPARE(w.Minute(), 0);
    // The minute hand now points straight up.
    QCOMPARE(w.canvas().pixel(275, 170), colours::green);

    QTest::mouseClick(w.BLosowo, Qt::LeftButton);
    // The drawn time is random, so the caption is compared with the minute the window reports.
    QCOMPARE(w.BMinPlus->text(), QString::number(w.Minute()));
    QCOMPARE(w.Minute() % 5, 0);
    QCOMPARE(w.BMinPlus->toolTip(), QStringLiteral("1 minuta w przód"));
}

void TestMainWindow::hintFollowsItsBox()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    // What an erased place looks like; the tests compare with this instead of a fixed colour.
    const QColor window = w.canvas().windowColour();
    QVERIFY(!regionIs(w.canvas(), hintPlace, window));

    w.CBPodp->setChecked(false);
    QVERIFY(regionIs(w.canvas(), hintPlace, window));
    w.CBGlos->setChecked(false);
    QTest::mouseClick(w.BMinPlus, Qt::LeftButton);
    QVERIFY(regionIs(w.canvas(), hintPlace, window));
    // Neither a step of the time nor a complete repaint may bring the hint back while its box is
    // unticked.
    w.FormPaint();
    QVERIFY(regionIs(w.canvas(), hintPlace, window));

    w.CBPodp->setChecked(true);
    QVERIFY(!regionIs(w.canvas(), hintPlace, window));
}

void TestMainWindow::sumPanelFollowsItsBox()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    w.CBGlos->setChecked(false);
    const QColor window = w.canvas().windowColour();
    // CBSuma starts unticked, so the panel's place must be bare after the first paint.
    QVERIFY(regionIs(w.canvas(), panelPlace, window));

    w.CBSuma->setChecked(true);
    QCOMPARE(w.canvas().pixel(207, 14), colours::red);
    QCOMPARE(w.canvas().pixel(307, 14), colours::green);

    w.CBSuma->setChecked(false);
    QVERIFY(regionIs(w.canvas(), panelPlace, window));
    QTest::mouseClick(w.BGodziny, Qt::LeftButton);
    QVERIFY(regionIs(w.canvas(), panelPlace, window));
    w.FormPaint();
    QVERIFY(regionIs(w.canvas(), panelPlace, window));
}

void TestMainWindow::rimColoursFollowTheirBox()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    w.CBGlos->setChecked(false);
    // Set to 4:04 so that the click below reaches 4:05 by the same route a user takes.
    w.setTime({4, 4}, tikotak::TFOperacje::Say::No);
    QTest::mouseClick(w.B5min, Qt::LeftButton);  // 4:05
    const QPoint six = onRim(180);
    // The bottom of the rim is minute 30. At five past it lies beyond the minute hand and must
    // have the second colour.
    QCOMPARE(w.canvas().pixel(six.x(), six.y()), colours::rimRed);

    w.CBWizKolory->setChecked(false);
    // 24 samples, 15 degrees apart, show that the whole outline has gone back to one colour.
    for (double deg = 0; deg < 360; deg += 15)
        QCOMPARE(w.canvas().pixel(onRim(deg).x(), onRim(deg).y()), colours::green);

    w.CBWizKolory->setChecked(true);
    QCOMPARE(w.canvas().pixel(six.x(), six.y()), colours::rimRed);
}

void TestMainWindow::numbersTakeTheHintFaceAfterTheFirstPaint()
{
    Fixture f;
    f.show();
    const QFont& font = f.form->canvas().font();
    QVERIFY(font.bold());
    // family() returns the name that was asked for, not the font matched to it, so the comparison
    // holds even where that font is not installed.
    QCOMPARE(font.family(), QStringLiteral("TimesNewRoman"));
}

void TestMainWindow::exposeRunsThePaintHandlerOwnUpdatesDoNot()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    // Something drew in another font since the face was painted.
    w.canvas().setFontName(QStringLiteral("Liberation Mono"));
    // The canvas keeps its font between paintings. With this font in place, a run of the paint
    // handler changes the numbers and so becomes visible in the image.
    w.canvas().setFontBold(true);
    const QImage painted = w.canvas().image().copy();

    // An update asked for by the program must show the existing picture again without drawing the
    // face anew.
    w.clientArea()->update();
    QCoreApplication::processEvents();
    QCOMPARE(w.canvas().image(), painted);

    // Hidden and shown again, the window system asks for the picture anew:
    // the paint handler draws the face, the numbers in the canvas's font.
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    const QImage exposed = w.canvas().image().copy();
    // A difference proves that the handler did run this time.
    QVERIFY(exposed != painted);
    // The same as the paint handler drawing from that canvas state.
    w.canvas().setFontName(QStringLiteral("Liberation Mono"));
    // Set again because painting leaves its own font in the canvas; without this the call below
    // would start from another state than the exposure did.
    w.canvas().setFontBold(true);
    w.FormPaint();
    QCOMPARE(w.canvas().image(), exposed);
    QCOMPARE(w.frameGeometry().top(), 10);  // shown again, not placed again
}

void TestMainWindow::shrinksBelowTheLayoutWithControlsInPlace()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    const QRect losowo = w.BLosowo->geometry();
    const QRect group = w.RGKonwencja->geometry();
    // Smaller than the 850 by 690 client area, so BLosowo at (579, 338) ends up outside the
    // window. It must be cut off, not moved, and the window must accept the size.
    w.resize(400, 300);
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), QSize(400, 300));
    QCOMPARE(w.BLosowo->geometry(), losowo);
    QCOMPARE(w.RGKonwencja->geometry(), group);
    w.resize(900, 760);
    QCoreApplication::processEvents();
    QCOMPARE(w.BLosowo->geometry(), losowo);
}

void TestMainWindow::focusComesBackAfterAnAnnouncement()
{
    Fixture f;
    f.show();
    TFOperacje& w = *f.form;
    w.activateWindow();
    // QApplication::focusWidget() reports a widget only while one of the application's windows is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.BLosowo->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.BLosowo);

    // Space presses the focused button. CBGlos is ticked from the start, so the button hides for
    // the announcement.
    QTest::keyClick(w.BLosowo, Qt::Key_Space);
    QVERIFY(w.BLosowo->isHidden());
    QVERIFY2(QApplication::focusWidget() != w.CBWizKolory, "the hidden button handed its focus to an aid");
    const bool rim = w.CBWizKolory->isChecked(), sum = w.CBSuma->isChecked();
    QTest::keyClick(&w, Qt::Key_Space);
    QCOMPARE(w.CBWizKolory->isChecked(), rim);
    QCOMPARE(w.CBSuma->isChecked(), sum);

    // Called directly to end the announcement without waiting for the timer's interval or for
    // sound.
    w.Timer2->onTimer();
    QTRY_VERIFY(w.BLosowo->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.BLosowo);
}

void TestMainWindow::focusAfterAClickOnLosowo_data()
{
    QTest::addColumn<bool>("key");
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
    TFOperacje& w = *f.form;
    QVERIFY(w.CBGlos->isChecked());
    // A second top-level window that takes the activation away, so that BLosowo is clicked in an
    // inactive window.
    QWidget other;
    if (activatedByTheClick) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    if (key) {
        w.BLosowo->setFocus();
        QTest::keyClick(w.BLosowo, Qt::Key_Space);
    } else {
        // No setFocus() in this case: after the announcement the button must have the focus even
        // if it did not have it before the click.
        QTest::mouseClick(w.BLosowo, Qt::LeftButton);
    }
    QVERIFY(w.BLosowo->isHidden());
    if (activatedByTheClick) {
        // Activated only now, when the button is already hidden, to reproduce the order of events
        // described in the data rows. This is the moment when the focus could land on another
        // control.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QWidget* during = QApplication::focusWidget();
    // No focus, a hidden widget or something other than a button are all accepted. A visible
    // button is not, and that includes check boxes and radio buttons, since Space would operate
    // it.
    QVERIFY2(!during || !during->isVisible() || !qobject_cast<QAbstractButton*>(during),
             qPrintable(during ? during->objectName() : QString()));
    const bool rim = w.CBWizKolory->isChecked(), sum = w.CBSuma->isChecked();
    QTest::keyClick(&w, Qt::Key_Space);
    QCOMPARE(w.CBWizKolory->isChecked(), rim);
    QCOMPARE(w.CBSuma->isChecked(), sum);

    w.Timer2->onTimer();
    // Keeps the event loop running while it polls, so the button may reappear a little after the
    // call above.
    QTRY_VERIFY(w.BLosowo->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.BLosowo);
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
