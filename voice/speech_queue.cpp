#include "voice/speech_queue.h"

#include "voice/player.h"

namespace tikotak {

namespace {
constexpr int pollMs = 2;
}  // namespace

SpeechQueue::SpeechQueue(SoundPlayer& player, QObject* parent) : QObject(parent), m_player(player)
{
    m_poll.setInterval(pollMs);
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_poll, &QTimer::timeout, this, &SpeechQueue::advance);
}

SpeechQueue::~SpeechQueue()
{
    cancel();
}

void SpeechQueue::play(const QList<SoundRequest>& sounds)
{
    cancel();
    ++m_generation;
    m_sounds = sayableSounds(sounds);
    m_next = 0;
    m_busy = true;
    advance();
}

void SpeechQueue::cancel()
{
    ++m_generation;
    m_poll.stop();
    if (m_busy)
        m_player.stop();
    m_busy = false;
    m_sounds.clear();
    m_next = 0;
}

void SpeechQueue::advance()
{
    const quint64 generation = m_generation;
    // Each next sound is queued while the end of the one before is still on
    // its way to the device, so the words of a reading follow each other as
    // one phrase instead of a buffer or two of silence apart.
    // Asked first every time: this is where the player notices a device that
    // stopped taking sound, and drops what it held.
    bool playing = m_player.playing();
    while (m_next < m_sounds.size() && (!playing || m_player.readyForNext())) {
        const SoundRequest sound = m_sounds[m_next++];
        if (sound.source == SoundRequest::Source::Embedded)
            m_player.startEmbedded(sound.name);
        else
            m_player.startFile(sound.name);
        if (generation != m_generation)
            return;
        playing = true;
    }
    if (m_next < m_sounds.size() || m_player.playing()) {
        if (!m_poll.isActive())
            m_poll.start();
        return;
    }
    m_poll.stop();
    m_busy = false;
    m_sounds.clear();
    m_next = 0;
    emit finished();
}

}  // namespace tikotak
