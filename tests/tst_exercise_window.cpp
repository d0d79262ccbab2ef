// The exercise window on the offscreen platform: the menu that opens it, a
// round of each task answered through the controls and keys, the feedback,
// the score and the record of the best stars.
#include "window_support.h"
#include "app/clock_face.h"
#include "app/modal.h"
#include "app/u_cwiczenia.h"
#include "app/main_window.h"
#include "exercise/levels.h"
#include "exercise/progress.h"
#include "render/day_picture.h"
#include "render/face.h"
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace tikotak;
using tikotak::test::child;
using exercise::Task;

class TestExerciseWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuOpensTheOneWindow();
    void everyControlNamed();
    void tabReachesEverything_data();
    void tabReachesEverything();
    void setClockRightAndSwapped();
    void readClockByKeys();
    void listenSpeaksAndSaysWhenSilent();
    void fullRoundKeepsTheBestStars();
    void unwritableProgressSaysSoInOneLine();
    void choiceStartsNewRound();
    void optionsPerLevelAndForm();
    void clock24Option_data();
    void clock24Option();
    void clock24ReadsTheHalfOfTheDay();
    void clock24TimeOfDayButtons();
    void electronicClockTakesTurns();

private:
    std::unique_ptr<TFCwiczenia> makeWindow(const QString& progressPath, bool sound = true);
    // The answer button that carries the right time.
    int rightButton(const TFCwiczenia& w) const { return w.round()->choices().right; }

    QTemporaryDir m_dir;
    test::RecordingPlayer m_player;
    int m_files = 0;
};

std::unique_ptr<TFCwiczenia> TestExerciseWindow::makeWindow(const QString& progressPath, bool sound)
{
    ExerciseServices services;
    services.player = &m_player;
    services.soundAvailable = [sound] { return sound; };
    services.random = exercise::seededRandom(42);
    services.progress = std::make_shared<exercise::ProgressRecord>(progressPath);
    return std::make_unique<TFCwiczenia>(std::move(services));
}

void TestExerciseWindow::init()
{
    m_player.calls.clear();
}

void TestExerciseWindow::cleanup()
{
}

void TestExerciseWindow::menuOpensTheOneWindow()
{
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    // The main window warns about a missing sound folder; nothing waits on it here.
    setModalRunner([](QDialog&) {});
    MainWindow form;
    setModalRunner({});
    // After the menus the main window had before it: "O programie" and "Widok".
    const QList<QAction*> bar = child<QMenuBar>(form, "MainMenu1")->actions();
    QVERIFY(bar.size() >= 3);
    QCOMPARE(bar[2]->text(), QStringLiteral("Ćwiczenia"));
    QMenu* menu = bar[2]->menu();
    QVERIFY(menu);
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    // The four exercises, then, apart, the clock calculations in a window of
    // their own, then, apart, the adults' items.
    QCOMPARE(items, (QStringList{"Która godzina?", "Ustaw zegar", "Posłuchaj i ustaw", "Zegar elektroniczny", "",
                                 "Obliczenia zegarowe", "", "Kto ćwiczy?…", "Postępy…", "Zapisz raport PDF…",
                                 "Eksportuj CSV…", "Ustawienia szkoły…",
                                 "Nagraj głos…"}));

    menu->actions().at(1)->trigger();
    auto* window = form.findChild<TFCwiczenia*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tikotak – ćwiczenia"));
    // A frame to assistive technology, as the main window is, not a dialog.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), window->windowTitle());
    QCOMPARE(window->size(), QSize(850, 690));
    QCOMPARE(window->round()->task(), Task::SetClock);
    // The face stands where the main window's dial is, with room around it
    // for the minute figures.
    QCOMPARE(window->Tarcza->geometry(), ClockFace::layoutRect(FacePart::MinuteFigures));
    QVERIFY(window->Tarcza->geometry().contains(ClockFace::layoutRect()));

    // Another item raises the same window on its task; the same task goes on.
    const DialTime asked = window->round()->asked();
    menu->actions().at(1)->trigger();
    QCOMPARE(form.findChildren<TFCwiczenia*>().size(), 1);
    QCOMPARE(window->round()->asked(), asked);
    menu->actions().at(0)->trigger();
    QCOMPARE(form.findChildren<TFCwiczenia*>().size(), 1);
    QCOMPARE(window->round()->task(), Task::ReadClock);

    // Closing ends the round; the main window goes on.
    window->close();
    QVERIFY(!window->round());
}

