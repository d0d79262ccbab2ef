/*
 * Turns a time of day into what the player is asked to do: a beep, or a list of embedded sounds
 * and sound files. buildAnnouncement() decides and lists without looking for the sounds;
 * playAnnouncement() leaves out missing optional ones just before playing.
 */
#include "voice/announcement.h"

#include "lang/day.h"
#include "lang/readings.h"
#include "voice/player.h"
#include "voice/sound_source.h"

#include <QMutex>
#include <QSet>

namespace tikotak {

namespace {

// A recording of a reading as the player asks for it: embedded by name, a
// folder file by its path without extension.
SoundRequest request(const lang::Recording& r)
{
    if (r.set == lang::Recording::Set::Embedded)
        return {SoundRequest::Source::Embedded, r.name, r.optional};
    return {SoundRequest::Source::File, QLatin1String(soundFolder) + QLatin1Char('/') + r.name, r.optional};
}

bool readable(const SoundRequest& s)
{
    return s.source == SoundRequest::Source::Embedded ? loadEmbeddedSound(s.name).has_value()
                                                      : loadSoundFile(s.name).has_value();
}

// Warns about a missing optional sound the first time only.
void warnMissingOnce(const QString& name)
{
    // The set is shared by all callers for the life of the program, so the lock covers both the
    // lookup and the insertion.
    static QMutex mutex;
    static QSet<QString> warned;
    QMutexLocker lock(&mutex);
    if (warned.contains(name))
        return;
    warned.insert(name);
    qWarning("Tikotak: nagrania %s nie ma w katalogu dźwięków; godzina zostanie powiedziana bez niego",
             qPrintable(name));
}

}  // namespace

QList<SoundRequest> soundRequests(const QList<lang::Recording>& recordings)
{
    QList<SoundRequest> sounds;
    for (const lang::Recording& r : recordings)
        sounds << request(r);
    return sounds;
}

QList<SoundRequest> sayableSounds(const QList<SoundRequest>& sounds)
{
    QList<SoundRequest> out;
    for (const SoundRequest& s : sounds) {
        // Only optional sounds are tried by loading them; a required one is passed on unchecked,
        // even if it cannot be read.
        if (s.optional && !readable(s)) {
            warnMissingOnce(s.name);
            continue;
        }
        out << s;
    }
    return out;
}

Announcement buildAnnouncement(TimeOfDay time, bool dayClock, bool animationOn, bool digitalSelected,
                               bool colloquialSelected, bool everyMinute)
{
    Announcement a;
    // 7:52 gives a beep unless everyMinute is set, and 7:50 is spoken either way; a running
    // animation beeps at any time.
    if (animationOn || (time.minute % 5 != 0 && !everyMinute)) {
        a.beep = true;
        return a;
    }
    // With both readings selected the digital one comes first; with neither the list stays empty
    // and there is no beep.
    if (digitalSelected)
        a.sounds << soundRequests(lang::digitalRecordings(time, dayClock));
    if (colloquialSelected)
        a.sounds << soundRequests(lang::colloquialRecordings(time, dayClock));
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
    player.playAll(sayableSounds(announcement.sounds));
}

}  // namespace tikotak
