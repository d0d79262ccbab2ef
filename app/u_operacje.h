#pragma once

#include "clock/clock_rules.h"
#include "clock/mode.h"
#include "clock/timer.h"

#include <QMainWindow>
#include <QPointer>
#include <QTime>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace tikotak {

class Canvas;
class ClientArea;
class ClockFace;
class LinkLabel;
class TFOprogramie;
class SoundPlayer;
class SpeechQueue;

// Where the main window gets what lies outside the program: the sound player,
// the local time of day and the millisecond tick count. Tests replace them.
struct Services {
    SoundPlayer* player = nullptr;             // none: silent
    std::function<QTime()> localTime;          // none: the system's local time
    std::function<std::uint32_t()> tickCount;  // none: the system's tick count
};

// The main window: owns the shown time, the mode, the three timers and every
// control. Control and handler names follow the form's own; the handlers wire
// the controls to the rules of the layers below.
class TFOperacje : public QMainWindow {
    Q_OBJECT
public:
    explicit TFOperacje(Services services = {}, QWidget* parent = nullptr);
    ~TFOperacje() override;

    // Size of the client area below the menu bar, in the layout's pixels.
    static constexpr QSize clientSize{850, 690};

    // The drawing surface that stands for the client area's pixels.
    Canvas& canvas();
    QWidget* clientArea() const;

    // Shown time and mode.
    int Hour = 0;
    int Minute = 0;
    bool FirstPaint = false;
    Mode mode() const { return m_mode; }
    bool RealClockOn() const { return m_mode == Mode::RealTime; }
    bool AnimationOn() const { return m_mode == Mode::Animation; }
    // Whether an announcement is armed or playing.
    bool announcementPending() const { return m_announcementPending; }

    // The about window that "O programie" opens; none: the menu does nothing.
    TFOprogramie* aboutWindow() const { return m_about; }
    void setAboutWindow(TFOprogramie* about) { m_about = about; }

    // Controls.
    QPushButton* BLosowo = nullptr;
    QPushButton* BGodziny = nullptr;
    QPushButton* B5min = nullptr;
    QLabel* QXLogoCircle = nullptr;
    QCheckBox* CBPodp = nullptr;
    QCheckBox* CBRealClock = nullptr;
    LinkLabel* ILogo = nullptr;
    LinkLabel* LWebLink = nullptr;
    QCheckBox* CBGlos = nullptr;
    QPushButton* BGraj = nullptr;
    QGroupBox* RGKonwencja = nullptr;
    QRadioButton* RBKonw1 = nullptr;
    QRadioButton* RBKonw2 = nullptr;
    QGroupBox* CGWizualizacja = nullptr;
    QCheckBox* CBWizKolory = nullptr;
    QCheckBox* CBSuma = nullptr;
    QPushButton* BMinPlus = nullptr;
    QPushButton* BAnimuj = nullptr;
    QPushButton* BPlus = nullptr;
    QPushButton* BPlus1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* MenuItem1 = nullptr;
    // The face as a control over the drawn dial: drag and keys, read aloud.
    ClockFace* Tarcza = nullptr;
    QMenu* MenuWidok = nullptr;
    QAction* MenuSlownie = nullptr;       // the time in words beside the clock
    QAction* MenuKazdaMinuta = nullptr;   // speak every minute, not only the marks
    QAction* MenuKreskiMinutowe = nullptr;  // the 60 minute marks on the face

    Timer* TCzasReal = nullptr;
    Timer* Timer2 = nullptr;
    Timer* TAnime = nullptr;

    // Life cycle.
    void FormCreate();
    void FormShow();
    void FormPaint();

    // Clock state and stepping.
    void RandomTime();
    void ShowChangedTime(bool withAnnouncement);
    // Moves the shown time by a stepping rule and shows it.
    void StepTime(DialTime (*rule)(DialTime), bool withAnnouncement);
    void BLosowoClick();
    void BGodzinyClick();
    void B5minClick();
    void BMinPlusClick();

    // Animation and real-time clock.
    void BAnimujClick();
    void TAnimeTimer();
    void BPlusClick();
    void BPlus1Click();
    void CBRealClockChange();
    void TCzasRealTimer();

    // Face and visual aids.
    void DrawClock();
    void DrawNumbers();
    void DrawRimColours();
    void ShowDigitalTime();
    void DrawSumTo60();
    void CBWizKoloryChange();
    void CBPodpChange();
    void CBSumaChange();
    // The hands taken by the user: followed live, and the end of a change.
    void TarczaTimeDragged(DialTime t);
    void TarczaTimeSet(DialTime t);
    // Tells the face the shown time and whether its hands can be taken.
    void SyncTarcza();
    void ShowWords();

    // Spoken time.
    void SpeakTime();
    void HideControls();
    void ArmAnnouncement();
    void ShowControls();
    void Timer2Timer();
    void BGrajClick();
    void CBGlosChange();

    // About window and web links.
    void MenuItem1Click();
    void LWebLinkClick();

public:
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void installZoom();
    void wireEvents();
    QTime localTime() const;
    std::uint32_t tickCount() const;
    SoundPlayer& player() const;
    // The one place where the mode changes and where the controls that depend
    // on it are shown or hidden.
    void changeMode(ModeEvent event);
    void applyVisibleControls();
    SpeechQueue& speech();
    void endAnnouncement();

    Services m_services;
    std::unique_ptr<SoundPlayer> m_silent;
    // After the player it speaks on, so that it is gone before that.
    std::unique_ptr<SpeechQueue> m_speech;
    ClientArea* m_client = nullptr;
    bool m_shown = false;
    // Set once the first frame is out: the paint requests that come with
    // mapping the window belong to that frame and need no second face.
    bool m_firstFrameOut = false;
    Mode m_mode = Mode::Manual;
    bool m_announcementPending = false;
    TFOprogramie* m_about = nullptr;
    // The control that had the keyboard focus when an announcement hid it.
    QPointer<QWidget> m_focusBeforeHiding;
    bool m_wordsShown = false;  // words stand beside the clock, to be wiped
};

}  // namespace tikotak
