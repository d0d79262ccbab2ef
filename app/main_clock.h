#pragma once

#include "clock/clock_rules.h"
#include "clock/mode.h"
#include "lang/readings.h"

#include <QObject>

#include <memory>

namespace tikotak {

class Announcer;
class ModeController;
class SoundPlayer;
struct Announcement;

// The aids the main window can show beside or on its face.
enum class Aid {
    RimColours,  // "2 kolory na obrysie tarczy"
    Hint,  // "Podpowiedź": the time in large digits
    SumTo60,  // "Suma do 60"
    Words,  // "Słownie": both readings beside the clock
    MinuteMarks,  // "Kreski minutowe": the 60 marks on the face
    RomanNumerals,  // "Cyfry rzymskie": I–XII on the face
};

// What the main window shows and says: the time of day, the mode, the 12- or
// 24-hour clock, the voice and its convention, and the aids. Every change goes
// through a setter, which emits the matching signal only when the value
// changed; the window's controls and its face follow the signals. It holds
// the announcer, which says the time this state shows at its tick.
class MainClock final : public QObject {
    Q_OBJECT
public:
    explicit MainClock(SoundPlayer& player, QObject* parent = nullptr);
    ~MainClock() override;

    TimeOfDay time() const { return m_time; }
    // The time as the dial shows it: hour 1..12.
    DialTime dial() const { return m_time.dial(); }
    void setTime(TimeOfDay t);

    // The mode and its two timers, whose course is the mode controller's.
    Mode mode() const;
    ModeController& modes() { return *m_modes; }
    const ModeController& modes() const { return *m_modes; }

    // "Zegar 24-godzinny": the hint, the words, the voice and the face tell
    // the hour of the day.
    bool dayClock() const { return m_dayClock; }
    void setDayClock(bool on);

    // "z Głosem": a change of the time by the user is said.
    bool voice() const { return m_voice; }
    void setVoice(bool on);
    // Which reading the voice says and the words put first.
    lang::Convention convention() const { return m_convention; }
    void setConvention(lang::Convention c);
    // "Mów każdą minutę": every minute is said, not only the marks.
    bool everyMinute() const { return m_everyMinute; }
    void setEveryMinute(bool on);

    // "Tryb tablicy": only the face, the hint and the stepping buttons, for a
    // teacher showing the clock to the class.
    bool board() const { return m_board; }
    void setBoard(bool on);

    bool aid(Aid a) const { return m_aids[index(a)]; }
    void setAid(Aid a, bool on);

    // The face has been drawn again since the window's first paint: its
    // numbers are written in the hint's face from then on, those of the very
    // first face in the interface's own face.
    bool faceRedrawn() const { return m_faceRedrawn; }
    void setFaceRedrawn();

    Announcer& announcer() { return *m_announcer; }
    const Announcer& announcer() const { return *m_announcer; }
    // What a tick of the announcer says: the time shown then.
    Announcement announcement() const;

signals:
    void timeChanged(tikotak::TimeOfDay time);
    void modeChanged(tikotak::Mode mode);
    void dayClockChanged(bool on);
    void voiceChanged(bool on);
    void conventionChanged(tikotak::lang::Convention convention);
    void everyMinuteChanged(bool on);
    void boardChanged(bool on);
    void aidChanged(tikotak::Aid aid, bool on);
    void faceRedrawnChanged();

private:
    static constexpr std::size_t index(Aid a) { return static_cast<std::size_t>(a); }

    TimeOfDay m_time;
    bool m_dayClock = false;
    bool m_voice = true;
    lang::Convention m_convention = lang::Convention::Colloquial;
    bool m_everyMinute = false;
    bool m_board = false;
    bool m_aids[6] = {true, true, false, false, false, false};
    bool m_faceRedrawn = false;
    std::unique_ptr<ModeController> m_modes;
    std::unique_ptr<Announcer> m_announcer;
};

}  // namespace tikotak
