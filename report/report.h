#pragma once

#include "progress/rules.h"
#include "progress/store.h"

#include <QDate>
#include <QRectF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class QPainter;

// What an adult reads about a child's practice: the words the progress
// window and the report share, a child's page and the class overview painted
// on any painter (the report's charts are drawn here, as vector shapes, so
// the report needs no charts library and no display), and the A4 PDF.
namespace tikotak::report {

// "Która godzina?" for "ktora_godzina"; the key itself for one not known.
QString exerciseName(const QString& key);
// A child's name as shown: "(bez imienia)" for the unnamed child.
QString childName(const progress::Child& child);
// The exercise's short explanation of a mistake kind, for under the chart.
QString mistakeExplanation(const QString& key);
// "„Która godzina?”, poziom 2": the name quoted, as it ends in a question mark.
QString suggestionText(const progress::Suggestion& suggestion);
// "75 %"; "–" when there were no answers.
QString shareText(double share, int answers);

// Everything one child's page (or the progress window) shows.
struct ChildPage {
    progress::Child child;
    std::vector<progress::LevelSummary> levels;
    std::vector<progress::DayShare> days;  // over the last weeks
    std::map<QString, int> mistakes;  // kind -> answers with it
    std::optional<progress::Suggestion> next;
};
inline constexpr int chartWeeks = 4;
// `answers` are this child's.
ChildPage childPage(const progress::Child& child, const std::vector<progress::Answer>& answers,
                    const progress::Stars& stars, QDate today);
// The same from the database's counts (Store::tallies, Store::dayTallies) and
// the latest first tries (Store::recentFirstTries): what the window and the
// report use, since a long-used file holds too many answers to read one by one.
ChildPage childPage(const progress::Child& child, const std::vector<progress::Tally>& tallies,
                    const std::vector<progress::DayTally>& days, const std::vector<progress::Answer>& recent,
                    const progress::Stars& stars, QDate today);
ChildPage childPage(const progress::Store& store, const progress::Child& child, QDate today);

// The class overview from the database's counts, as progress::classOverview
// makes it from every answer.
std::vector<progress::OverviewRow> classOverview(const progress::Store& store,
                                                 const std::vector<progress::Child>& children);

// The mistake kinds in the order of the bars: the known ones first, in
// mistakeKeys() order, then any others by key.
std::vector<std::pair<QString, int>> mistakeBars(const std::map<QString, int>& mistakes);

// Paints a page into `area`, whose width sets the scale (an A4 width is
// 2100 units: a unit is a tenth of a millimetre there). The painter's state
// is restored afterwards.
// A child's page takes more than one sheet when its parts do not fit under
// each other on one (many levels, many mistake kinds): `sheet` 0, 1, … of
// childPageSheets. A table goes on with its header, nothing is cut.
int childPageSheets(const ChildPage& page, const QRectF& area);
void paintChildPage(QPainter& painter, const QRectF& area, const ChildPage& page, const QDate& today, int sheet = 0);
void paintOverview(QPainter& painter, const QRectF& area, const std::vector<progress::OverviewRow>& rows,
                   const QDate& today);

// The report as an A4 PDF: the class overview first when there are several
// children, then each child's page on its sheets. Written whole or not at all.
bool writeReportPdf(const QString& path, const std::vector<ChildPage>& pages,
                    const std::vector<progress::OverviewRow>& overview, const QDate& today, QString* error);

}  // namespace tikotak::report