void TestExerciseWindow::everyControlNamed()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("named.ini")));
    w->openOn(Task::ReadClock);
    const QStringList expected{"Zadanie", "Ocena", "Wynik"};
    QStringList names;
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (child->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel*>(child))
            continue;
        if (qobject_cast<QLabel*>(child) && child->accessibleName().isEmpty() && child->objectName().isEmpty())
            continue;  // the captions of the choices
        if (child->parentWidget() != w.get())
            continue;  // parts of a combo box
        QVERIFY2(!child->objectName().isEmpty(), child->metaObject()->className());
        QVERIFY2(!child->accessibleName().isEmpty() || qobject_cast<ClockFace*>(child), qPrintable(child->objectName()));
        names << child->accessibleName();
    }
    for (const QString& name : expected)
        QVERIFY2(names.contains(name), qPrintable(names.join(u',')));
    // The answer buttons are named by their answers.
    for (QPushButton* b : w->BOdp)
        QCOMPARE(b->accessibleName(), b->text());
}

void TestExerciseWindow::tabReachesEverything_data()
{
    QTest::addColumn<Task>("task");
    for (Task t : exercise::allTasks)
        QTest::addRow("%s", qPrintable(exercise::taskName(t))) << t;
}

void TestExerciseWindow::tabReachesEverything()
{
    QFETCH(Task, task);
    auto w = makeWindow(m_dir.filePath(QStringLiteral("tab.ini")));
    w->openOn(task);
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->CBCwiczenie->setFocus();
    QSet<QWidget*> reached;
    for (int i = 0; i < 40; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QList<QWidget*> controls{w->CBCwiczenie, w->CBPoziom, w->CBZapis, w->CBKolory, w->CBMinuty, w->CBGlos, w->LZadanie, w->LOcena,
                             w->LWynik,      w->LKropki,  w->Tarcza};
    if (task == Task::ReadClock)
        controls << w->BOdp[0] << w->BOdp[1] << w->BOdp[2] << w->BOdp[3];
    else
        controls << w->BSprawdz;
    if (task == Task::ListenAndSet)
        controls << w->BPosluchaj;
    for (QWidget* c : controls)
        QVERIFY2(reached.contains(c), qPrintable(c->objectName()));
}

void TestExerciseWindow::setClockRightAndSwapped()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("set.ini")));
    w->CBZapis->setCurrentIndex(static_cast<int>(exercise::Form::Digits));
    w->openOn(Task::SetClock);
    DialTime asked = w->round()->asked();
    QCOMPARE(w->LZadanie->text(), QStringLiteral("Ustaw na zegarze godzinę: ") + lang::digitsText(asked.hour, asked.minute));
    QVERIFY(w->Tarcza->time() != asked);
    QVERIFY(w->Tarcza->isInteractive());
    QCOMPARE(w->Tarcza->snapMinutes(), 5);

    // The child's hands, then Enter for "Sprawdź".
    w->Tarcza->setTime(asked);
    QTest::keyClick(w.get(), Qt::Key_Return);
    QVERIFY2(w->LOcena->text().startsWith(QStringLiteral("Brawo!")), qPrintable(w->LOcena->text()));
    QVERIFY(!w->Tarcza->isInteractive());
    QCOMPARE(w->LPodpowiedz->text(), lang::digitsText(asked.hour, asked.minute));
    QVERIFY(w->BDalej->isVisible());
    QCOMPARE(w->LWynik->text(), QStringLiteral("2 z 20"));

    // Enter is "Dalej" now.
    QTest::keyClick(w.get(), Qt::Key_Enter);
    QVERIFY(!w->BDalej->isVisible());
    QVERIFY(w->LOcena->text().isEmpty());
    asked = w->round()->asked();
    const DialTime swapped{asked.minute < 5 ? 12 : asked.minute / 5, asked.hour * 5 % 60};
    // The window's rounds are seeded with 42; a seed whose second time reads
    // the same with the hands swapped would leave nothing to check here.
    QVERIFY2(swapped != asked,
             qPrintable(QStringLiteral("seed 42 asks %1, whose hands cannot be swapped: pick another seed")
                            .arg(lang::digitsText(asked.hour, asked.minute))));

    // The first wrong answer: only the hint, and the same task again.
    w->Tarcza->setTime(swapped);
    w->BSprawdz->click();
    QCOMPARE(w->LOcena->text(), QStringLiteral("Krótka wskazówka pokazuje godzinę, a długa minuty. Spróbuj jeszcze raz."));
    QCOMPARE(w->round()->index(), 1);
    QCOMPARE(w->round()->attempt(), 2);
    QVERIFY(w->Tarcza->isInteractive());
    QVERIFY(!w->BDalej->isVisible());
    QVERIFY(w->LPodpowiedz->text().isEmpty());

    // The second try right earns one point.
    w->Tarcza->setTime(asked);
    w->BSprawdz->click();
    QVERIFY2(w->LOcena->text().startsWith(QStringLiteral("Udało się!")), qPrintable(w->LOcena->text()));
    QCOMPARE(w->round()->points(), (std::vector<int>{2, 1}));
    QCOMPARE(w->LWynik->text(), QStringLiteral("3 z 20"));
    QVERIFY(!w->Tarcza->childTime());
    QVERIFY(!w->LLegenda->isVisible());

    // Two wrong answers: the child's hands stay, faded, with the right ones
    // over them, and the feedback starts from what the child set.
    w->BDalej->click();
    asked = w->round()->asked();
    const DialTime wrong{asked.hour % 12 + 1, (asked.minute + 20) % 60};
    w->Tarcza->setTime(wrong);
    w->BSprawdz->click();
    w->Tarcza->setTime(wrong);
    w->BSprawdz->click();
    const QString feedback = w->LOcena->text();
    QVERIFY2(feedback.startsWith(QStringLiteral("Twój zegar pokazuje ") + lang::digitsText(wrong.hour, wrong.minute)),
             qPrintable(feedback));
    QVERIFY2(feedback.endsWith(QStringLiteral(" to ") + lang::digitsText(asked.hour, asked.minute) + u'.'),
             qPrintable(feedback));
    QCOMPARE(w->Tarcza->time(), asked);
    QCOMPARE(w->Tarcza->childTime(), std::optional<DialTime>(wrong));
    QVERIFY(w->LLegenda->isVisible());
    QCOMPARE(w->round()->points(), (std::vector<int>{2, 1, 0}));
    QCOMPARE(w->LWynik->text(), QStringLiteral("3 z 20"));

    // The faded hands are on the screen: the face differs from one without them.
    const QImage withChild = w->Tarcza->grab().toImage();
    w->Tarcza->setChildTime(std::nullopt);
    QVERIFY(w->Tarcza->grab().toImage() != withChild);
}

