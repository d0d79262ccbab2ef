/*
 * Pairs text keys with Polish sentences and labels, and gives them out in two ways: the words for
 * one key, or the list of keys that have a row. Both functions read the same file-local constant
 * vector, so a new row reaches the lookup and the list at once. The words are stored as UTF-8
 * bytes and become a QString only at lookup, with markers such as %1 still in them. The vector is
 * filled during static initialisation, so neither function may be called from another file's
 * static initialiser, which could run first.
 */
#include "lang/texts.h"

#include <utility>
#include <vector>

namespace tikotak::lang {

namespace {

// One row a text.
const std::vector<std::pair<Text, const char*>> table = {
    // The exercises.
    {Text::TaskReadClock, "Która godzina? Wybierz odpowiedź."},
    {Text::TaskSetClock, "Ustaw na zegarze godzinę: %1"},
    {Text::TaskListen, "Ustaw zegar tak, jak usłyszysz."},
    {Text::TaskListenSilent, "Nie słychać głosu. Ustaw na zegarze godzinę: %1"},
    {Text::Praise, "Brawo!"},
    {Text::PraiseSecondTry, "Udało się!"},
    {Text::TryAgain, "Spróbuj jeszcze raz."},
    {Text::RightTime, "To %1, czyli %2."},
    {Text::HintSwappedHands, "Krótka wskazówka pokazuje godzinę, a długa minuty."},
    {Text::HintHourOff, "Krótka wskazówka pokazuje godzinę: popatrz, gdzie stoi."},
    {Text::HintMinuteAsNumber, "Każda liczba na tarczy to 5 minut."},
    {Text::HintToGoAsGone, "Popatrz, po której stronie tarczy jest długa wskazówka."},
    {Text::HintClose, "Już blisko: popatrz dokładnie na długą wskazówkę."},
    {Text::HintOther, "Najpierw popatrz na krótką wskazówkę, potem na długą."},
    {Text::HourHandOnNumber, "Krótka wskazówka stoi na liczbie %1."},
    {Text::HourHandNotYetAt, "Krótka wskazówka jeszcze nie doszła do liczby %1."},
    {Text::HourHandPassed, "Krótka wskazówka minęła już liczbę %1."},
    {Text::CountByFives, "Licz piątkami: 5, 10, 15 … %1."},
    {Text::CountByFivesThenTicks, "Licz piątkami do %1, potem kreski: razem %2."},
    {Text::FiftyFiveIsToFive, "Licz piątkami: 5, 10, 15 … 55 minut, czyli za pięć."},
    {Text::MinutesToGo, "Długa wskazówka po lewej mówi, ile minut zostało."},
    {Text::MinutesGone, "Długa wskazówka po prawej mówi, ile minut minęło."},
    {Text::YourClockShows, "Twój zegar pokazuje %1, czyli %2."},
    {Text::YourClockShowsDigits, "Twój zegar pokazuje %1."},
    {Text::RightTimeIs, "%1 to %2."},
    {Text::RightAnswer, "Prawidłowa odpowiedź: %1."},
    {Text::LegendYours, "twój zegar"},
    {Text::LegendRight, "dobrze"},
    {Text::RoundEnd, "Koniec rundy."},
    {Text::StarsTable, "★★★ 18–20 punktów, ★★ 14–17, ★ 10–13"},
    {Text::EndNoStar, "Tym razem bez gwiazdki – spróbuj jeszcze raz!"},
    {Text::EndOneStar, "Jest gwiazdka! Następnym razem może będą dwie."},
    {Text::EndTwoStars, "Dwie gwiazdki! Tak trzymaj!"},
    {Text::EndThreeStars, "Wspaniale! Trzy gwiazdki!"},
    {Text::NewRoundLevel, "Nowy poziom, więc zaczynamy nową rundę."},
    {Text::NewRoundTask, "Nowe ćwiczenie, więc zaczynamy nową rundę."},
    {Text::NewRoundForm, "Nowy zapis, więc zaczynamy nową rundę."},
    {Text::SetHintSwappedHands, "Krótką wskazówkę ustaw na godzinę, a długą na minuty."},
    {Text::SetHintHourOff, "Przesuń krótką wskazówkę: to ona pokazuje godzinę."},
    {Text::SetHintMinuteAsNumber, "Przesuń długą wskazówkę: każda liczba na tarczy to 5 minut."},
    {Text::SetHintToGoAsGone, "Przesuń długą wskazówkę na drugą stronę tarczy."},
    {Text::SetHintClose, "Już blisko: przesuń jeszcze trochę długą wskazówkę."},
    {Text::SetHintOther, "Najpierw ustaw krótką wskazówkę, potem długą."},
    {Text::HintHalfToAsHalfPast, "Wpół do to pół godziny przed pełną godziną."},
    {Text::SetHintHalfToAsHalfPast, "Przesuń krótką wskazówkę o jedną liczbę do tyłu: wpół do to przed pełną godziną."},
    {Text::HintQuarterToAsQuarterPast, "Za kwadrans to 15 minut przed pełną godziną."},
    {Text::SetHintQuarterToAsQuarterPast, "Przesuń długą wskazówkę na 9: za kwadrans to 15 minut przed pełną godziną."},
    {Text::HalfToExplained, "Wpół do %1 to pół godziny przed %2: krótka wskazówka stoi między %3 a %4."},
    {Text::HalfToPicked, "Wpół do %1 to pół godziny przed %2, a nie po niej."},
    {Text::QuarterToExplained, "Za kwadrans %1 to 15 minut przed %2, a nie po niej."},

    // Clock calculations.
    {Text::CalcAskDuration, "Ile czasu minęło?"},
    {Text::CalcAskEnd, "O której się skończy?"},
    {Text::CalcAskStart, "O której się zaczęło?"},
    {Text::CalcBareDuration, "Ile czasu minęło od %1 do %2?"},
    {Text::CalcBareEnd, "Zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::CalcBareStart, "Skończyło się o %2 i trwało %3. O której się zaczęło?"},
    {Text::CalcReasonOne, "Od %1 do %2 to %3."},
    {Text::CalcReasonOneAlso, "Od %1 do %2 to %3, czyli %4."},
    {Text::CalcReasonTwo, "Od %1 do %2 to %3, od %2 do %4 jeszcze %5: razem %6."},
    {Text::CalcReasonTwoAlso, "Od %1 do %2 to %3, od %2 do %4 jeszcze %5: razem %6, czyli %7."},
    {Text::CalcRight, "Udało się!"},
    {Text::CalcHintToGo, "To czas, który został, a nie ten, który minął."},
    {Text::CalcHintHourMissed, "Brakuje jednej pełnej godziny."},
    {Text::CalcHintHourAdded, "Jedna godzina jest tu za dużo."},
    {Text::CalcHintHundred, "Godzina ma 60 minut, a nie 100."},
    {Text::CalcHintQuarter, "Kwadrans to 15 minut, a nie godzina."},
    {Text::CalcHintNumbers, "Od liczby do liczby na tarczy jest 5 minut."},
    {Text::CalcHintStepOff, "Prawie, policz jeszcze raz."},
    {Text::CalcHintWrongWayEnd, "Koniec jest później – licz do przodu."},
    {Text::CalcHintWrongWayStart, "Początek jest wcześniej – licz do tyłu."},
    {Text::CalcHintOther, "Spróbuj jeszcze raz."},
    {Text::StoryLessonDuration, "Lekcja zaczyna się o %1, a kończy o %2. Ile trwa lekcja?"},
    {Text::StoryLessonEnd, "Lekcja zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StoryLessonStart, "Lekcja kończy się o %2. Trwa %3. O której się zaczyna?"},
    {Text::StoryBreakDuration, "Przerwa zaczyna się o %1, a kończy o %2. Ile trwa przerwa?"},
    {Text::StoryBreakEnd, "Przerwa zaczyna się o %1 i trwa %3. O której zadzwoni dzwonek?"},
    {Text::StoryCartoonDuration, "Bajka w telewizji zaczyna się o %1 i kończy o %2. Ile trwa bajka?"},
    {Text::StoryCartoonEnd, "Bajka zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StoryCartoonStart, "Bajka skończyła się o %2. Trwała %3. O której się zaczęła?"},
    {Text::StoryCakeDuration, "Ciasto piekło się od %1 do %2. Ile czasu się piekło?"},
    {Text::StoryCakeEnd, "Babcia wkłada ciasto do piekarnika o %1. Ciasto piecze się %3. O której będzie gotowe?"},
    {Text::StoryCakeStart, "Ciasto było gotowe o %2. Piekło się %3. O której babcia włożyła je do piekarnika?"},
    {Text::StoryBusDuration, "Autobus odjeżdża o %1, a dojeżdża na miejsce o %2. Ile trwa jazda?"},
    {Text::StoryBusEnd, "Autobus odjeżdża o %1. Jazda trwa %3. O której autobus dojedzie?"},
    {Text::StoryBusStart, "Autobus dojechał o %2. Jechał %3. O której odjechał?"},
    {Text::StoryMatchDuration, "Mecz piłki nożnej zaczął się o %1 i skończył o %2. Ile trwał mecz?"},
    {Text::StoryMatchEnd, "Mecz piłki nożnej zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StoryMatchStart, "Mecz skończył się o %2. Trwał %3. O której się zaczął?"},
    {Text::StoryWalkDuration, "Ola wyszła na spacer o %1 i wróciła o %2. Ile trwał spacer?"},
    {Text::StoryWalkEnd, "Ola wychodzi na spacer o %1. Spacer trwa %3. O której Ola wróci?"},
    {Text::StoryWalkStart, "Ola wróciła ze spaceru o %2. Spacer trwał %3. O której wyszła?"},
    {Text::StoryCinemaDuration, "Film w kinie zaczyna się o %1 i kończy o %2. Ile trwa film?"},
    {Text::StoryCinemaEnd, "Film w kinie zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StorySwimmingDuration, "Kuba pływa na basenie od %1 do %2. Ile czasu pływa?"},
    {Text::StorySwimmingEnd, "Zajęcia na basenie zaczynają się o %1 i trwają %3. O której się kończą?"},
    {Text::StorySoupDuration, "Tata gotuje zupę od %1 do %2. Ile czasu gotuje się zupa?"},
    {Text::StorySoupEnd, "Tata stawia zupę na kuchence o %1. Zupa gotuje się %3. O której będzie gotowa?"},
    {Text::StoryNapDuration, "Braciszek Kuby zasnął po obiedzie o %1, a obudził się o %2. Ile czasu spał?"},
    {Text::StoryNapStart, "Braciszek Kuby obudził się o %2. Spał %3. O której zasnął?"},
    {Text::StoryHomeworkDuration, "Zosia odrabia lekcje od %1 do %2. Ile czasu jej to zajmuje?"},
    {Text::StoryHomeworkEnd, "Zosia siada do lekcji o %1. Pracuje %3. O której skończy?"},
    {Text::StoryPartyDuration, "Przyjęcie urodzinowe Ani trwa od %1 do %2. Ile czasu trwa przyjęcie?"},
    {Text::StoryPartyEnd, "Przyjęcie urodzinowe zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StoryPartyStart, "Przyjęcie skończyło się o %2. Trwało %3. O której się zaczęło?"},
    {Text::StoryZooDuration, "Klasa wyjechała na wycieczkę do zoo o %1 i wróciła o %2. Ile trwała wycieczka?"},
    {Text::StoryZooEnd, "Wycieczka do zoo zaczyna się o %1 i trwa %3. O której klasa wróci?"},
    {Text::StoryTrainDuration, "Pociąg do babci odjeżdża o %1, a przyjeżdża o %2. Ile trwa podróż?"},
    {Text::StoryTrainEnd, "Pociąg odjeżdża o %1. Jazda trwa %3. O której pociąg przyjedzie?"},
    {Text::StoryTrainStart, "Pociąg przyjechał do babci o %2. Jechał %3. O której odjechał?"},
    {Text::StoryPlaygroundDuration, "Franek bawi się na placu zabaw od %1 do %2. Ile czasu się bawi?"},
    {Text::StoryPlaygroundEnd, "Franek idzie na plac zabaw o %1. Bawi się %3. O której skończy zabawę?"},
    {Text::StoryBoardGameDuration, "Rodzina gra w grę planszową od %1 do %2. Ile trwa gra?"},
    {Text::StoryBoardGameEnd, "Gra planszowa zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StoryTeethDuration, "Staś myje zęby od %1 do %2. Ile czasu myje zęby?"},
    {Text::StoryTeethEnd, "Staś zaczyna myć zęby o %1. Myje je %3. O której kończy?"},
    {Text::StoryEggDuration, "Jajka gotowały się od %1 do %2. Ile czasu się gotowały?"},
    {Text::StoryEggEnd, "Mama wkłada jajka do wrzątku o %1. Gotują się %3. O której trzeba je wyjąć?"},
    {Text::StoryReadingDuration, "Tata czyta Kasi książkę od %1 do %2. Ile czasu czyta?"},
    {Text::StoryReadingEnd, "Tata zaczyna czytać Kasi o %1. Czyta %3. O której skończy?"},
    {Text::StorySchoolWayDuration, "Antek wychodzi z domu o %1, a do szkoły dochodzi o %2. Ile czasu idzie?"},
    {Text::StorySchoolWayEnd, "Antek wychodzi do szkoły o %1. Droga zajmuje mu %3. O której będzie w szkole?"},
    {Text::StorySchoolWayStart, "Antek doszedł do szkoły o %2. Szedł %3. O której wyszedł z domu?"},
    {Text::StoryShowDuration, "Przedstawienie w szkole trwa od %1 do %2. Ile trwa przedstawienie?"},
    {Text::StoryShowEnd, "Przedstawienie zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StoryTrainingDuration, "Trening piłki nożnej trwa od %1 do %2. Ile trwa trening?"},
    {Text::StoryTrainingEnd, "Trening zaczyna się o %1 i trwa %3. O której się skończy?"},
    {Text::StoryTrainingStart, "Trening skończył się o %2. Trwał %3. O której się zaczął?"},

    // The 24-hour clock and the times of day.
    {Text::DayTaskSetClock, "Ustaw na zegarze godzinę: %1. Wybierz też porę dnia."},
    {Text::DayTaskListen, "Ustaw zegar tak, jak usłyszysz, i wybierz porę dnia."},
    {Text::DayTaskListenSilent, "Nie słychać głosu. Ustaw na zegarze godzinę i porę dnia: %1"},
    {Text::ElectronicSetFace, "Ustaw zegar tak, jak pokazuje zegar elektroniczny."},
    {Text::ElectronicPickDisplay, "Który zegar elektroniczny pokazuje tę godzinę?"},
    {Text::ElectronicLabel, "zegar elektroniczny"},
    {Text::DayPickButton, "Wybierz jeszcze porę dnia."},
    {Text::HintHalfOfDay, "Godzina się zgadza, ale popatrz na porę dnia."},
    {Text::DayButtonMorning, "rano"},
    {Text::DayButtonForenoon, "przed południem"},
    {Text::DayButtonNoon, "w południe"},
    {Text::DayButtonAfternoon, "po południu"},
    {Text::DayButtonEvening, "wieczorem"},
    {Text::DayButtonNight, "w nocy"},
    {Text::DayNounMidnight, "północ"},
    {Text::DayNounNight, "noc"},
    {Text::DayNounMorning, "rano"},
    {Text::DayNounForenoon, "przedpołudnie"},
    {Text::DayNounNoon, "południe"},
    {Text::DayNounAfternoon, "popołudnie"},
    {Text::DayNounEvening, "wieczór"},
    {Text::DayHalfBeforeNoon, "%1 to %2, więc krótka wskazówka przy %3."},
    {Text::DayHalfAfterNoon, "%1 to %2: %3 − 12 = %4, więc krótka wskazówka przy %4."},
    {Text::DayHalfMidnightHour, "%1 to %2, a godzina 0 to na tarczy 12."},
    {Text::DayRightIs, "Jest %1."},
    {Text::SetHintHalfOfDay, "Wskazówki stoją dobrze, ale wybierz inną porę dnia."},
    {Text::DayPictureShows, "Obrazek pokazuje %1, więc to %2, a nie %3."},
    {Text::DaySetWrongHalf, "%1 to %2, a nie %3."},

};

}  // namespace

// The result is a template: the caller fills the markers. QString::arg replaces the lowest marker
// still present, not the one matching the argument's position, and some rows skip a number.
// CalcBareEnd has %1 and %3 but no %2, so it takes the start and then the duration; passing the
// end in between would put the end after "trwa". A marker that occurs twice is filled by one
// argument: in DayHalfAfterNoon, 19 for %3 and 7 for %4 give "19 − 12 = 7", and the same 7 appears
// again after "przy".
QString text(Text key)
{
    // Rows are matched by key, not by position, so reordering the table or renumbering the enum
    // leaves each key with its words. Text::Praise, for example, fails against the four task rows
    // before it and matches the fifth, giving "Brawo!". The first match wins, so a second row for
    // the same key would never be returned here. The bytes must be decoded as UTF-8, because the
    // Polish letters take more than one byte each: "północ" is 8 bytes but 6 characters, and a
    // one-byte decoding would turn "ó" and "ł" into two wrong characters apiece. This file
    // therefore has to stay in UTF-8.
    for (const auto& [k, t] : table)
        if (k == key)
            return QString::fromUtf8(t);
    // Reached after the whole table was searched without a match. The section markers (0, 1000 and
    // 2000) end here because they have no row; they only set where the numbering of the keys after
    // them starts, so CalcAskDuration is 1001. A key added to the enum without a row also ends
    // here: it compiles, and the only sign is a null QString, for which isEmpty() is true. Add the
    // row together with the key. Calling arg() on this result fills nothing in, as there is no
    // marker to replace.
    return {};
}

// The list is taken from the rows rather than from the enum's range of values, which has large
// gaps between the sections and holds markers without words. Each key returned here therefore
// finds a row when passed to text(). A check over these keys sees the templates, not the finished
// sentences, so a length limit has to leave room for what the markers become: "Jest %1." is 8
// characters, but with 19:50 filled in it is 11.
QList<Text> allTexts()
{
    // Keys come out in table order, from TaskReadClock to DaySetWrongHalf, and nothing is
    // filtered, so a key with two rows would be listed twice. Different keys may share the same
    // words: PraiseSecondTry and CalcRight are both "Udało się!", and DayButtonMorning and
    // DayNounMorning are both "rano". Code that goes from words back to a key can't assume a
    // single answer.
    QList<Text> keys;
    for (const auto& row : table)
        keys << row.first;
    // The list is built anew on each call and belongs to the caller, so sorting or trimming it
    // changes neither the table nor the result of a later call. A caller that needs it repeatedly
    // can keep its copy, since the table does not change while the program runs.
    return keys;
}

}  // namespace tikotak::lang
