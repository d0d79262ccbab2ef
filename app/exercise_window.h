#pragma once

#include "app/practice_window.h"
#include "exercise/day.h"
#include "exercise/round.h"
#include "lang/texts.h"
#include "render/hint_marks.h"

#include <optional>

class QTimer;
#include "render/face.h"

namespace tikotak {

class ClockFace;

// The exercise window: the face on the left where the main window has it, the
// task panel on the right. It asks the rules in exercise/ for the tasks, the
// answers and the feedback, and only shows them.
class ExerciseWindow : public RoundWindow<exercise::Round> {
    Q_OBJECT
public:
    explicit ExerciseWindow(ExerciseServices services = {}, QWidget* parent = nullptr);

    static constexpr QSize clientSize{850, 690};

    // Shows (or raises) the window on a task; a closed window or another task
    // starts a new round, the same task open goes on.
    void openOn(exercise::Task task);
    // The same at a level ("Co ćwiczyć dalej"): another level starts a new round.
    void openOn(exercise::Task task, int level);

    // Handlers.
    void startRound() override;
    void answerClicked(int index) override;
    void checkClicked() override;
    void dayButtonClicked(int index);
    void listenClicked();

signals:
    // Every answer, the first try of a task and the second, as the progress
    // record keeps it.
    void answered(const tikotak::exercise::AnswerRecord& record);

protected:
    void showTask() override;
    QString progressKey() const override;
    void hideTaskControls() override;
    QStringList taskSentences() const override;
    void sayTask() override;

private:
    // FacePart::RomanNumerals when "Cyfry rzymskie" is ticked.
    FaceParts romanPart() const;
    void buildControls();
    void wireEvents();
    void takeAnswer(DialTime answered, int button);
    void takeOutcome(exercise::Round::Outcome outcome, int button);
    void apply24HourOption();
    bool clock24() const;
    void showAnswer(const exercise::AnswerRecord& record, int button);
    void startNewRound(lang::Text why);
    void applyMinuteFigures();
    void speakTask();
    // What a hint shows on the face: the hand it speaks of outlined for a
    // second, the fives counted up to the minute hand, the half hour before
    // the hour a "wpół do" task names.
    void showHintMarks(const exercise::AnswerRecord& record);
    void clearHintMarks();
    void countNextFive();
    exercise::Task task() const;
    exercise::Form form() const;

    exercise::Choices m_shownChoices;  // the answers on the buttons
    exercise::DayChoices m_shownDayChoices;  // … with the 24-hour option
    int m_chosenPora = -1;  // the time-of-day button picked for a setting task
    exercise::Task m_shownRuleTask = exercise::Task::ReadClock;  // the shown task read or set
    int m_shownLevel = 0;  // the level whose options the check boxes show

    // Controls of the exercises' own.
    QComboBox* m_exercise = nullptr;
    QComboBox* m_form = nullptr;
    QCheckBox* m_rimColours = nullptr;
    QCheckBox* m_minuteFigures = nullptr;
    QCheckBox* m_clock24 = nullptr;  // "24 godziny": times of the whole day, from level 2
    QCheckBox* m_roman = nullptr;  // "Cyfry rzymskie": I–XII on the face, at every level
    QLabel* m_dayPicture = nullptr;  // the time-of-day picture beside a read face
    std::array<QPushButton*, exercise::allDayButtons.size()> m_dayButtons{};  // in the order of allDayButtons
    QLabel* m_display = nullptr;  // "Zegar elektroniczny": the display to set the face to
    QPushButton* m_listen = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_legend = nullptr;
    QLabel* m_starsTable = nullptr;
    ClockFace* m_face = nullptr;

    struct HintMarks {
        std::optional<hint_marks::Hand> outline;
        int fives = 0;  // shown so far
        int fivesTo = 0;  // up to the minute hand
        std::optional<int> halfHourBefore;  // the hour "wpół do" names
    };
    HintMarks m_marks;
    QTimer* m_fivesTimer = nullptr;
    int m_outlineShown = 0;  // each outline's own second
};

}  // namespace tikotak