void TestExerciseWindow::readClockByKeys()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("read.ini")));
    w->CBPoziom->setCurrentIndex(4);
    w->openOn(Task::ReadClock);
    QVERIFY(!w->Tarcza->revealsTime());
    QVERIFY(!w->Tarcza->isInteractive());
    QVERIFY(w->LPodpowiedz->text().isEmpty());
    const DialTime asked = w->round()->asked();
    QCOMPARE(w->Tarcza->time(), asked);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w->BOdp[i]->text(), lang::writtenTime(w->round()->choices().answers[i].hour, w->round()->choices().answers[i].minute, lang::Form::Colloquial));

    // A wrong key first: the hint, the chosen answer crossed out.
    const int wrong = (rightButton(*w) + 1) % 4;
    const QString wrongText = w->BOdp[wrong]->text();
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + wrong));
    QVERIFY(w->LOcena->text().endsWith(QStringLiteral("Spróbuj jeszcze raz.")));
    QVERIFY(!w->LOcena->text().contains(lang::digitsText(asked.hour, asked.minute)));
    QCOMPARE(w->BOdp[wrong]->text(), QStringLiteral("✗ ") + wrongText);
    QVERIFY(!w->BOdp[wrong]->isEnabled());
    QVERIFY(!w->Tarcza->revealsTime());
    // Its key does nothing now; the right one is the second try.
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + wrong));
    QCOMPARE(w->round()->attempt(), 2);
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + rightButton(*w)));
    QVERIFY(w->LOcena->text().startsWith(QStringLiteral("Udało się!")));
    QCOMPARE(w->round()->points(), std::vector<int>{1});
    QVERIFY(w->Tarcza->revealsTime());

    QTest::keyClick(w.get(), Qt::Key_Return);
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + rightButton(*w)));
    QVERIFY(w->LOcena->text().startsWith(QStringLiteral("Brawo!")));
    QCOMPARE(w->round()->points(), (std::vector<int>{1, 2}));

    // Two wrong answers: the last chosen ✗, the right one ✓, the rest greyed.
    QTest::keyClick(w.get(), Qt::Key_Return);
    const int right = rightButton(*w);
    const DialTime next = w->round()->asked();
    const int first = (right + 1) % 4, second = (right + 2) % 4, other = (right + 3) % 4;
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + first));
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + second));
    QVERIFY2(w->LOcena->text().contains(QStringLiteral("Prawidłowa odpowiedź: ")), qPrintable(w->LOcena->text()));
    QVERIFY(w->BOdp[first]->text().startsWith(QStringLiteral("✗ ")));
    QVERIFY(w->BOdp[second]->text().startsWith(QStringLiteral("✗ ")));
    QCOMPARE(w->BOdp[right]->text(),
             QStringLiteral("✓ ") + lang::exerciseWrittenTime(next.hour, next.minute, lang::Form::Colloquial));
    QVERIFY(!w->BOdp[other]->text().startsWith(QStringLiteral("✗")));
    QVERIFY(w->BOdp[other]->styleSheet().contains(QStringLiteral("#a0a0a0")));
    QCOMPARE(w->round()->points(), (std::vector<int>{1, 2, 0}));
}

