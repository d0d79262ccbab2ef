#pragma once

#include "exercise/settings.h"
#include "exercise/tasks.h"
#include "lang/readings.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tikotak {

class ProgressKeeper;
class SoundPlayer;
class SpeechQueue;
class Zoom;

// What a practice window gets from outside; tests replace it.
struct ExerciseServices {
    SoundPlayer* player = nullptr;  // none: silent
    std::function<bool()> soundAvailable;  // none: available when there is a player
    exercise::Random random;  // none: the system's generator
    std::shared_ptr<Settings> settings;  // none: the program's settings file
    ProgressKeeper* keeper = nullptr;  // none: answers are not kept, nobody is named
};

// What the exercise window and the clock calculations window have in
// common: the title with the child practising, the line under the window
// when progress cannot be kept, the level list with the child's best stars
// (the progress store's; without one, those of this run),
// the voice, a task's answer and second try, the round's dots and score, the
// end of the round with "Jeszcze raz" and "Następny poziom", the keys and the
// close rule. A window of its own to assistive technology (a frame, named by
// its title), a dialog to the window manager. A window adds its own tasks:
// it makes the shared controls with makeSharedControls(), places them with
// its own, and finishes with finishSetUp().
class PracticeWindow : public QDialog {
    Q_OBJECT
public:
    ~PracticeWindow() override;

    // A new round at the chosen level (and task).
    virtual void startRound() = 0;
    // An offered answer pressed (1–4), "Sprawdź" pressed.
    virtual void answerClicked(int index) = 0;
    virtual void checkClicked() = 0;
    // "Dalej": the next task, or the round's end after the last.
    void nextClicked();
    void againClicked();
    void nextLevelClicked();
    // The title with who practises; the line under the window.
    void showChild();
    void showProgressLine();

protected:
    // The controls every practice window has; tests and assistive
    // technology find them by their object names ("BDalej").
    QComboBox* m_level = nullptr;
    QCheckBox* m_voice = nullptr;
    QLabel* m_taskText = nullptr;
    std::array<QPushButton*, 4> m_answers{};
    QPushButton* m_check = nullptr;
    QLabel* m_feedback = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_dots = nullptr;
    QLabel* m_score = nullptr;
    QPushButton* m_again = nullptr;
    QPushButton* m_nextLevel = nullptr;
    QLabel* m_progressLine = nullptr;
    // "Czytaj mi": every task, answer, hint and explanation said aloud, for a
    // child who cannot read yet; the speaker says the task again (also the
    // key R), and a small "posłuchaj" button beside each answer says it.
    QCheckBox* m_readAloud = nullptr;
    QPushButton* m_repeat = nullptr;
    std::array<QPushButton*, 4> m_listenAnswer{};

    // What tells the windows apart.
    struct Kind {
        QString title;  // without the child: "Tikotak – ćwiczenia"
        const char* objectName;  // the window's name for tests and assistive technology
        QSize clientSize;
        Settings::Window settings;  // whose zoom it keeps
        int firstLevel;
        int lastLevel;
        QString (*levelName)(int level);
    };

    // Where the round is, for the shared parts; none while no round is open.
    struct RoundState {
        int level = 0;
        int score = 0;
        int maxScore = 0;
        int index = 0;  // of the task shown
        int total = 0;  // tasks in the round
        std::vector<int> points;
        bool finished = false;
    };

    PracticeWindow(const Kind& kind, ExerciseServices services, QWidget* parent);

    // Makes the shared controls, named and readable, with their common texts;
    // the window places them and gives them their fonts.
    void makeSharedControls();
    // Wires the shared controls and the keeper and installs the zoom; the
    // last step of the window's constructor.
    Zoom* finishSetUp();

    // The window's own part.
    virtual std::optional<RoundState> roundState() const = 0;
    virtual void showTask() = 0;
    // Closing ends the round.
    virtual void dropRound() = 0;
    // The exercise's key in the progress store.
    virtual QString progressKey() const = 0;
    // Hides (or resets) what only the window's tasks show, at the round's end.
    virtual void hideTaskControls() = 0;

