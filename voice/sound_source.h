#pragma once

#include "voice/wav.h"

#include <QString>

#include <optional>

namespace tikotak {

// A sound carried in the program, by name without regard to case ("h_07"
// finds H_07). Nothing when there is no such sound or it does not decode.
std::optional<PcmSound> loadEmbeddedSound(const QString& name);

// The recordings' folder installed with the program (share/tikotak/Zasoby
// beside the program's bin/); empty without a running application.
QString installedSoundFolder();

// The folder the colloquial recordings are read from: the sound folder in the
// working directory when it is there, else the installed one; empty when
// neither is a folder.
QString findSoundFolder(const QString& installed = installedSoundFolder());

// A sound file by path without extension: the bare path, else the path with
// ".wav", else the same two names in another letter case, since people name
// their own recordings as they like ("H_07.WAV"). A relative path into the
// sound folder is read from findSoundFolder(). Nothing when no such file is a
// WAV file the decoder accepts. Whatever is found under the name but gives no
// sound (empty, no samples, over the limits, not a regular file: a FIFO, a
// device, a folder named like a recording) is reported once, by file name, on
// the diagnostic log; the file is opened without waiting and checked as opened.
std::optional<PcmSound> loadSoundFile(const QString& path);

// The folder of the chosen voice pack (see voice/pack.h), looked in first by
// both loaders above: a sound carried in the program as NAME.wav there, a
// file of the sound folder as Zasoby/NAME.wav. What the pack lacks, or holds
// unusable, comes from the built-in voice. A pack's recording is played
// cleaned as the built-in ones are (voice/take.h), so a take with long quiet
// ends does not widen the gaps of a reading. Empty: the built-in voice only.
void setVoicePack(const QString& folder);
QString voicePack();

// The program's own stand-in for a sound it cannot play.
const PcmSound& defaultSound();

// A short beep tone at the given sample rate, mono.
PcmSound beepTone(int rate);

}  // namespace tikotak