void TestExerciseWindow::listenSpeaksAndSaysWhenSilent()
{
    {
        auto w = makeWindow(m_dir.filePath(QStringLiteral("listen.ini")));
        w->openOn(Task::ListenAndSet);
        const DialTime asked = w->round()->asked();
        QVERIFY(!w->LZadanie->text().contains(lang::colloquialReading(asked.hour, asked.minute)));
        QVERIFY(w->BPosluchaj->isVisible());
        // With the voice on, the instruction, then the time.
        QVERIFY(w->CBGlos->isChecked());
        QCOMPARE(w->LZadanie->text(), QStringLiteral("Ustaw zegar tak, jak usłyszysz."));
        QTRY_VERIFY(m_player.calls.size() > 1);
        const QStringList first = m_player.calls;
        QCOMPARE(first.first(), QStringLiteral("embedded EX_USTAW"));
        QVERIFY2(first.at(1).startsWith(QStringLiteral("file Zasoby/")), qPrintable(first.join(u',')));
        w->BPosluchaj->click();
        QCOMPARE(m_player.calls, first + first);
    }
    m_player.calls.clear();
    auto silent = makeWindow(m_dir.filePath(QStringLiteral("silent.ini")), false);
    silent->openOn(Task::ListenAndSet);
    QVERIFY(!silent->CBGlos->isChecked());
    QVERIFY(silent->LZadanie->text().startsWith(QStringLiteral("Nie słychać głosu.")));
    QVERIFY(!silent->BPosluchaj->isVisible());
    QTest::qWait(100);
    QVERIFY(m_player.calls.isEmpty());
}

