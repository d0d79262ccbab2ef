#include "voice/announcement.h"

#include "lang/readings.h"
#include "voice/player.h"

namespace tikotak {

namespace {

// A recording of a reading as the player asks for it: embedded by name, a
// folder file by its path without extension.
SoundRequest request(const lang::Recording& r)
{
    if (r.set == lang::Recording::Set::Embedded)
        return {SoundRequest::Source::Embedded, r.name};
    return {SoundRequest::Source::File, QLatin1String(soundFolder) + QLatin1Char('/') + r.name};
}

}  // namespace

QList<SoundRequest> soundRequests(const QList<lang::Recording>& recordings)
{
    QList<SoundRequest> sounds;
    for (const lang::Recording& r : recordings)
        sounds << request(r);
    return sounds;
}

Announcement buildAnnouncement(int hour, int minute, bool animationOn, bool digitalSelected,
                               bool colloquialSelected, bool everyMinute)
{
    Announcement a;
    if (animationOn || (minute % 5 != 0 && !everyMinute)) {
        a.beep = true;
        return a;
    }
    if (digitalSelected)
        a.sounds << soundRequests(lang::digitalRecordings(hour, minute));
    if (colloquialSelected)
        a.sounds << soundRequests(lang::colloquialRecordings(hour, minute));
    return a;
}

void SoundPlayer::playAll(const QList<SoundRequest>& sounds)
{
    for (const SoundRequest& sound : sounds) {
        if (sound.source == SoundRequest::Source::Embedded)
            playEmbedded(sound.name);
        else
            playFile(sound.name);
    }
}

void playAnnouncement(const Announcement& announcement, SoundPlayer& player)
{
    if (announcement.beep) {
        player.beep();
        return;
    }
    player.playAll(announcement.sounds);
}

}  // namespace tikotak
