#pragma once

#include "lang/readings.h"

#include <QString>

#include <array>

// The forms a time is written or spoken in, shared by the exercises and the
// worksheets.
namespace tikotak::lang {

// "cyframi" (7:50), "słownie – jak zegar elektroniczny" (siódma pięćdziesiąt),
// "słownie – potocznie" (za dziesięć ósma).
enum class Form { Digits, Digital, Colloquial };
inline constexpr std::array<Form, 3> allForms{Form::Digits, Form::Digital, Form::Colloquial};

// The form's name as the windows show it.
QString formLabel(Form form);

// A time as the form writes it: digits, or the words of the form's convention.
QString writtenTime(int hour, int minute, Form form);

// The convention that speaks a time in the form; digits are read as the
// digital clock says them.
Convention spokenConvention(Form form);

// The convention a practice task (an exercise or a worksheet) writes and
// speaks a time in: as spokenConvention, except that a colloquial task says
// :31–:34 in the digital form, because nobody says "za dwadzieścia dziewięć
// pierwsza". The main window's readings do not go through here.
Convention exerciseConvention(int minute, Form form);
// A time as a practice task writes it (digits, or the words of
// exerciseConvention).
QString exerciseWrittenTime(int hour, int minute, Form form);
// The recordings that say it.
QList<Recording> exerciseRecordings(int hour, int minute, Form form);
// The words that tell what a time's digits say, after "czyli" ("To 10:00,
// czyli dziesiąta."): as exerciseWrittenTime in words, but a full hour as the
// hour alone, since "zero zero" is what a display says, not what a child does.
QString meaningOfDigits(int hour, int minute, Form form);

}  // namespace tikotak::lang