void TestExerciseWindow::fullRoundKeepsTheBestStars()
{
    const QString path = m_dir.filePath(QStringLiteral("full.ini"));
    {
        auto w = makeWindow(path);
        w->openOn(Task::ReadClock);
        for (int i = 0; i < 10; ++i) {
            w->BOdp[rightButton(*w)]->click();
            w->BDalej->click();
        }
        QVERIFY(w->round()->finished());
        QCOMPARE(w->LWynik->text(), QStringLiteral("20 z 20  ★★★"));
        QCOMPARE(w->LOcena->text(), QStringLiteral("Wspaniale! Trzy gwiazdki!"));
        QVERIFY(w->LTabela->isVisible());
        QVERIFY(w->BJeszczeRaz->isVisible());
        QVERIFY(w->BNastepnyPoziom->isVisible());
        QVERIFY(w->BNastepnyPoziom->isDefault());
        QVERIFY(w->CBPoziom->itemText(0).endsWith(QStringLiteral("★★★")));
        QVERIFY(!w->LPostepy->isVisible());
        w->BNastepnyPoziom->click();
        QCOMPARE(w->round()->level(), 2);
        QCOMPARE(w->round()->index(), 0);
    }
    // Kept between runs, per task.
    auto again = makeWindow(path);
    again->openOn(Task::ReadClock);
    QVERIFY(again->CBPoziom->itemText(0).endsWith(QStringLiteral("★★★")));
    again->openOn(Task::SetClock);
    QVERIFY(again->CBPoziom->itemText(0).endsWith(QStringLiteral("☆☆☆")));
}

void TestExerciseWindow::unwritableProgressSaysSoInOneLine()
{
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto w = makeWindow(blocker + QStringLiteral("/progress.ini"));
    w->openOn(Task::ReadClock);
    for (int i = 0; i < 10; ++i) {
        w->BOdp[rightButton(*w)]->click();
        w->BDalej->click();
    }
    QVERIFY(w->LPostepy->isVisible());
    QCOMPARE(w->LPostepy->text(), exercise::ProgressRecord::unsavedText());
    QCOMPARE(w->LOcena->text(), QStringLiteral("Wspaniale! Trzy gwiazdki!"));
    // The exercises go on.
    w->BJeszczeRaz->click();
    QCOMPARE(w->round()->index(), 0);
    QVERIFY(w->BOdp[0]->isVisible());
}

void TestExerciseWindow::choiceStartsNewRound()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("choice.ini")));
    w->openOn(Task::ReadClock);
    w->BOdp[rightButton(*w)]->click();
    QCOMPARE(w->round()->index(), 1);
    w->CBZapis->setCurrentIndex(0);
    QCOMPARE(w->round()->index(), 0);
    // Said in one line, so the dots starting again are no surprise.
    QCOMPARE(w->LOcena->text(), QStringLiteral("Nowy zapis, więc zaczynamy nową rundę."));
    QCOMPARE(w->round()->form(), exercise::Form::Digits);
    w->CBPoziom->setCurrentIndex(2);
    QCOMPARE(w->round()->level(), 3);
    QCOMPARE(w->Tarcza->snapMinutes(), 5);
    w->CBCwiczenie->setCurrentIndex(1);
    QCOMPARE(w->round()->task(), Task::SetClock);
    w->CBPoziom->setCurrentIndex(4);
    QCOMPARE(w->Tarcza->snapMinutes(), 1);
}

