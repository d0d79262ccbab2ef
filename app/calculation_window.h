#pragma once

#include "app/practice_window.h"
#include "exercise/calculation_round.h"

class QSpinBox;

namespace tikotak {

class ClockFace;

// The clock calculations: two faces side by side, "Początek" and "Koniec",
// the question between them, and the answer as a duration (one of four, or
// typed as hours and minutes) or as a time set on the face asked for. Rounds,
// tries, points and stars as in the exercise window; the rules are
// exercise/calculation*.h.
class CalculationWindow : public RoundWindow<exercise::CalculationRound> {
    Q_OBJECT
public:
    explicit CalculationWindow(ExerciseServices services = {}, QWidget* parent = nullptr);

    void startRound() override;
    void answerClicked(int index) override;
    void checkClicked() override;

    static constexpr QSize clientSize{1000, 716};
    // The faces at this share of the layout's own face.
    static constexpr qreal faceScale = 0.6;

    // Shows (or raises) the window; a closed window starts a new round.
    void openRound();
    // The same at a level: a round at another level starts anew.
    void openRound(int level);

    // The span the faces show now, start to end: what the arc aid paints.
    int shownStartOfDay() const;
    int shownMinutes() const;
    // Whether the task writes its times in the day's hours (a story) rather
    // than the dial's, as the time line then does.
    bool shownInDayHours() const;

signals:
    // Every answer, the first try of a task and the second.
    void answered(const tikotak::exercise::CalculationAnswer& record);

private:
    // Controls of the calculations' own.
    QCheckBox* m_arc = nullptr;  // "Pokaż na tarczy": the arc and the time line
    QCheckBox* m_roman = nullptr;  // "Cyfry rzymskie": I–XII on both faces
    QLabel* m_startCaption = nullptr;
    QLabel* m_endCaption = nullptr;
    ClockFace* m_startFace = nullptr;
    ClockFace* m_endFace = nullptr;
    QLabel* m_digits = nullptr;
    QSpinBox* m_hours = nullptr;
    QSpinBox* m_minutes = nullptr;
    QWidget* m_timeLine = nullptr;

    void buildControls();
    void wireEvents();
    void takeAnswer(const exercise::CalculationRound::Outcome& outcome, int button);
    void showAnswer(const exercise::CalculationAnswer& record, int button);
    void showAids();
    void speakTask();
    // The round's steps the practice window leaves to the calculations.
    void showTask() override;
    QString progressKey() const override;
    void hideTaskControls() override;

    exercise::CalculationTask m_task;  // the task shown, kept after the round moves on
    exercise::DurationChoices m_shownChoices;  // the durations on the buttons
};

}  // namespace tikotak
