/*
 * Tests the about window together with the main window that opens it: its texts and geometry,
 * where it opens, how it closes, whether timers go on meanwhile, hover cursors and object names.
 * Each test gets a fresh, linked pair of windows and a modal runner that returns at once. A test
 * that needs the dialog installs its own runner and then triggers the menu action, so the runner
 * decides whether the dialog is only looked at or really run with exec(). Afterwards the runner is
 * cleared before the windows are destroyed.
 */
#include "window_support.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/credits.h"
#include "app/main_window.h"
#include "app/about_window.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tikotak;
using tikotak::test::child;

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and around each row of a
    // data-driven one, so no row sees windows that another has moved or closed.
    void init();
    void cleanup();

    void windowAndControls();
    void bothWindowsCarryTheAboutLogoAsIcon();
    void opensBesideTheMainWindowEveryTime();
    void closing_data();
    void closing();
    void mainWindowTimersTickWhileOpen();
    void hoverCursor_data();
    void hoverCursor();
    void everyControlCarriesItsFormName();
    void menuWithoutAboutWindowOpensNothing();

private:
    // The about window is built with a pointer to the main window. Declared second, it is also
    // destroyed first if cleanup() has not already done so.
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<AboutWindow> m_about;
};

void TestAbout::init()
{
    // The missing-folder box of start-up is not what these tests look at.
    setModalRunner([](QDialog&) {});
    m_form = std::make_unique<MainWindow>();
    m_about = std::make_unique<AboutWindow>(m_form.get());
    // Only a plain pointer is handed over; m_about stays the owner. This link is what gives the
    // menu item a window to open.
    m_form->setAboutWindow(m_about.get());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestAbout::cleanup()
{
    // The tests' runners capture local variables by reference, so the runner must not outlive the
    // test that installed it.
    setModalRunner({});
    m_about.reset();
    m_form.reset();
}

void TestAbout::windowAndControls()
{
    AboutWindow& about = *m_about;
    QCOMPARE(m_form->aboutWindow(), &about);
    QCOMPARE(about.windowTitle(), QStringLiteral("  O programie..."));
    QCOMPARE(about.size(), QSize(671, 358));
    QCOMPARE(child<QPushButton>(about, "Button1")->text(), QStringLiteral("OK"));

    // The list counts from zero and the credits constants from one, so AboutLine10 is lines[9].
    const QStringList lines = child<QPlainTextEdit>(about, "Memo1")->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[0], QStringLiteral("Tikotak - versja 1.2"));
    QCOMPARE(lines[7], QStringLiteral("Używając programu godzisz się na powyższy warunek."));
    QCOMPARE(lines[9], QString::fromUtf8(credits::AboutLine10));
    QCOMPARE(lines[10], QString::fromUtf8(credits::AboutLine11));
    QCOMPARE(lines[12], QString::fromUtf8(credits::AboutLine13));
    // The message gives the line number counted from one: index 11 is reported as 12.
    for (int empty : {1, 3, 6, 8, 11})
        QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));

    // Read-only, yet the text can be selected and copied.
    QVERIFY(child<QPlainTextEdit>(about, "Memo1")->isReadOnly());
    QVERIFY(child<QPlainTextEdit>(about, "Memo1")->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(child<QPlainTextEdit>(about, "Memo1")->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QCOMPARE(child<QPlainTextEdit>(about, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(child<QPlainTextEdit>(about, "Memo1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // No scroll bars: the last line must be in view.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // textCursor() returns a copy, so moving it leaves the control's own cursor alone.
    // cursorRect() answers in viewport coordinates, which is why the bottom is compared with the
    // viewport's height and not the control's.
    QTextCursor end = child<QPlainTextEdit>(about, "Memo1")->textCursor();
    end.movePosition(QTextCursor::End);
    const QRect lastLine = child<QPlainTextEdit>(about, "Memo1")->cursorRect(end);
    QVERIFY2(lastLine.bottom() < child<QPlainTextEdit>(about, "Memo1")->viewport()->height(),
             qPrintable(QString::number(lastLine.bottom())));
    about.hide();

    QCOMPARE(child<tikotak::LinkLabel>(about, "Image1")->geometry(), QRect(308, 241, 49, 40));
    QCOMPARE(child<tikotak::LinkLabel>(about, "Image1")->pixmap().size(), QSize(40, 40));
    QCOMPARE(child<tikotak::LinkLabel>(about, "Image1")->toolTip(),
             QStringLiteral("www.") + QString::fromUtf8(credits::LinkText));
    QCOMPARE(child<tikotak::LinkLabel>(about, "LWebLink")->text(), QString::fromUtf8(credits::LinkText));
    QCOMPARE(child<tikotak::LinkLabel>(about, "LWebLink")->pos(), QPoint(274, 284));
    QVERIFY(child<tikotak::LinkLabel>(about, "LWebLink")->width() >=
            child<tikotak::LinkLabel>(about, "LWebLink")->sizeHint().width());
    QVERIFY(!about.isVisible());
}

void TestAbout::bothWindowsCarryTheAboutLogoAsIcon()
{
    for (QWidget* window : {static_cast<QWidget*>(m_form.get()), static_cast<QWidget*>(m_about.get())}) {
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        QVERIFY2(sizes == QList<QSize>{QSize(100, 100)}, qPrintable(window->objectName()));
    }
}

void TestAbout::opensBesideTheMainWindowEveryTime()
{
    QList<QPoint> openedAt;
    // This runner never calls exec(). It notes where the dialog was placed before being run, then
    // moves it, so that a position left over from the last opening would show up in the next one.
    setModalRunner([&](QDialog& dialog) {
        openedAt << dialog.pos();
        // The user drags it away before closing it.
        dialog.move(dialog.pos() + QPoint(123, 77));
    });

    QList<QPoint> expected;
    // The last two positions are equal on purpose: with the main window unmoved, the third opening
    // must still undo the drag. For (260, 140) the dialog belongs at (268, 160), provided the
    // window stands where it was put.
    for (QPoint mainAt : {QPoint(100, 50), QPoint(260, 140), QPoint(260, 140)}) {
        m_form->move(mainAt);
        // The position is read back from the window instead of using mainAt, so the expectation
        // follows where the window really stands.
        expected << m_form->pos() + QPoint(8, 20);
        child<QAction>(*m_form, "MenuItem1")->trigger();
    }
    QCOMPARE(openedAt, expected);
}

void TestAbout::closing_data()
{
    QTest::addColumn<bool>("withButton");
    QTest::newRow("OK button") << true;
    QTest::newRow("title bar close") << false;
}

void TestAbout::closing()
{
    QFETCH(bool, withButton);

    int openings = 0;
    // Starts at -1, which is neither Rejected (0) nor Accepted (1), so a dialog that was never run
    // cannot pass for a closed one.
    int result = -1;
    bool shownWhileOpen = false;
    setModalRunner([&](QDialog& dialog) {
        ++openings;
        // Queued before exec() blocks: the zero timer fires once the dialog's own event loop runs,
        // when the dialog is already shown. It also ends that loop, without which exec() would not
        // return.
        QTimer::singleShot(0, &dialog, [&] {
            shownWhileOpen = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            if (withButton)
                QTest::mouseClick(child<QPushButton>(*m_about, "Button1"), Qt::LeftButton);
            else
                dialog.close();
        });
        result = dialog.exec();
    });

    // The second round shows that closing only hides the window: the same object must open again.
    for (int round = 1; round <= 2; ++round) {
        child<QAction>(*m_form, "MenuItem1")->trigger();
        QCOMPARE(openings, round);
        QVERIFY(shownWhileOpen);
        // Both ways of closing give Rejected, the OK button included, so the result does not tell
        // them apart.
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!m_about->isVisible());
        QCOMPARE(m_form->aboutWindow(), m_about.get());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

void TestAbout::mainWindowTimersTickWhileOpen()
{
    // The fifth tick closes the window; were the timer held up while the
    // window is open, the five-second guard would close it instead.
    int ticks = 0;
    QDialog* open = nullptr;
    // Runs inside the event loop of exec(). The pointer is null except while the dialog is being
    // run, so a tick outside that time closes nothing.
    m_form->clock().modes().realTimeTimer().onTimer = [&] {
        if (++ticks == 5 && open)
            open->close();
    };
    // At 10 ms, five ticks take about 50 ms, far below the guard's 5000 ms, so the elapsed time
    // tells which of the two closed the window.
    m_form->clock().modes().realTimeTimer().setInterval(10);
    m_form->clock().modes().realTimeTimer().setEnabled(true);
    setModalRunner([&](QDialog& dialog) {
        open = &dialog;
        QTimer::singleShot(5000, &dialog, &QDialog::close);
        dialog.exec();
        open = nullptr;
    });

    QElapsedTimer clock;
    clock.start();
    child<QAction>(*m_form, "MenuItem1")->trigger();
    // Switched off before the test returns, because the handler refers to this function's locals.
    m_form->clock().modes().realTimeTimer().setEnabled(false);
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

void TestAbout::hoverCursor_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("main window's logo") << "main ILogo";
    QTest::newRow("main window's link") << "main LWebLink";
    QTest::newRow("about window's logo") << "about Image1";
    QTest::newRow("about window's link") << "about LWebLink";
}

void TestAbout::hoverCursor()
{
    QFETCH(QString, control);
    // The rows carry names instead of pointers because the data function runs once, before init()
    // builds the windows for each row.
    const QHash<QString, LinkLabel*> controls{
        {QStringLiteral("main ILogo"), child<tikotak::LinkLabel>(*m_form, "ILogo")},
        {QStringLiteral("main LWebLink"), child<tikotak::LinkLabel>(*m_form, "LWebLink")},
        {QStringLiteral("about Image1"), child<tikotak::LinkLabel>(*m_about, "Image1")},
        {QStringLiteral("about LWebLink"), child<tikotak::LinkLabel>(*m_about, "LWebLink")},
    };
    LinkLabel* label = controls.value(control);
    QWidget* window = label->window();
    const QFont font = label->font();
    const QPalette palette = label->palette();
    const bool visible = label->isVisible();
    const QCursor windowCursor = window->cursor();

    // The events are sent straight to the label, so the outcome does not depend on where the real
    // mouse pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(label, &enter);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(window->cursor().shape(), windowCursor.shape());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);

    // Hovering may change the cursor and nothing else; these values were taken before the enter
    // event.
    QCOMPARE(label->font(), font);
    QCOMPARE(label->palette(), palette);
    QCOMPARE(label->isVisible(), visible);
}

void TestAbout::everyControlCarriesItsFormName()
{
    const QStringList mainNames{
        "BLosowo",     "BGodziny", "B5min",    "QXLogoCircle", "CBPodp",  "CBRealClock", "ILogo",
        "LWebLink",    "CBGlos",   "BGraj",    "RGKonwencja",  "RBKonw1", "RBKonw2",     "CGWizualizacja",
        "CBWizKolory", "CBSuma",   "BMinPlus", "BAnimuj",      "BPlus",   "BPlus1",      "MainMenu1"};
    const QStringList aboutNames{"Button1", "Memo1", "Image1", "LWebLink"};
    QCOMPARE(m_form->objectName(), QStringLiteral("FOperacje"));
    QCOMPARE(m_about->objectName(), QStringLiteral("FOprogramie"));
    for (const QString& name : mainNames)
        QVERIFY2(m_form->findChild<QWidget*>(name), qPrintable(name));
    // An action is not a widget, so the loop over the widget names could not find it.
    QVERIFY(m_form->findChild<QAction*>(QStringLiteral("MenuItem1")) == child<QAction>(*m_form, "MenuItem1"));
    for (const QString& name : aboutNames)
        QVERIFY2(m_about->findChild<QWidget*>(name), qPrintable(name));

    // No button, label or group of either window is left without a name.
    for (QWidget* window : {static_cast<QWidget*>(m_form.get()), static_cast<QWidget*>(m_about.get())}) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // findChildren() searches recursively and also returns widgets that belong to another
            // top-level window, which are skipped here. Names starting with "qt_" are those Qt
            // gives to its internal parts.
            if (w->window() != window || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
                QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        }
    }
}

// Without an about window handed over, the menu item is harmless.
void TestAbout::menuWithoutAboutWindowOpensNothing()
{
    int openings = 0;
    setModalRunner([&](QDialog&) { ++openings; });
    // Undoes the link made in init(); the counting runner then shows that the menu action ran no
    // dialog.
    m_form->setAboutWindow(nullptr);
    child<QAction>(*m_form, "MenuItem1")->trigger();
    QCOMPARE(openings, 0);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