void TestExerciseWindow::optionsPerLevelAndForm()
{
    const QString path = m_dir.filePath(QStringLiteral("options.ini"));
    {
        auto w = makeWindow(path);
        w->openOn(Task::SetClock);
        // The minute figures: off below the level of single minutes, on there.
        QVERIFY(!w->CBMinuty->isChecked());
        QVERIFY(w->Tarcza->extraParts().testFlag(FacePart::MinuteMarks));
        QVERIFY(!w->Tarcza->extraParts().testFlag(FacePart::MinuteFigures));
        w->CBPoziom->setCurrentIndex(4);
        QVERIFY(w->CBMinuty->isChecked());
        QVERIFY(w->Tarcza->extraParts().testFlag(FacePart::MinuteFigures));
        w->CBMinuty->setChecked(false);
        w->CBPoziom->setCurrentIndex(0);
        w->CBMinuty->setChecked(true);
    }
    // Remembered per level.
    auto w = makeWindow(path);
    w->openOn(Task::SetClock);
    QVERIFY(w->CBMinuty->isChecked());
    w->CBPoziom->setCurrentIndex(4);
    QVERIFY(!w->CBMinuty->isChecked());

    // Listening offers the two spoken forms only.
    w->CBZapis->setCurrentIndex(static_cast<int>(exercise::Form::Digits));
    w->openOn(Task::ListenAndSet);
    QCOMPARE(w->round()->form(), exercise::Form::Digital);
    auto* model = qobject_cast<QStandardItemModel*>(w->CBZapis->model());
    QVERIFY(model);
    QVERIFY(!model->item(static_cast<int>(exercise::Form::Digits))->isEnabled());
    // The feedback is read-only, large, with no text cursor.
    QVERIFY(w->LOcena->font().pixelSize() >= 20);
    QCOMPARE(w->LOcena->textInteractionFlags(), Qt::NoTextInteraction);
    // Every answer is handed on as one record.
    QList<exercise::AnswerRecord> records;
    connect(w.get(), &TFCwiczenia::answered, this, [&](const exercise::AnswerRecord& r) { records << r; });
    const DialTime asked = w->round()->asked();
    w->Tarcza->setTime(asked);
    w->BSprawdz->click();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].task, Task::ListenAndSet);
    QCOMPARE(records[0].level, 5);
    QCOMPARE(records[0].asked, asked);
    QCOMPARE(records[0].attempt, 1);
    QCOMPARE(records[0].mistake, exercise::Mistake::None);
    QVERIFY(records[0].seconds >= 0);
}

void TestExerciseWindow::clock24Option_data()
{
    QTest::addColumn<QByteArray>("kept");  // the settings file's line, none for a fresh file
    QTest::addColumn<bool>("on");
    QTest::newRow("fresh file: off") << QByteArray() << false;
    QTest::newRow("kept on") << QByteArray("[Cwiczenia]\n24godziny=true\n") << true;
    QTest::newRow("kept off") << QByteArray("[Cwiczenia]\n24godziny=false\n") << false;
    QTest::newRow("damaged: off") << QByteArray("[Cwiczenia]\n24godziny=banana\n") << false;
    QTest::newRow("damaged number: off") << QByteArray("[Cwiczenia]\n24godziny=7\n") << false;
}

