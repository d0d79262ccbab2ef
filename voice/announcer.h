#pragma once

#include "clock/timer.h"
#include "voice/announcement.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tikotak {

class SoundPlayer;
class SpeechQueue;

// The spoken time's course: armed, it is pending and its timer (the form's
// Timer2) runs; at the timer's tick it asks for the announcement of the time
// shown then and says it (or beeps); once the last sound has been heard, or
// at the beep, it is no longer pending and the timer stops. Arming again while
// pending leaves the timer's count alone, so one arming says one announcement.
class Announcer final : public QObject {
    Q_OBJECT
public:
    // The player must outlive the announcer.
    explicit Announcer(SoundPlayer& player, QObject* parent = nullptr);
    ~Announcer() override;

    // Ticks a second after arming; its handler is tick() unless the owner
    // routes it through a handler of its own.
    Timer& timer() { return m_timer; }
    // Armed or being said.
    bool pending() const { return m_pending; }
    // Whether the sounds of an announcement are being said.
    bool speaking() const;

    // What is said at the tick, asked for then.
    std::function<Announcement()> announcement;

    void arm();
    void tick();
    // Ends the announcement now: the timer stops and it is no longer pending.
    // A list being said goes on to its end.
    void finish();

signals:
    // After every arm() and finish(): the owner shows or hides what depends on it.
    void pendingChanged(bool pending);

private:
    SpeechQueue& speech();

    SoundPlayer& m_player;
    Timer m_timer{1000};
    bool m_pending = false;
    std::unique_ptr<SpeechQueue> m_speech;
};

}  // namespace tikotak
