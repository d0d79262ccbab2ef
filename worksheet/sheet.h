#pragma once

#include "clock/clock_rules.h"
#include "exercise/calculation.h"
#include "render/face.h"
#include "worksheet/options.h"

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QSizeF>

#include <cstdint>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace tikotak::worksheet {

using Page = std::vector<DialTime>;

// The times of every page, drawn from the level's times with a generator
// seeded by the sheet's number: the same number always gives the same pages.
// No time repeats on the sheet until the level has given all of its times;
// then a new round begins, still without a repeat on any one page.
std::vector<Page> sheetTimes(const Options& options);

// The same times as times of the day. With the 24-hour clock each is in the
// morning's or the afternoon's half, drawn by a second generator of the same
// number (so the sheet's dial times stay those of sheetTimes); without it the
// dial hour is the hour (1..12).
using DayPage = std::vector<TimeOfDay>;
std::vector<DayPage> sheetTimesOfDay(const Options& options);

// How a sheet writes a time under or beside a face: the 24-hour form with the
// 24-hour clock ("19:50", "dziewiętnasta pięćdziesiąt"), else the 12-hour one.
QString sheetWrittenTime(TimeOfDay time, const Options& options);

// The clock calculations of every page (Task::Elapsed), drawn for the level
// with a generator seeded by the sheet's number, no two alike on a page. The
// tasks alternate: "Ile czasu minęło?" on a pair of faces with an answer line
// (Asked::Duration), then a face, a duration and an empty face to draw the end
// on (Asked::End). All are bare questions: the faces carry the times.
using CalculationPage = std::vector<exercise::CalculationTask>;
std::vector<CalculationPage> sheetCalculations(const Options& options);

// Where things go on a page, in millimetres from its top-left corner.
struct Layout {
    int columns = 0;
    int rows = 0;
    QSizeF paper;
    QRectF grid;  // the faces' cells
    QRectF cell(int index) const;
    QRectF dial(int index) const;  // the dial's circle, outline included
    QRectF answer(int index) const;  // the written time or the writing line
    // "Zegar elektroniczny": a smaller face on the left of the cell and the
    // electronic clock's box beside it.
    QRectF matchDial(int index) const;
    QRectF matchBox(int index) const;
    // A calculation's two faces side by side, the start on the left, and the
    // band between them for the duration.
    QRectF startDial(int index) const;
    QRectF endDial(int index) const;
    QRectF between(int index) const;
};
Layout pageLayout(int perPage);

// Whether the child draws hands on the sheet's faces (all but a reading sheet).
bool drawsHands(Task task);
// A face to draw hands in is at least this wide, outline included.
inline constexpr double minDrawingDialMm = 50;
// The faces a page holds: the asked number, or on a sheet where hands are
// drawn fewer, as many as leave every face at least minDrawingDialMm wide.
int facesPerPage(const Options& options);
// The width of the faces hands are drawn on, outline included; 0 on a
// reading sheet.
double drawingDialMm(const Options& options);
// The layout of the sheet's pages (of facesPerPage faces). A calculations
// sheet has a whole row of the page to a task up to four a page, two tasks
// to a row above that.
Layout pageLayout(const Options& options);

// One face of a sheet, scaled into the circle `box` (its outline included) in
// the painter's coordinates: the minute marks, the hands when asked (the
// minute hand edged in white, so both stay visible where they overlap), and
// without them a dot where the child's hands start. `mono`: no colour at all.
void paintSheetFace(QPainter& painter, const QRectF& box, DialTime time, bool withHands, bool mono, bool roman = false);
// The style of a sheet's faces: the teaching hands, the minute hand edged.
FaceStyle sheetFaceStyle(bool mono);

// A written time under a face: on one line in the largest font up to the
// box's that fits its width, or on two lines rather than below 9 points.
inline constexpr double minCaptionPoints = 9;
struct CaptionLayout {
    QFont font;  // its pixel size in tenths of a millimetre
    QStringList lines;  // one or two
};
CaptionLayout captionLayout(const QString& text, const QRectF& boxMm);

// A4 portrait in millimetres.
inline constexpr QSizeF a4{210, 297};

// Paints the sheet, and after it the answer key when asked, one page after
// another on a device that can start new pages; only pages first..last
// (counted from 1, answer key included) when a range is given. Returns false
// when the painter could not start on the device.
bool paintWorksheet(QPagedPaintDevice& device, const Options& options, int first = 0, int last = 0);

// Paints page `pageNo` (counted from 1, answer key included) on a painter
// whose device measures `size` pixels, as paintWorksheet does on paper: a
// preview, or a picture of the page. Paints nothing for a page not there.
void paintWorksheetPage(QPainter& painter, QSizeF size, const Options& options, int pageNo);

// Writes the sheet as a PDF file: into a temporary file beside it, renamed
// only when complete, so a failure leaves no file behind; a target that is
// not a regular file is refused (writeRegularFile). On failure `error` holds
// a one-line description in Polish.
bool writeWorksheetPdf(const QString& path, const Options& options, QString* error);

// The number of all pages, answer key included.
int pageCount(const Options& options);

}  // namespace tikotak::worksheet
