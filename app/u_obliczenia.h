#pragma once

#include "app/u_cwiczenia.h"
#include "exercise/calculation_round.h"

#include <QDialog>
#include <QElapsedTimer>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;

namespace tikotak {

class ClockFace;
class SpeechQueue;

// The clock calculations: two faces side by side, "Początek" and "Koniec",
// the question between them, and the answer as a duration (one of four, or
// typed as hours and minutes) or as a time set on the face asked for. Rounds,
// tries, points and stars as in the exercise window; the rules are
// exercise/calculation*.h.
class TFObliczenia : public QDialog {
    Q_OBJECT
public:
    explicit TFObliczenia(ExerciseServices services = {}, QWidget* parent = nullptr);
    ~TFObliczenia() override;

    static constexpr QSize clientSize{1000, 716};
    // The faces at this share of the layout's own face.
    static constexpr qreal faceScale = 0.6;

    // Shows (or raises) the window; a closed window starts a new round.
    void openRound();
    // The same at a level: a round at another level starts anew.
    void openRound(int level);

    // The round in progress; none while the window is closed.
    const exercise::CalculationRound* round() const { return m_round.get(); }

    // The span the faces show now, start to end: what the arc aid paints.
    int shownStartOfDay() const;
    int shownMinutes() const;
    // Whether the task writes its times in the day's hours (a story) rather
    // than the dial's, as the time line then does.
    bool shownInDayHours() const;

    // Controls.
    QComboBox* CBPoziom = nullptr;
    QCheckBox* CBGlos = nullptr;
    QCheckBox* CBLuk = nullptr;  // "Pokaż na tarczy": the arc and the time line
    QLabel* LPoczatek = nullptr;
    QLabel* LKoniec = nullptr;
    ClockFace* TPoczatek = nullptr;
    ClockFace* TKoniec = nullptr;
    QLabel* LZadanie = nullptr;
    QLabel* LCyfry = nullptr;
    std::array<QPushButton*, 4> BOdp{};
    QSpinBox* SEGodziny = nullptr;
    QSpinBox* SEMinuty = nullptr;
    QPushButton* BSprawdz = nullptr;
    QWidget* OsCzasu = nullptr;
    QLabel* LOcena = nullptr;
    QPushButton* BDalej = nullptr;
    QLabel* LKropki = nullptr;
    QLabel* LWynik = nullptr;
    QPushButton* BJeszczeRaz = nullptr;
    QPushButton* BNastepnyPoziom = nullptr;
    QLabel* LPostepy = nullptr;

    // Handlers.
    void StartRound();
    void BOdpClick(int index);
    void BSprawdzClick();
    void BDalejClick();
    void BJeszczeRazClick();
    void BNastepnyPoziomClick();
    void showChild();
    void showProgressLine();

signals:
    // Every answer, the first try of a task and the second.
    void answered(const tikotak::exercise::CalculationAnswer& record);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void wireEvents();
    void showTask();
    void takeAnswer(const exercise::CalculationRound::Outcome& outcome, int button);
    void showAnswer(const exercise::CalculationAnswer& record, int button);
    void showEnd();
    void showAids();
    void speakTask();
    void say(const QList<lang::Recording>& recordings);
    void refreshLevelNames();
    bool soundAvailable() const;
    bool voiceOn() const;
    int level() const;
    int bestStars(int level) const;

    ExerciseServices m_services;
    std::unique_ptr<exercise::CalculationRound> m_round;
    exercise::CalculationTask m_task;             // the task shown, kept after the round moves on
    exercise::DurationChoices m_shownChoices;     // the durations on the buttons
    std::unique_ptr<SpeechQueue> m_speech;
    bool m_answered = false;  // the feedback is shown, waiting for "Dalej"
    QElapsedTimer m_taskClock;
};

// Puts "Obliczenia zegarowe" into the exercises' menu; it opens the one
// calculations window, which the main window owns. Returns what opens that
// window at a level (for "Co ćwiczyć dalej").
std::function<void(int level)> addCalculationItem(QMenu* menu, QWidget* mainWindow, SoundPlayer* player);

}  // namespace tikotak
