#pragma once

#include <QList>
#include <QString>

namespace tikotak {

struct SoundRequest;

// What an announcement needs of a sound player. Both play calls are
// synchronous: they return when the last sample has been heard. A name or
// path without a usable sound plays the default sound in its place.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // A sound carried in the program, looked up by name without regard to case.
    virtual void playEmbedded(const QString& name) = 0;
    // A sound file by path, relative to the working directory, without extension.
    virtual void playFile(const QString& path) = 0;
    // The sounds of one announcement, in order and synchronously, heard as one
    // phrase: a player that can queues each right behind the one before,
    // without waiting for the device in between. By default it makes one play
    // call after the other.
    virtual void playAll(const QList<SoundRequest>& sounds);
    // A short beep that returns at once.
    virtual void beep() = 0;
    // An announcement is due in a moment: a player that lets its device rest
    // wakes it now, so the first sound is not late.
    virtual void prepare() { }
    // Whether a sound played now would be heard: a player that opens its
    // device on demand tries to open it here.
    virtual bool available() { return true; }

    // The same two sounds started without waiting for them, for a caller
    // that must not block: `playing` then says whether the sound started
    // last is still to be heard. A player that cannot start a sound and
    // return plays it through here, and is never found playing.
    virtual void startEmbedded(const QString& name) { playEmbedded(name); }
    virtual void startFile(const QString& path) { playFile(path); }
    virtual bool playing() { return false; }
    // Whether a sound started now would follow the ones started before it
    // without a pause: a player with a queue says so while the end of what
    // it holds is still on its way to the device.
    virtual bool readyForNext() { return !playing(); }
    // Drops whatever of the started sounds is still to be heard.
    virtual void stop() { }
};

// Plays nothing; stands in where no audio is wanted.
class SilentPlayer final : public SoundPlayer {
public:
    void playEmbedded(const QString&) override { }
    void playFile(const QString&) override { }
    void beep() override { }
    bool available() override { return false; }
};

}  // namespace tikotak
