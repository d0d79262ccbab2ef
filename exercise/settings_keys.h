#pragma once

// Every key of the settings file, named here and nowhere else. Each window
// has a group of its own, named as the window is (its object name), and the
// keys are the same words in every group. Where earlier versions kept a
// value under another name, that name is given too: it is read while the
// key itself is missing, and dropped when the key is written.
namespace tikotak::settings_keys {

struct Key {
    const char* name;
    const char* earlier = nullptr;
};

// The main window.
inline constexpr Key mainZoom{"FOperacje/zoom"};
inline constexpr Key mainFullScreen{"FOperacje/fullScreen"};
inline constexpr Key mainMinuteMarks{"FOperacje/minuteMarks"};
inline constexpr Key mainClock24{"FOperacje/clock24", "FOperacje/dayClock"};
inline constexpr Key mainRomanNumerals{"FOperacje/romanNumerals"};
// The chosen voice pack's folder name; empty or missing: the built-in voice.
inline constexpr Key mainVoice{"FOperacje/voice"};

// The exercise window; %1 is the level.
inline constexpr Key exerciseZoom{"FCwiczenia/zoom"};
inline constexpr Key exerciseFullScreen{"FCwiczenia/fullScreen"};
inline constexpr Key exerciseClock24{"FCwiczenia/clock24", "Cwiczenia/24godziny"};
inline constexpr Key exerciseRomanNumerals{"FCwiczenia/romanNumerals"};
inline constexpr Key exerciseMinuteFigures{"FCwiczenia/minuteFigures%1", "Cwiczenia/minutyNaTarczy%1"};
// "Czytaj mi": everything the window shows said aloud.
inline constexpr Key exerciseReadAloud{"FCwiczenia/readAloud"};

// The clock calculations window.
inline constexpr Key calculationZoom{"FObliczenia/zoom"};
inline constexpr Key calculationFullScreen{"FObliczenia/fullScreen"};
inline constexpr Key calculationReadAloud{"FObliczenia/readAloud"};
inline constexpr Key calculationRomanNumerals{"FObliczenia/romanNumerals"};

// The school's server, in a file of its own (szkola.ini) beside the
// program's: the libpq connection string and this computer's class.
inline constexpr Key schoolConnection{"szkola/polaczenie"};
inline constexpr Key schoolClass{"szkola/klasa"};

// The best stars that versions before the progress store kept here, per
// exercise (%1: ktora_godzina, ustaw_zegar, posluchaj_i_ustaw,
// zegar_elektroniczny) and level (%2), and the calculations' per level (%1).
// Read once, to bring them into the store; never written.
inline constexpr Key earlierExerciseStars{"postepy/%1_poziom_%2"};
inline constexpr Key earlierCalculationStars{"Obliczenia/gwiazdki%1"};

}  // namespace tikotak::settings_keys
