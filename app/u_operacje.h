#pragma once

#include "clock/clock_rules.h"
#include "clock/mode.h"
#include "clock/timer.h"

#include <QMainWindow>
#include <QTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>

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
class Announcer;
class FocusKeeper;
class ModeController;
struct Announcement;
class LinkLabel;
class TFOprogramie;
class SoundPlayer;

// Where the main window gets what lies outside the program: the sound player,
// the local time of day and the millisecond tick count. Tests replace them.
struct Services {
    SoundPlayer* player = nullptr;             // none: silent
    std::function<QTime()> localTime;          // none: the system's local time
    std::function<std::uint32_t()> tickCount;  // none: the system's tick count
};

// The main window: owns the shown time of day and every control; the spoken
// time is its announcer's, the mode and its timers its mode controller's.
// Control and handler names follow the form's own; the handlers wire the
// controls to the rules of the layers below.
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

    // Shown time and mode. The dial shows, the hint writes and the voice says
    // the dial time of the time of day.
    TimeOfDay time() const { return m_time; }
    int Hour() const { return m_time.dial().hour; }  // 1..12
    int Minute() const { return m_time.minute; }
    // "Zegar 24-godzinny" ticked: the hint, the words, the voice and the face
    // tell the hour of the day, and "Losowo" draws from the whole day.
    bool DayClockOn() const;
    // What a change of the time says.
    enum class Say { No, WhenVoiceOn };
    // The one way the shown time changes after the first frame: the face, the
    // aids, the face control and "1 min. >>" show t, and with Say::WhenVoiceOn
    // and the voice on, its announcement is armed.
    void setTime(TimeOfDay t, Say say);
    bool FirstPaint = false;
    Mode mode() const;
    bool RealClockOn() const { return mode() == Mode::RealTime; }
    bool AnimationOn() const { return mode() == Mode::Animation; }
    // Whether an announcement is armed or playing.
    bool announcementPending() const;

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
    QAction* MenuZegar24 = nullptr;         // the 24-hour clock: the whole day shown and said

    // The mode controller's two timers and the announcer's.
    Timer* TCzasReal = nullptr;
    Timer* Timer2 = nullptr;
    Timer* TAnime = nullptr;

    // Life cycle.
    void FormCreate();
    void FormShow();
    void FormPaint();

    // Clock state and stepping.
    // The next draw of the window's generator, seeded at the first draw.
    TimeOfDay RandomTime();
    // Draws the time shown now anew, as a change to it would.
    void ShowChangedTime(bool withAnnouncement);
    // Moves the shown time by a stepping rule and shows it.
    void StepTime(TimeOfDay (*rule)(TimeOfDay), bool withAnnouncement);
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
    void TarczaDragCancelled(DialTime t);
    void ShowWords();
    // "Zegar 24-godzinny" ticked or unticked: everything shown is drawn anew.
    void MenuZegar24Change();
    // The time-of-day picture beside the face, or its place wiped.
    void DrawDayPicture();

    // Spoken time.
    void ArmAnnouncement();
    // Ends the announcement: its timer stops and the controls come back.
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
    Announcement announcementNow() const;
    // The only writer of the shown time; keeps the face control in step.
    void storeTime(TimeOfDay t);

    Services m_services;
    std::unique_ptr<SoundPlayer> m_silent;
    // After the player it speaks on, so that it is gone before that.
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<ModeController> m_modes;
    std::unique_ptr<FocusKeeper> m_focus;
    TimeOfDay m_time;
    // Seeded from the tick count at the first draw, then kept.
    std::optional<std::mt19937> m_generator;
    // The time of day when the hands were taken, for a drag put back.
    std::optional<TimeOfDay> m_dragStart;
    ClientArea* m_client = nullptr;
    bool m_shown = false;
    // Set once the first frame is out: the paint requests that come with
    // mapping the window belong to that frame and need no second face.
    bool m_firstFrameOut = false;
    TFOprogramie* m_about = nullptr;
    bool m_wordsShown = false;  // words stand beside the clock, to be wiped
    bool m_dayPictureShown = false;  // the time-of-day picture stands beside the face
};

}  // namespace tikotak