// "24 godziny" is remembered, a damaged value is off, and it counts from
// level 2 only: at level 1 the box is disabled and the round is on the dial.
void TestExerciseWindow::clock24Option()
{
    QFETCH(QByteArray, kept);
    QFETCH(bool, on);
    const QString path = m_dir.filePath(QStringLiteral("clock24-%1.ini").arg(++m_files));
    if (!kept.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    {
        auto w = makeWindow(path);
        QCOMPARE(w->CB24->isChecked(), on);
        QCOMPARE(w->CB24->accessibleName(), QStringLiteral("24 godziny"));
        w->CBPoziom->setCurrentIndex(0);
        w->openOn(Task::ReadClock);
        QVERIFY(!w->CB24->isEnabled());
        QVERIFY(!w->round()->clock24());
        QVERIFY(!w->LPoraDnia->isVisible());
        w->CBPoziom->setCurrentIndex(1);
        QVERIFY(w->CB24->isEnabled());
        QCOMPARE(w->round()->clock24(), on);
        // Turned the other way: a new round, and the choice kept.
        w->CB24->setChecked(!on);
        QCOMPARE(w->round()->clock24(), !on);
    }
    auto again = makeWindow(path);
    QCOMPARE(again->CB24->isChecked(), !on);
}

// "Która godzina?" of the whole day: the face's time-of-day picture, the
// answers in 24-hour form with the other half of the day among them, and
// that answer taken as the wrong half of the day.
void TestExerciseWindow::clock24ReadsTheHalfOfTheDay()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("clock24-read.ini")));
    w->CBPoziom->setCurrentIndex(3);
    w->CB24->setChecked(true);
    w->CBZapis->setCurrentIndex(static_cast<int>(lang::Form::Digits));
    w->openOn(Task::ReadClock);
    QList<exercise::AnswerRecord> records;
    connect(w.get(), &TFCwiczenia::answered, this, [&](const exercise::AnswerRecord& r) { records << r; });
    const TimeOfDay asked = w->round()->askedOfDay();
    QVERIFY(w->LPoraDnia->isVisible());
    QCOMPARE(w->LPoraDnia->accessibleDescription(), lang::dayTimeWords(lang::dayTime(asked.hour, asked.minute)));
    QCOMPARE(w->Tarcza->time(), asked.dial());
    const exercise::DayChoices c = w->round()->dayChoices();
    int half = -1;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w->BOdp[i]->text(), exercise::electronicText(c.answers[std::size_t(i)]));
        if (c.kinds[std::size_t(i)] == exercise::Mistake::HalfOfDay)
            half = i;
    }
    QVERIFY(half >= 0);
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + half));
    QCOMPARE(w->LOcena->text(), exercise::hintText(exercise::Mistake::HalfOfDay));
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + c.right));
    QCOMPARE(records.size(), 2);
    QVERIFY(records[0].clock24);
    QCOMPARE(records[0].mistake, exercise::Mistake::HalfOfDay);
    QCOMPARE(records[0].askedOfDay, asked);
    QCOMPARE(records[0].answeredOfDay, exercise::otherHalfOfDay(asked));
    QCOMPARE(w->LPodpowiedz->text(), exercise::electronicText(asked));
    QVERIFY2(w->LOcena->text().contains(exercise::electronicText(asked)), qPrintable(w->LOcena->text()));
}

// "Ustaw zegar" of the whole day: a picture button for each time of day with
// its Polish name; the
// dial alone is not yet an answer, the wrong button is the wrong half of the
// day, the right one with the right dial is right.
void TestExerciseWindow::clock24TimeOfDayButtons()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("clock24-set.ini")));
    w->CBPoziom->setCurrentIndex(2);
    w->CB24->setChecked(true);
    w->openOn(Task::SetClock);
    QVERIFY(!w->LPoraDnia->isVisible());
    QStringList names;
    for (std::size_t i = 0; i < w->BPora.size(); ++i) {
        QPushButton* b = w->BPora[i];
        QVERIFY(b->isVisible());
        QVERIFY(!b->objectName().isEmpty());
        QVERIFY(!b->icon().isNull());
        names << b->accessibleName();
        // Each button shows the picture of its own time of day, as a face of that time does.
        const QImage icon = b->icon().pixmap(96, 96).toImage();
        QCOMPARE(icon.pixelColor(4, 4), dayPictureSky(dayPictureOf(exercise::dayButtonTime(exercise::allDayButtons[i]))));
    }
    QCOMPARE(names, (QStringList{"rano", "przed południem", "w południe", "po południu", "wieczorem", "w nocy"}));
    const TimeOfDay asked = w->round()->askedOfDay();
    QCOMPARE(w->LZadanie->text(), exercise::dayTaskText(Task::SetClock, asked, w->round()->form()));
    w->Tarcza->setTime(asked.dial());
    w->BSprawdz->click();
    QCOMPARE(w->LOcena->text(), lang::text(lang::Text::DayPickButton));
    QCOMPARE(w->round()->attempt(), 1);

    const int right = static_cast<int>(exercise::dayButtonOf(asked));
    const std::size_t other = (std::size_t(right) + 1) % w->BPora.size();
    w->BPora[other]->click();
    w->BSprawdz->click();
    QCOMPARE(w->LOcena->text(), exercise::hintText(exercise::Mistake::HalfOfDay));
    QCOMPARE(w->round()->attempt(), 2);
    w->BPora[std::size_t(right)]->click();
    QVERIFY(w->BPora[std::size_t(right)]->isChecked());
    QVERIFY(!w->BPora[other]->isChecked());
    w->BSprawdz->click();
    QVERIFY2(w->LOcena->text().startsWith(QStringLiteral("Udało się!")), qPrintable(w->LOcena->text()));
    QCOMPARE(w->round()->points(), std::vector<int>{1});
    for (QPushButton* b : w->BPora)
        QVERIFY(!b->isEnabled());
}

