#pragma once

#include <QList>
#include <QString>

// Every Polish text a child reads or hears in the practice windows, in one
// table, so that one test can sweep them all for length, for words a level
// has not taught and for forms that assume the child's gender. A text may
// hold Qt's %1, %2 … for the numbers and times filled in at use.
namespace tikotak::lang {

enum class Text {
    // The exercises: tasks, hints, feedback, praise and the end of a round.
    ExerciseSection = 0,
    TaskReadClock,  // "Która godzina? Wybierz odpowiedź."
    TaskSetClock,  // "Ustaw na zegarze godzinę: %1"
    TaskListen,  // the instruction a child who cannot read yet hears
    TaskListenSilent,  // no sound device: the time written instead
    Praise,  // a right first try
    PraiseSecondTry,  // a right second try
    TryAgain,  // after the first wrong answer
    RightTime,  // "To %1, czyli %2." after the praise
    HintSwappedHands,  // one sentence per mistake kind, before TryAgain
    HintHourOff,
    HintMinuteAsNumber,
    HintToGoAsGone,
    HintClose,
    HintOther,
    HourHandOnNumber,  // why the hour was off, with the right hour's number
    HourHandNotYetAt,
    HourHandPassed,
    CountByFives,  // "Licz piątkami: 5, 10, 15 … %1."
    CountByFivesThenTicks,
    FiftyFiveIsToFive,  // 55 minutes tied to "za pięć"
    MinutesToGo,
    MinutesGone,
    YourClockShows,  // "Twój zegar pokazuje %1, czyli %2."
    YourClockShowsDigits,  // the child's time outside the level: digits only
    RightTimeIs,  // "%1 to %2."
    RightAnswer,  // "Prawidłowa odpowiedź: %1."
    LegendYours,  // under the face: the child's faded hands
    LegendRight,
    RoundEnd,
    StarsTable,
    EndNoStar,  // a kind line for every number of stars
    EndOneStar,
    EndTwoStars,
    EndThreeStars,
    NewRoundLevel,  // the level, the exercise or the form changed mid-round
    NewRoundTask,
    NewRoundForm,
    // Setting the clock: the hints say what to move, one sentence per kind.
    SetHintSwappedHands,
    SetHintHourOff,
    SetHintMinuteAsNumber,
    SetHintToGoAsGone,
    SetHintClose,
    SetHintOther,
    // "wpół do" and "za kwadrans" taken for the time after the named hour.
    HintHalfToAsHalfPast,
    SetHintHalfToAsHalfPast,
    HintQuarterToAsQuarterPast,
    SetHintQuarterToAsQuarterPast,
    HalfToExplained,  // "Wpół do %1 to pół godziny przed %2: krótka wskazówka stoi między %3 a %4."
    HalfToPicked,  // reading: "Wpół do %1 to pół godziny przed %2, a nie po niej."
    QuarterToExplained,  // "Za kwadrans %1 to 15 minut przed %2, a nie po niej."

    // Clock calculations.
    CalculationSection = 1000,
    // What is asked, on its own and with the times of a bare question
    // (%1 the start, %2 the end, %3 the duration after "trwa").
    CalcAskDuration,
    CalcAskEnd,
    CalcAskStart,
    CalcBareDuration,
    CalcBareEnd,
    CalcBareStart,
    // Why the answer is what it is: %1 the start, %2 the time reached first,
    // %3 the span to it, %4 the end, %5 the rest, %6 the whole, %7 the whole
    // in other words ("Od 7:40 do 8:00 to 20 minut, …"); with one span, %2 is the end.
    CalcReasonOne,
    CalcReasonOneAlso,
    CalcReasonTwo,
    CalcReasonTwoAlso,
    // Praise, and a hint for each kind of mistake.
    CalcRight,
    CalcHintToGo,
    CalcHintHourMissed,
    CalcHintHourAdded,
    CalcHintHundred,
    CalcHintQuarter,
    CalcHintNumbers,
    CalcHintStepOff,
    CalcHintWrongWayEnd,
    CalcHintWrongWayStart,
    CalcHintOther,
    // The stories, one text for each kind of question a story asks (%1 the start, %2 the
    // end, %3 the duration after "trwa").
    StoryLessonDuration,
    StoryLessonEnd,
    StoryLessonStart,
    StoryBreakDuration,
    StoryBreakEnd,
    StoryCartoonDuration,
    StoryCartoonEnd,
    StoryCartoonStart,
    StoryCakeDuration,
    StoryCakeEnd,
    StoryCakeStart,
    StoryBusDuration,
    StoryBusEnd,
    StoryBusStart,
    StoryMatchDuration,
    StoryMatchEnd,
    StoryMatchStart,
    StoryWalkDuration,
    StoryWalkEnd,
    StoryWalkStart,
    StoryCinemaDuration,
    StoryCinemaEnd,
    StorySwimmingDuration,
    StorySwimmingEnd,
    StorySoupDuration,
    StorySoupEnd,
    StoryNapDuration,
    StoryNapStart,
    StoryHomeworkDuration,
    StoryHomeworkEnd,
    StoryPartyDuration,
    StoryPartyEnd,
    StoryPartyStart,
    StoryZooDuration,
    StoryZooEnd,
    StoryTrainDuration,
    StoryTrainEnd,
    StoryTrainStart,
    StoryPlaygroundDuration,
    StoryPlaygroundEnd,
    StoryBoardGameDuration,
    StoryBoardGameEnd,
    StoryTeethDuration,
    StoryTeethEnd,
    StoryEggDuration,
    StoryEggEnd,
    StoryReadingDuration,
    StoryReadingEnd,
    StorySchoolWayDuration,
    StorySchoolWayEnd,
    StorySchoolWayStart,
    StoryShowDuration,
    StoryShowEnd,
    StoryTrainingDuration,
    StoryTrainingEnd,
    StoryTrainingStart,

    // The 24-hour clock and the times of day.
    DaySection = 2000,
    DayTaskSetClock,  // "Ustaw na zegarze godzinę: %1. Wybierz też porę dnia."
    DayTaskListen,
    DayTaskListenSilent,
    ElectronicSetFace,  // "Zegar elektroniczny": set the face to the display
    ElectronicPickDisplay,  // … or pick the display for the face
    ElectronicLabel,  // above the display
    DayPickButton,  // a setting task answered without a time of day
    HintHalfOfDay,  // the dial right, the half of the day wrong
    DayButtonMorning,  // the picture buttons of the times of day
    DayButtonForenoon,
    DayButtonNoon,
    DayButtonAfternoon,
    DayButtonEvening,
    DayButtonNight,
    DayNounMidnight,  // "19:50 to wieczór": the time of day as a noun
    DayNounNight,
    DayNounMorning,
    DayNounForenoon,
    DayNounNoon,
    DayNounAfternoon,
    DayNounEvening,
    DayHalfBeforeNoon,  // "%1 to %2, więc krótka wskazówka przy %3."
    DayHalfAfterNoon,  // "%1 to %2: %3 − 12 = %4, więc krótka wskazówka przy %4."
    DayHalfMidnightHour,  // 0:00–0:59, the short hand at 12
    DayRightIs,  // "Jest %1.": the right time after the explanation
    SetHintHalfOfDay,  // the dial set right, the wrong time-of-day button
    DayPictureShows,  // "Obrazek pokazuje %1, więc to %2, a nie %3."
    DaySetWrongHalf,  // "%1 to %2, a nie %3."
};

// The text for a key; empty for a section marker.
QString text(Text key);

// Every key that has a text, for the sweep.
QList<Text> allTexts();

}  // namespace tikotak::lang
