#pragma once

#include "voice/announcement.h"

#include <QList>
#include <QObject>
#include <QTimer>

namespace tikotak {

class SoundPlayer;

// Says a list of sounds one after the other on a player without holding up
// the thread: `play` starts the first sound and returns, each next one is
// queued as the one before it reaches the device (see readyForNext), and
// `finished` follows once the last sample of the last one has been heard. A
// sound that cannot be read plays the player's default sound in its place,
// and the list goes on; an optional one is left out instead (sayableSounds).
// With a player that can only play a sound through (see SoundPlayer), or with
// nothing to play, the whole list is said and `finished` emitted before
// `play` returns.
class SpeechQueue final : public QObject {
    Q_OBJECT
public:
    // The player must outlive the queue.
    explicit SpeechQueue(SoundPlayer& player, QObject* parent = nullptr);
    ~SpeechQueue() override;
    SpeechQueue(const SpeechQueue&) = delete;
    SpeechQueue& operator=(const SpeechQueue&) = delete;

    // Says `sounds` in order, after cutting short whatever is being said.
    void play(const QList<SoundRequest>& sounds);
    // Stops at once, mid-sound if need be; no `finished` follows.
    void cancel();
    // Whether a list is being said.
    bool busy() const { return m_busy; }

signals:
    void finished();

private:
    void advance();

    SoundPlayer& m_player;
    QList<SoundRequest> m_sounds;
    qsizetype m_next = 0;
    bool m_busy = false;
    // Changes with every play and cancel, so that a step of an earlier list
    // that a call cut short goes no further.
    quint64 m_generation = 0;
    // Asks the player whether the current sound has been heard; the interval
    // is what a gap between two sounds may grow by.
    QTimer m_poll;
};

}  // namespace tikotak