// "Zegar elektroniczny": first the display and a face to set, then the face
// with its time-of-day picture and four displays to pick from.
void TestExerciseWindow::electronicClockTakesTurns()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("electronic.ini")));
    QList<exercise::AnswerRecord> records;
    connect(w.get(), &TFCwiczenia::answered, this, [&](const exercise::AnswerRecord& r) { records << r; });
    w->CBPoziom->setCurrentIndex(3);
    w->openOn(Task::ElectronicClock);
    QCOMPARE(w->CBCwiczenie->currentText(), QStringLiteral("Zegar elektroniczny"));
    const TimeOfDay first = w->round()->askedOfDay();
    QVERIFY(w->LElektroniczny->isVisible());
    QCOMPARE(w->LElektroniczny->text(), exercise::electronicText(first));
    QCOMPARE(w->LElektroniczny->accessibleName(), QStringLiteral("zegar elektroniczny"));
    QCOMPARE(w->LZadanie->text(), lang::text(lang::Text::ElectronicSetFace));
    QVERIFY(w->Tarcza->isInteractive());
    for (QPushButton* b : w->BPora)
        QVERIFY(!b->isVisible());
    w->Tarcza->setTime(first.dial());
    w->BSprawdz->click();
    QVERIFY2(w->LOcena->text().startsWith(QStringLiteral("Brawo!")), qPrintable(w->LOcena->text()));

    QTest::keyClick(w.get(), Qt::Key_Return);
    const TimeOfDay second = w->round()->askedOfDay();
    QVERIFY(!w->LElektroniczny->isVisible());
    QVERIFY(w->LPoraDnia->isVisible());
    QCOMPARE(w->LZadanie->text(), lang::text(lang::Text::ElectronicPickDisplay));
    QCOMPARE(w->Tarcza->time(), second.dial());
    const exercise::DayChoices c = w->round()->dayChoices();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w->BOdp[i]->text(), exercise::electronicText(c.answers[std::size_t(i)]));
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + c.right));
    QVERIFY2(w->LOcena->text().startsWith(QStringLiteral("Brawo!")), qPrintable(w->LOcena->text()));
    QCOMPARE(records.size(), 2);
    for (const exercise::AnswerRecord& r : records) {
        QCOMPARE(r.task, Task::ElectronicClock);
        QVERIFY(r.clock24);
        QCOMPARE(r.mistake, exercise::Mistake::None);
    }
    QCOMPARE(records[0].askedOfDay, first);
    QCOMPARE(records[1].askedOfDay, second);
}

QTEST_MAIN(TestExerciseWindow)
#include "tst_exercise_window.moc"
