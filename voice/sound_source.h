#pragma once

#include "voice/wav.h"

#include <QString>

#include <optional>

namespace tikotak {

// A sound carried in the program, by name without regard to case ("h_07"
// finds H_07). Nothing when there is no such sound or it does not decode.
std::optional<PcmSound> loadEmbeddedSound(const QString& name);

// A sound file by path without extension: the bare path, else the path with
// ".wav". Nothing when neither is a readable WAV file the decoder accepts.
std::optional<PcmSound> loadSoundFile(const QString& path);

// The program's own stand-in for a sound it cannot play.
const PcmSound& defaultSound();

// A short beep tone at the given sample rate, mono.
PcmSound beepTone(int rate);

}  // namespace tikotak
