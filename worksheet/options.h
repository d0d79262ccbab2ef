#pragma once

#include "lang/form.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What a worksheet holds and how the command line asks for one.
namespace tikotak::worksheet {

// "Narysuj wskazówki": faces without hands, the time written under each;
// "Napisz, która godzina": faces with hands, an empty line under each;
// "Zegar elektroniczny": an electronic clock's box beside each face, every
// other face without hands and its box filled in (draw the hands), the others
// with hands and an empty box (write the electronic time);
// "Obliczenia zegarowe": clock calculations, two faces to a task (see
// sheetCalculations).
enum class Task { Draw, Read, Match, Elapsed };
inline constexpr Task allSheetTasks[] = {Task::Draw, Task::Read, Task::Match, Task::Elapsed};

// How the times are written: "7:50", "siódma pięćdziesiąt", "za dziesięć ósma".
using lang::Form;

inline constexpr int maxPages = 20;
inline constexpr int allowedPerPage[] = {4, 6, 9, 12};
// Sheet numbers are the generator's seed; kept to nine digits so that every
// number fits the dialog's field and reads well in the footer.
inline constexpr std::uint32_t maxSeed = 999'999'999;

struct Options {
    Task task = Task::Read;
    int level = 1;
    // With `level` a range of levels, "od 2 do 4": the faces take the levels
    // in turn. 0, or `level` itself, for one level.
    int levelTo = 0;
    Form form = Form::Digits;
    int perPage = 6;
    int pages = 1;
    bool answers = false;
    std::uint32_t seed = 1;
    bool mono = false;  // black and white: no colour on the page
    bool clock24 = false;  // times of the whole day, written in 24-hour form
    bool roman = false;  // the faces with Roman numerals, I–XII
    friend bool operator==(const Options&, const Options&) = default;
};

// The levels of a sheet, the lowest first: one, or every level of the range.
std::vector<int> sheetLevels(const Options& options);
// "2" or "2-4", as --level takes it.
QString levelArgument(const Options& options);

// Names as the command line spells them and as the dialog shows them.
QString taskArgument(Task task);
QString formArgument(Form form);
QString taskTitle(Task task);  // "Narysuj wskazówki", "Która godzina?", "Ile czasu minęło?"
QString taskLabel(Task task);  // "Napisz, która godzina", "Zegar elektroniczny", "Obliczenia zegarowe"

// What the command line asked for.
struct Request {
    enum class Kind {
        Window,  // no worksheet option: the program opens its window
        Help,  // --help or -h
        Worksheet,  // --worksheet FILE with valid options
        Error,  // a bad option or value; `error` names it in one line
    };
    Kind kind = Kind::Window;
    // With Kind::Window only `roman` counts, and only when `numeralsGiven`.
    Options options;
    bool numeralsGiven = false;
    bool seedGiven = false;  // without --seed the caller draws a number
    QString file;
    QString error;
};

// Reads the arguments after the program's name (through cli::read). Qt's own
// options (-platform and the like) are left to the window unless a worksheet
// was asked for, where they are an error, as is any mistake cli::read finds.
Request parseArguments(const QStringList& arguments);

// The lines that --help prints.
QString usageText();

}  // namespace tikotak::worksheet