    int level() const;
    // The current child's best stars at `level` of progressKey().
    int bestStars(int level) const;
    void refreshLevelNames();
    bool soundAvailable() const;
    bool voiceOn() const;
    // Says the recordings without holding up the window; the next words cut
    // these short.
    void say(const QList<lang::Recording>& recordings);

    // The four answer buttons from `first` down by `step`, their text at
    // `pixels`; the font, for the controls beside them. With "Czytaj mi" each
    // gives the right end of its row to its "posłuchaj" button.
    QFont placeAnswers(QRect first, int step, int pixels);
    // "Czytaj mi" is on and there is a voice to say it with.
    bool readAloudOn() const;
    // Says what the screen shows, sentence by sentence, cutting short what
    // is being said; `after` waits until that has been said.
    void readAloud(const QStringList& shown, bool after = false);
    // The task as the screen shows it: the task's text by default.
    virtual QStringList taskSentences() const;
    // Says the task (again): "Czytaj mi", the key R, the speaker.
    virtual void sayTask();
    // A button of the window's own tasks said by its name when the focus
    // comes to it, as the answers are.
    void sayOnFocus(QWidget* button);
    // A new task: no feedback, no end-of-round buttons, and the answers
    // offered with `answers` (none shown when empty).
    void beginTask(const QStringList& answers);
    // The seconds since the task (or its hint) was shown; counting starts anew.
    double takeSeconds();
    // A wrong first try: the hint, the chosen answer (if any) crossed out.
    void showRetry(const QString& hint, int button);
    // The task is over: "Dalej" waits, the dots and the score move on.
    void showAnswered(bool right);
    // The round's dots and its score line.
    void showRoundProgress();
    // The round's end: stars kept, score, the end-of-round words and buttons.
    void showEnd();

    // The task's feedback is shown, waiting for "Dalej".
    bool taskOver() const { return m_answered; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    ExerciseServices m_services;
    QLabel* m_levelCaption = nullptr;  // "Poziom:"

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepStars(int level, int stars);
    // "Czytaj mi" as the child's profile and the window's last choice say.
    void chooseReadAloud();
    void layoutAnswers();

    Kind m_kind;
    // This run's stars, per child, exercise and level: what the level list
    // shows where the store cannot keep them.
    std::map<std::tuple<qint64, QString, int>, int> m_runStars;
    std::unique_ptr<SpeechQueue> m_speech;
    QList<lang::Recording> m_afterSpeech;  // said once what is being said ends
    QList<QWidget*> m_saidOnFocus;
    QHash<const QWidget*, QRect> m_answerPlaces;  // where layoutAnswers() put each, in layout pixels
    QRect m_firstAnswer;
    int m_answerStep = 0;
    bool m_answered = false;  // the task's feedback is shown, waiting for "Dalej"
    QElapsedTimer m_taskClock;
};

// A practice window with its kind of round (exercise::Round,
// exercise::CalculationRound): the round in progress, none while the window
// is closed.
template <class Round> class RoundWindow : public PracticeWindow {
public:
    const Round* round() const { return m_round.get(); }

protected:
    using PracticeWindow::PracticeWindow;

    std::optional<RoundState> roundState() const override
    {
        if (!m_round)
            return std::nullopt;
        const Round& r = *m_round;
        return RoundState{r.level(), r.score(), r.maxScore(), r.index(), r.total(), r.points(), r.finished()};
    }
    void dropRound() override { m_round.reset(); }

    std::unique_ptr<Round> m_round;
};

// The services of the program's own windows: its player and keeper.
ExerciseServices programServices(SoundPlayer* player);

// The one window of a kind, made the first time it is asked for; the main
// window owns it. `placed` runs once on the new window.
template <class Window>
std::function<Window*()> practiceWindow(QWidget* mainWindow, SoundPlayer* player,
                                        std::function<void(Window&)> placed = {})
{
    auto window = std::make_shared<QPointer<Window>>();
    return [mainWindow, player, placed, window]() -> Window* {
        if (!*window) {
            *window = new Window(programServices(player), mainWindow);
            if (placed)
                placed(**window);
        }
        return *window;
    };
}

}  // namespace tikotak
