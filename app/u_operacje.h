#pragma once

#include "clock/clock_rules.h"
#include "clock/timer.h"

#include <QMainWindow>
#include <QTime>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace tikotak {

class Canvas;
class ClickableLabel;
class ClientArea;
class ClockFace;
class SoundPlayer;

// Where the main window gets what lies outside the program: the sound player,
// the local time of day and the millisecond tick count. Tests replace them.
struct Services {
    SoundPlayer* player = nullptr;             // none: silent
    std::function<QTime()> localTime;          // none: the system's local time
    std::function<std::uint32_t()> tickCount;  // none: the system's tick count
};

// The main window: owns the shown time, the mode flags, the three timers and
// every control. Control and handler names follow the form's own.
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

    // Shown time and mode flags.
    int Hour = 0;
    int Minute = 0;
    bool RealClockOn = false;
    bool FirstPaint = false;

    // Controls.
    QPushButton* BLosowo = nullptr;
    QPushButton* BGodziny = nullptr;
    QPushButton* B5min = nullptr;
    QLabel* QXLogoCircle = nullptr;
    QCheckBox* CBPodp = nullptr;
    QCheckBox* CBRealClock = nullptr;
    ClickableLabel* ILogo = nullptr;
    ClickableLabel* LWebLink = nullptr;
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
    void ILogoMouseEnter();
    void ILogoMouseLeave();
    void LWebLinkMouseEnter();
    void LWebLinkMouseLeave();

public:
    void setVisible(bool visible) override;

private:
    void buildControls();
    void installZoom();
    void wireEvents();
    QTime localTime() const;
    std::uint32_t tickCount() const;
    SoundPlayer& player() const;

    Services m_services;
    std::unique_ptr<SoundPlayer> m_silent;
    ClientArea* m_client = nullptr;
    bool m_shown = false;
};

// The program's windows and its one program-wide flag.
extern TFOperacje* FOperacje;
extern bool AnimationOn;

}  // namespace tikotak
