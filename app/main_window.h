#pragma once

#include "app/main_clock.h"
#include "clock/clock_rules.h"
#include "clock/mode.h"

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
class QPushButton;
class QRadioButton;

namespace tikotak {

class AboutWindow;
class ClockFace;
class FocusKeeper;
class LinkLabel;
class MainFace;
class SoundPlayer;
class Zoom;
enum class ModeEvent;

// Where the main window gets what lies outside the program: the sound player,
// the local time of day and the millisecond tick count. Tests replace them.
struct Services {
    SoundPlayer* player = nullptr;  // none: silent
    std::function<QTime()> localTime;  // none: the system's local time
    std::function<std::uint32_t()> tickCount;  // none: the system's tick count
};

// The main window. What it shows and says is its MainClock's; its controls
// set that state and follow it, its face paints it. The controls carry the
// object names and Polish accessible names assistive technology and the
// tests know them by.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Services services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Size of the client area below the menu bar, in the layout's pixels.
    static constexpr QSize clientSize{850, 690};

    MainClock& clock() { return m_clock; }
    const MainClock& clock() const { return m_clock; }
    // The area below the menu bar, which the face and the controls fill.
    QWidget* clientArea() const;
    // The dial as a control: drag and keys, read aloud.
    ClockFace* face() const { return m_face; }

    // What a change of the time says.
    enum class Say { No, WhenVoiceOn };
    // A change of the shown time as the buttons make it: the time is set, the
    // face drawn anew, "1 min. >>" shows the minute, and with Say::WhenVoiceOn
    // and the voice on, its announcement is armed.
    void showTime(TimeOfDay t, Say say);
    // The window has painted its first face (a random five-minute mark).
    bool painted() const { return m_painted; }

    // The about window that "O programie" opens; none: the menu does nothing.
    AboutWindow* aboutWindow() const { return m_about; }
    void setAboutWindow(AboutWindow* about) { m_about = about; }

    void setVisible(bool visible) override;

private:
    friend class MainFace;

    void buildControls();
    void buildMenus();
    void installZoom();
    // Full screen on a classroom board and "Tryb tablicy".
    void installBoard(Zoom* zoom);
    void applyBoard();
    // A control that stays in "Tryb tablicy"; every control outside it.
    bool onBoard(const QWidget* control) const;
    void wireControls();
    void wireState();
    void placeOnScreen();
    QTime localTime() const;
    std::uint32_t tickCount() const;
    SoundPlayer& player() const;

    // The next draw of the window's generator, seeded at the first draw.
    TimeOfDay randomTime();
    void stepTime(TimeOfDay (*rule)(TimeOfDay), Say say);
    // The face is drawn again: from now on its numbers are in the hint's face.
    void faceRedrawn();
    void firstPaint();

    // Handlers: each reads the state, never a control.
    void randomClicked();
    void fullHourClicked();
    void fiveMinutesClicked();
    void oneMinuteClicked();
    void animationClicked();
    void animationTick();
    void realTimeTick();
    void realClockToggled(bool on);
    void voiceToggled(bool on);
    void faceDragged(DialTime t);
    void faceSet(DialTime t);
    void faceDragCancelled(DialTime t);
    void aboutClicked();
    void webLinkClicked();

    // The one place where the mode changes and where the controls that depend
    // on it are shown or hidden.
    void changeMode(ModeEvent event);
    void applyVisibleControls();

    Services m_services;
    std::unique_ptr<SoundPlayer> m_silent;
    // After the player it speaks on, so that it is gone before that.
    MainClock m_clock;
    std::unique_ptr<FocusKeeper> m_focus;
    // Seeded from the tick count at the first draw, then kept.
    std::optional<std::mt19937> m_generator;
    // The time of day when the hands were taken, for a drag put back.
    std::optional<TimeOfDay> m_dragStart;
    bool m_shown = false;
    bool m_painted = false;
    AboutWindow* m_about = nullptr;

    MainFace* m_client = nullptr;
    ClockFace* m_face = nullptr;
    QPushButton* m_random = nullptr;
    QPushButton* m_fullHour = nullptr;
    QPushButton* m_fiveMinutes = nullptr;
    QPushButton* m_oneMinute = nullptr;
    QPushButton* m_animation = nullptr;
    QPushButton* m_faster = nullptr;
    QPushButton* m_slower = nullptr;
    QPushButton* m_play = nullptr;
    QLabel* m_logoCircle = nullptr;
    QCheckBox* m_hint = nullptr;
    QCheckBox* m_realClock = nullptr;
    QCheckBox* m_voice = nullptr;
    QCheckBox* m_rimColours = nullptr;
    QCheckBox* m_sumTo60 = nullptr;
    LinkLabel* m_logo = nullptr;
    LinkLabel* m_webLink = nullptr;
    QGroupBox* m_conventionGroup = nullptr;
    QRadioButton* m_digital = nullptr;
    QRadioButton* m_colloquial = nullptr;
    QGroupBox* m_aidsGroup = nullptr;
    QAction* m_aboutItem = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_wordsItem = nullptr;
    QAction* m_everyMinuteItem = nullptr;
    QAction* m_minuteMarksItem = nullptr;
    QAction* m_romanItem = nullptr;
    QAction* m_dayClockItem = nullptr;
    QAction* m_boardItem = nullptr;
    Zoom* m_zoom = nullptr;
};

}  // namespace tikotak
