#include "lang/texts.h"

#include <utility>
#include <vector>

namespace tikotak::lang {

namespace {

// One row a text.
const std::vector<std::pair<Text, const char*>> table = {
    // The exercises.
    {Text::TaskReadClock, "Która godzina? Wybierz odpowiedź."},
    {Text::TaskSetClock, "Ustaw zegar na: %1"},
    {Text::TaskListen, "Ustaw zegar tak, jak usłyszysz."},
    {Text::TaskListenSilent, "Nie słychać głosu. Ustaw zegar na: %1"},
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

    // Clock calculations.

    // The 24-hour clock and the times of day.

};

}  // namespace

QString text(Text key)
{
    for (const auto& [k, t] : table)
        if (k == key)
            return QString::fromUtf8(t);
    return {};
}

QList<Text> allTexts()
{
    QList<Text> keys;
    for (const auto& row : table)
        keys << row.first;
    return keys;
}

}  // namespace tikotak::lang
