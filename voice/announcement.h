#pragma once

#include "clock/clock_rules.h"
#include "lang/readings.h"

#include <QList>
#include <QString>

namespace tikotak {

class SoundPlayer;

// One sound of an announcement: a sound carried in the program, looked up by
// name, or a file of the sound folder, given by its relative path. An
// optional file that cannot be read is left out of what is said (see
// sayableSounds) instead of the default sound playing in mid-sentence.
struct SoundRequest {
    enum class Source { Embedded, File };
    Source source = Source::Embedded;
    QString name;  // "h_07" for an embedded sound, "Zasoby/za-10" for a file
    bool optional = false;

    bool operator==(const SoundRequest&) const = default;
};

// What the speech timer's tick does: a beep, or the sounds in order.
struct Announcement {
    bool beep = false;
    QList<SoundRequest> sounds;

    bool operator==(const Announcement&) const = default;
};

// The folder of the colloquial recordings, relative to the working directory.
inline constexpr char soundFolder[] = "Zasoby";

// The sounds that say a reading's recordings, in order: the one way from a
// reading to what the player is asked for.
QList<SoundRequest> soundRequests(const QList<lang::Recording>& recordings);

// The sounds as they are to be said: an optional sound that cannot be read
// (a user's own sound folder made without the times of day) is left out,
// with one warning per missing file for the program's run, so a clock that
// speaks every five minutes does not fill the log. The speech queue and
// playAnnouncement say only these.
QList<SoundRequest> sayableSounds(const QList<SoundRequest>& sounds);

// The announcement of a time: with the 12-hour clock the readings of its dial
// time, with the 24-hour clock those of the time of day. A running animation gives a
// beep, and so does a minute off the five-minute marks unless `everyMinute`
// asks for those to be spoken too. The digital reading ("7:50") and the
// colloquial one ("Za 10 Ósma") are each added when their button is selected;
// the buttons exclude each other, so one of them speaks.
Announcement buildAnnouncement(TimeOfDay time, bool dayClock, bool animationOn, bool digitalSelected,
                               bool colloquialSelected, bool everyMinute = false);

// Plays an announcement on the player, one sound after the other.
void playAnnouncement(const Announcement& announcement, SoundPlayer& player);

}  // namespace tikotak
