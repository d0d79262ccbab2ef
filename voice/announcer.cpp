#include "voice/announcer.h"

#include "voice/player.h"
#include "voice/speech_queue.h"

namespace tikotak {

Announcer::Announcer(SoundPlayer& player, QObject* parent) : QObject(parent), m_player(player)
{
    m_timer.onTimer = [this] { tick(); };
}

Announcer::~Announcer() = default;

bool Announcer::speaking() const
{
    return m_speech && m_speech->busy();
}

SpeechQueue& Announcer::speech()
{
    if (!m_speech) {
        m_speech = std::make_unique<SpeechQueue>(m_player);
        connect(m_speech.get(), &SpeechQueue::finished, this, [this] { finish(); });
    }
    return *m_speech;
}

void Announcer::arm()
{
    m_pending = true;
    emit pendingChanged(true);
    m_timer.setEnabled(true);
    m_player.prepare();
}

void Announcer::tick()
{
    // The timer counts as enabled until the last sound has been heard, but a
    // tick in the meantime belongs to the same announcement; a tick after the
    // end belongs to none.
    if (!m_pending || speaking())
        return;
    const Announcement said = announcement ? announcement() : Announcement{true, {}};
    if (said.beep) {
        m_player.beep();
        finish();
        return;
    }
    speech().play(said.sounds);
}

void Announcer::finish()
{
    m_timer.setEnabled(false);
    m_pending = false;
    emit pendingChanged(false);
}

}  // namespace tikotak
