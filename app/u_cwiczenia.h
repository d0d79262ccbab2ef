#pragma once

#include "exercise/day.h"
#include "exercise/round.h"
#include "exercise/tasks.h"
#include "lang/readings.h"
#include "lang/texts.h"

#include <QDialog>
#include <QElapsedTimer>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace tikotak {

class ClockFace;
class ProgressKeeper;
class SoundPlayer;
class SpeechQueue;

namespace exercise {
class ProgressRecord;
}

// What the exercise window gets from outside; tests replace it.
struct ExerciseServices {
    SoundPlayer* player = nullptr;               // none: silent
    std::function<bool()> soundAvailable;        // none: available when there is a player
    exercise::Random random;                     // none: the system's generator
    std::shared_ptr<exercise::ProgressRecord> progress;  // none: the user's settings
    ProgressKeeper* keeper = nullptr;            // none: answers are not kept, nobody is named
};

// The exercise window: the face on the left where the main window has it, the
// task panel on the right. It asks the rules in exercise/ for the tasks, the
// answers and the feedback, and only shows them. A dialog to the window
// manager, a frame to assistive technology (a window of its own, named by
// its title).
class TFCwiczenia : public QDialog {
    Q_OBJECT
public:
    explicit TFCwiczenia(ExerciseServices services = {}, QWidget* parent = nullptr);
    ~TFCwiczenia() override;

    static constexpr QSize clientSize{850, 690};

    // Shows (or raises) the window on a task; a closed window or another task
    // starts a new round, the same task open goes on.
    void openOn(exercise::Task task);
    // The same at a level ("Co ćwiczyć dalej"): another level starts a new round.
    void openOn(exercise::Task task, int level);

    // The round in progress; none while the window is closed.
    const exercise::Round* round() const { return m_round.get(); }

    // Controls.
    QComboBox* CBCwiczenie = nullptr;
    QComboBox* CBPoziom = nullptr;
    QComboBox* CBZapis = nullptr;
    QCheckBox* CBKolory = nullptr;
    QCheckBox* CBMinuty = nullptr;
    QCheckBox* CBGlos = nullptr;
    QCheckBox* CB24 = nullptr;       // "24 godziny": times of the whole day, from level 2
    QLabel* LPoraDnia = nullptr;
    QLabel* LElektroniczny = nullptr;  // "Zegar elektroniczny": the display to set the face to     // the time-of-day picture beside a read face
    std::array<QPushButton*, exercise::allDayButtons.size()> BPora{};  // in the order of allDayButtons
    QLabel* LZadanie = nullptr;
    std::array<QPushButton*, 4> BOdp{};
    QPushButton* BSprawdz = nullptr;
    QPushButton* BPosluchaj = nullptr;
    QLabel* LOcena = nullptr;
    QPushButton* BDalej = nullptr;
    QLabel* LKropki = nullptr;
    QLabel* LWynik = nullptr;
    QPushButton* BJeszczeRaz = nullptr;
    QPushButton* BNastepnyPoziom = nullptr;
    QLabel* LPodpowiedz = nullptr;
    QLabel* LPostepy = nullptr;
    QLabel* LLegenda = nullptr;
    QLabel* LTabela = nullptr;
    ClockFace* Tarcza = nullptr;

    // Handlers.
    void StartRound();
    void BOdpClick(int index);
    void BSprawdzClick();
    void BPoraClick(int index);
    void BPosluchajClick();
    void BDalejClick();
    void BJeszczeRazClick();
    void BNastepnyPoziomClick();

signals:
    // Every answer, the first try of a task and the second, as the progress
    // record keeps it.
    void answered(const tikotak::exercise::AnswerRecord& record);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void wireEvents();
    void showTask();
    void takeAnswer(DialTime answered, int button);
    void takeOutcome(exercise::Round::Outcome outcome, int button);
    void apply24HourOption();
    bool clock24() const;
    void showHint(const exercise::Round::Outcome& outcome, int button);
    void showAnswer(const exercise::AnswerRecord& record, int button);
    void startNewRound(lang::Text why);
    void say(const QList<lang::Recording>& recordings);
    bool voiceOn() const;
    void applyMinuteFigures();
    void showChild();
    void showProgressLine();
    void showEnd();
    void showDots();
    void speakTask();
    void refreshLevelNames();
    bool soundAvailable() const;
    exercise::Task task() const;
    int level() const;
    exercise::Form form() const;

    ExerciseServices m_services;
    std::unique_ptr<exercise::Round> m_round;
    std::unique_ptr<SpeechQueue> m_speech;
    bool m_answered = false;  // the current task's feedback is shown, waiting for "Dalej"
    exercise::Choices m_shownChoices;  // the answers on the buttons
    exercise::DayChoices m_shownDayChoices;  // … with the 24-hour option
    int m_chosenPora = -1;
    exercise::Task m_shownRuleTask = exercise::Task::ReadClock;  // the shown task read or set  // the time-of-day button picked for a setting task
    QElapsedTimer m_taskClock;  // since the task or its hint was shown
    int m_shownLevel = 0;       // the level whose options the check boxes show
};

// The menu "Ćwiczenia" at the end of the main window's menu bar, its three
// items opening the one exercise window.
QMenu* addExerciseMenu(QMenuBar* bar, QWidget* mainWindow, SoundPlayer* player);

}  // namespace tikotak
