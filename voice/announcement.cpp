#include "voice/announcement.h"

#include "voice/player.h"

namespace tikotak {

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

SoundRequest embedded(const QString& name)
{
    return {SoundRequest::Source::Embedded, name};
}

SoundRequest folderFile(const QString& name)
{
    return {SoundRequest::Source::File, QLatin1String(soundFolder) + QLatin1Char('/') + name};
}

void addDigital(QList<SoundRequest>& sounds, int hour, int minute)
{
    sounds << embedded(QStringLiteral("h_") + twoDigits(hour)) << embedded(QStringLiteral("m_") + twoDigits(minute));
}

void addColloquial(QList<SoundRequest>& sounds, int hour, int minute)
{
    const int comingHour = hour == 12 ? 1 : hour + 1;
    if (minute == 0) {
        sounds << folderFile(QStringLiteral("h_") + twoDigits(hour));
    } else if (minute == 30) {
        sounds << folderFile(twoDigits(hour) + QStringLiteral("-30"));
    } else if (minute < 30) {
        sounds << folderFile(QStringLiteral("m_") + twoDigits(minute))
               << folderFile(QStringLiteral("po-") + twoDigits(hour));
    } else {
        sounds << folderFile(QStringLiteral("za-") + twoDigits(60 - minute))
               << folderFile(QStringLiteral("h_") + twoDigits(comingHour));
    }
}

}  // namespace

Announcement buildAnnouncement(int hour, int minute, bool animationOn, bool digitalSelected,
                               bool colloquialSelected)
{
    Announcement a;
    if (animationOn || minute % 5 != 0) {
        a.beep = true;
        return a;
    }
    if (digitalSelected)
        addDigital(a.sounds, hour, minute);
    if (colloquialSelected)
        addColloquial(a.sounds, hour, minute);
    return a;
}

void playAnnouncement(const Announcement& announcement, SoundPlayer& player)
{
    if (announcement.beep) {
        player.beep();
        return;
    }
    for (const SoundRequest& sound : announcement.sounds) {
        if (sound.source == SoundRequest::Source::Embedded)
            player.playEmbedded(sound.name);
        else
            player.playFile(sound.name);
    }
}

}  // namespace tikotak
