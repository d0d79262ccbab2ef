#include "worksheet/sheet.h"

#include "exercise/day.h"
#include "exercise/levels.h"
#include "lang/day.h"
#include "lang/durations.h"
#include "render/aids.h"
#include "render/day_picture.h"
#include "render/face.h"
#include "worksheet/safe_write.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <random>

namespace tikotak::worksheet {

namespace {

// Paper margins and the bands above and below the faces, in millimetres.
constexpr double sideMargin = 15;
constexpr double topMargin = 12;
constexpr double bottomMargin = 12;
constexpr double gridTop = 38;
constexpr double footerBand = 9;

// The face's dial in the window's coordinates, its outline included.
constexpr double dialCentreX = 280;
constexpr double dialCentreY = 320;
constexpr double dialReach = 240 + face::outlineWidth / 2.0;

// The sheet is painted in tenths of a millimetre, so that whole-number font
// sizes still come in fine steps.
constexpr double unit = 10;

QRectF units(const QRectF& mm)
{
    return {mm.x() * unit, mm.y() * unit, mm.width() * unit, mm.height() * unit};
}

QFont sheetFont(double heightMm, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, static_cast<int>(heightMm * unit + 0.5)));
    f.setBold(bold);
    return f;
}

// The largest font up to `heightMm` in which the text fits the width.
QFont fittedFont(const QString& text, double heightMm, double widthMm, bool bold = false)
{
    QFont f = sheetFont(heightMm, bold);
    while (f.pixelSize() > 15 && QFontMetricsF(f).horizontalAdvance(text) > widthMm * unit)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// The text split into two lines at the space that makes the longer one shortest.
QStringList twoLines(const QString& text, const QFont& font)
{
    const QFontMetricsF fm(font);
    QStringList best{text};
    double longest = fm.horizontalAdvance(text);
    for (qsizetype i = text.indexOf(QLatin1Char(' ')); i > 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const QStringList lines{text.left(i), text.mid(i + 1)};
        const double l = std::max(fm.horizontalAdvance(lines[0]), fm.horizontalAdvance(lines[1]));
        if (l < longest) {
            longest = l;
            best = lines;
        }
    }
    return best;
}

// A font's size in the sheet's units for a size in points.
constexpr int pointsInUnits(double points)
{
    return static_cast<int>(points * 25.4 / 72 * unit + 0.999);
}

void drawText(QPainter& p, const QRectF& mm, int flags, const QString& text, const QFont& font)
{
    p.save();
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(units(mm), flags | Qt::TextSingleLine, text);
    p.restore();
}

// Pale enough to write over, dark enough to see on a greyscale copy.
const QColor guideGrey(110, 110, 110);

// One line ruled for handwriting across `mm`: a thin top line, a dashed middle
// line for the height of the small letters and a firm base line.
void paintRuling(QPainter& p, const QRectF& mm)
{
    p.save();
    auto line = [&](double yMm, const QPen& pen) {
        p.setPen(pen);
        p.drawLine(QPointF(mm.left() * unit, yMm * unit), QPointF(mm.right() * unit, yMm * unit));
    };
    line(mm.top(), QPen(guideGrey, 0.15 * unit));
    line(mm.center().y(), QPen(guideGrey, 0.15 * unit, Qt::DashLine));
    line(mm.bottom(), QPen(Qt::black, 0.3 * unit));
    p.restore();
}

// The written time in its box, centred: on one line in the largest font up to
// the box's, or, rather than below the smallest size, on two.
void drawCaption(QPainter& p, const QRectF& mm, const QString& text)
{
    const CaptionLayout c = captionLayout(text, mm);
    if (c.lines.size() == 1) {
        drawText(p, mm, Qt::AlignHCenter | Qt::AlignVCenter, text, c.font);
        return;
    }
    const QRectF upper(mm.x(), mm.y(), mm.width(), mm.height() / 2);
    drawText(p, upper, Qt::AlignHCenter | Qt::AlignBottom, c.lines[0], c.font);
    drawText(p, upper.translated(0, mm.height() / 2), Qt::AlignHCenter | Qt::AlignTop, c.lines[1], c.font);
}

// What the electronic clock shows: "19:50" with the 24-hour clock; on a
// 12-hour sheet the dial time, "7:50".
QString sheetElectronicText(TimeOfDay time, const Options& o)
{
    return o.clock24 ? exercise::electronicText(time) : lang::digitsText(time.dial().hour, time.minute);
}

// On every page a child writes on, for a class's pile of sheets.
const QString nameLine = QStringLiteral("Imię: ________________  Data: __________");

QString footerText(const Options& o)
{
    if (o.levelTo > o.level) {
        const QString levels = QStringLiteral("poziomy %1–%2").arg(o.level).arg(o.levelTo);
        if (o.task == Task::Elapsed)
            return QStringLiteral("Tikotak · karta nr %1 · obliczenia zegarowe, %2").arg(o.seed).arg(levels);
        const QString text =
            QStringLiteral("Tikotak · karta nr %1 · %2 · %3").arg(o.seed).arg(levels, formLabel(o.form));
        return o.clock24 ? text + QStringLiteral(" · 24 godziny") : text;
    }
    if (o.task == Task::Elapsed)
        return QStringLiteral("Tikotak · karta nr %1 · obliczenia zegarowe, poziom %2: %3")
            .arg(o.seed)
            .arg(o.level)
            .arg(exercise::calculationLevelName(o.level));
    const QString text = QStringLiteral("Tikotak · karta nr %1 · poziom %2: %3 · %4")
                             .arg(o.seed)
                             .arg(o.level)
                             .arg(exercise::levelName(o.level), formLabel(o.form));
    return o.clock24 ? text + QStringLiteral(" · 24 godziny") : text;
}

// The electronic clock: a dark rounded box with the time in light digits, or
// empty for the child to write in.
void paintElectronicBox(QPainter& p, const QRectF& mm, const QString& text, bool mono)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = units(mm);
    p.setPen(QPen(Qt::black, 0.6 * unit));
    p.setBrush(mono || text.isEmpty() ? QColor(Qt::white) : QColor(30, 40, 30));
    p.drawRoundedRect(box, 1.5 * unit, 1.5 * unit);
    if (!text.isEmpty()) {
        QFont digits(QStringLiteral("DejaVu Sans Mono"));
        digits.setBold(true);
        digits.setPixelSize(std::max(1, static_cast<int>(std::min(mm.height() * 0.6, mm.width() / 3.6) * unit)));
        p.setFont(digits);
        p.setPen(mono ? QColor(Qt::black) : QColor(120, 255, 120));
        p.drawText(box, Qt::AlignCenter, text);
    } else {
        // The colon between the hour and the minutes, so the child writes
        // two digits either side.
        QFont digits(QStringLiteral("DejaVu Sans Mono"));
        digits.setPixelSize(std::max(1, static_cast<int>(mm.height() * 0.6 * unit)));
        p.setFont(digits);
        p.setPen(guideGrey);
        p.drawText(box, Qt::AlignCenter, QStringLiteral(":"));
    }
    p.restore();
}

// The time-of-day picture of `day` in `mm`. The picture is drawn for a box of
// screen pixels (its rays and stars have fixed widths), so the painter is
// scaled to one of that size. A black-and-white sheet gets it in greys: drawn
// into an image first and its colours dropped.
void paintSheetDayPicture(QPainter& p, const QRectF& mm, TimeOfDay day, bool mono)
{
    constexpr int side = 64;
    const DayPicture picture = dayPictureOf(lang::dayTime(day.hour, day.minute));
    const QRectF box = units(mm);
    p.save();
    if (mono) {
        constexpr int scale = 4;  // enough pixels for print at this size
        QImage image(side * scale, side * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter ip(&image);
        ip.scale(scale, scale);
        paintDayPicture(ip, QRect(0, 0, side, side), picture);
        ip.end();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(box, image.convertToFormat(QImage::Format_Grayscale8));
    } else {
        p.translate(box.topLeft());
        p.scale(box.width() / side, box.height() / side);
        paintDayPicture(p, QRect(0, 0, side, side), picture);
    }
    p.restore();
}

// The answer to a calculation, as the key gives it: "45 min – trzy kwadranse".
QString durationAnswer(int minutes)
{
    return lang::durationDigits(minutes) + QStringLiteral(" – ") + lang::durationWords(minutes);
}

QString instruction(const Options& o, bool key)
{
    if (key)
        return QStringLiteral("Odpowiedzi do karty nr %1.").arg(o.seed);
    if (o.task == Task::Draw)
        return QStringLiteral("Dorysuj wskazówki tak, aby każdy zegar pokazywał godzinę zapisaną pod nim.");
    if (o.task == Task::Match)
        return QStringLiteral("Dorysuj wskazówki według zegara elektronicznego albo wpisz godzinę z tarczy.");
    if (o.task == Task::Elapsed)
        return QStringLiteral(
            "Napisz, ile czasu minęło od początku do końca, albo dorysuj wskazówki na zegarze końca.");
    if (o.clock24)
        return QStringLiteral("Napisz pod każdym zegarem, która godzina. Obrazek mówi, jaka to pora dnia.");
    switch (o.form) {
    case Form::Digits:
        return QStringLiteral("Napisz pod każdym zegarem, która godzina – cyframi.");
    case Form::Digital:
        return QStringLiteral("Napisz pod każdym zegarem słownie, która godzina – jak zegar elektroniczny.");
    case Form::Colloquial:
        return QStringLiteral("Napisz pod każdym zegarem słownie, która godzina – tak, jak mówimy na co dzień.");
    }
    return {};
}

// The cells of a calculations page: the start's face, what lies between,
// the end's face (empty for the child to draw on when the end is asked), and
// under them the answer line or, in the key, the duration in digits and words.
void paintCalculations(QPainter& p, const Options& o, const Layout& layout, const CalculationPage& tasks, bool key)
{
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i) {
        const exercise::CalculationTask& t = tasks[static_cast<std::size_t>(i)];
        const QRectF cell = layout.cell(i);
        drawText(p, {cell.x() + 1, cell.y() + 1, 10, 6}, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1.").arg(i + 1),
                 sheetFont(3.8, true));
        const bool drawEnd = t.asked == exercise::Asked::End;
        const QRectF startBox = layout.startDial(i);
        const QRectF endBox = layout.endDial(i);
        paintSheetFace(p, units(startBox), t.start(), true, o.mono, o.roman);
        paintSheetFace(p, units(endBox), t.end(), !drawEnd || key, o.mono, o.roman);
        const QFont small = sheetFont(std::min(3.5, startBox.height() * 0.1));
        drawText(p, {startBox.x(), startBox.bottom(), startBox.width(), 4.5}, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("Początek"), small);
        drawText(p, {endBox.x(), endBox.bottom(), endBox.width(), 4.5}, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("Koniec"), small);

        const QRectF middle = layout.between(i);
        if (drawEnd) {
            // The duration the end is to be drawn after.
            drawText(p, {middle.x(), middle.center().y() - 7, middle.width(), 5}, Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("trwa"), sheetFont(3.5));
            drawCaption(p, {middle.x(), middle.center().y() - 2, middle.width(), 10},
                        lang::durationWords(t.minutes, lang::DurationCase::Accusative));
        }
        drawText(p, {middle.x(), middle.center().y() + 8, middle.width(), 6}, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("→"), sheetFont(5, true));

        const QRectF answer = layout.answer(i);
        if (key)
            drawCaption(p, answer, durationAnswer(t.minutes));
        else if (!drawEnd)
            paintRuling(p,
                        {answer.left(), answer.bottom() - 1.5 - std::min(8.0, answer.height() - 2.5), answer.width(),
                         std::min(8.0, answer.height() - 2.5)});
    }
}

void paintPage(QPainter& p, const Options& o, const Layout& layout, const DayPage& times, bool key, int pageNo,
               int pageTotal, const CalculationPage& calculations)
{
    const double width = layout.paper.width() - 2 * sideMargin;

    // Title, and on the child's pages the line for the name and the date,
    // in what the title leaves of the width.
    const QString title = key ? QStringLiteral("Odpowiedzi – %1").arg(taskTitle(o.task)) : taskTitle(o.task);
    const QFont titleFont = sheetFont(8, true);
    drawText(p, {sideMargin, topMargin, width, 12}, Qt::AlignLeft | Qt::AlignBottom, title, titleFont);
    if (!key) {
        const double titleMm = QFontMetricsF(titleFont).horizontalAdvance(title) / unit;
        drawText(p, {sideMargin, topMargin, width, 12}, Qt::AlignRight | Qt::AlignBottom, nameLine,
                 fittedFont(nameLine, 5, width - titleMm - 6));
    }
    drawText(p, {sideMargin, topMargin + 14, width, 8}, Qt::AlignLeft | Qt::AlignVCenter, instruction(o, key),
             fittedFont(instruction(o, key), 4.2, width));

    if (o.task == Task::Elapsed)
        paintCalculations(p, o, layout, calculations, key);
    for (int i = 0; o.task != Task::Elapsed && i < static_cast<int>(times.size()); ++i) {
        const TimeOfDay day = times[static_cast<std::size_t>(i)];
        const DialTime t = day.dial();
        const QRectF cell = layout.cell(i);
        drawText(p, {cell.x() + 1, cell.y() + 1, 10, 6}, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1.").arg(i + 1),
                 sheetFont(3.8, true));

        if (o.task == Task::Match) {
            // Every other face is read (hands, an empty box), the others are
            // drawn (no hands, the box filled in); the key fills in both.
            const bool read = i % 2 == 0;
            const QRectF dial = layout.matchDial(i);
            paintSheetFace(p, units(dial), t, read || key, o.mono, o.roman);
            paintElectronicBox(p, layout.matchBox(i), !read || key ? sheetElectronicText(day, o) : QString(), o.mono);
            if (o.clock24 && read) {
                const double side = std::min(12.0, dial.width() * 0.3);
                paintSheetDayPicture(p, {dial.right() - side * 0.6, dial.top() - 1, side, side}, day, o.mono);
            }
            continue;
        }

        const bool hands = o.task == Task::Read || key;
        paintSheetFace(p, units(layout.dial(i)), t, hands, o.mono, o.roman);
        // With the 24-hour clock a read face says its time of day in a
        // picture beside it: without it 7:50 and 19:50 look the same.
        if (o.clock24 && o.task == Task::Read) {
            const QRectF dial = layout.dial(i);
            const double side = std::min(14.0, (cell.right() - dial.right()) - 1);
            if (side >= 6)
                paintSheetDayPicture(p, {dial.right(), dial.top(), side, side}, day, o.mono);
            else
                paintSheetDayPicture(p, {dial.right() - 8, dial.top(), 10, 10}, day, o.mono);
        }

        const QRectF answer = layout.answer(i);
        if (o.task == Task::Read && !key) {
            // Ruled for handwriting: one line for digits, two for the words.
            const int rows = o.form == Form::Digits ? 1 : 2;
            const double gap = 1.5;
            const double rowHeight = std::min(8.0, (answer.height() - 2.5 - (rows - 1) * gap) / rows);
            double bottom = answer.bottom() - 1.5;
            for (int r = 0; r < rows; ++r) {
                const double top = bottom - rowHeight - (rows - 1 - r) * (rowHeight + gap);
                paintRuling(p, {answer.left(), top, answer.width(), rowHeight});
            }
        } else {
            drawCaption(p, answer, sheetWrittenTime(day, o));
        }
    }

    const double footerTop = layout.paper.height() - bottomMargin - footerBand + 3;
    const QFont small = sheetFont(3.2);
    drawText(p, {sideMargin, footerTop, width, footerBand - 3}, Qt::AlignLeft | Qt::AlignBottom, footerText(o), small);
    drawText(p, {sideMargin, footerTop, width, footerBand - 3}, Qt::AlignRight | Qt::AlignBottom,
             QStringLiteral("strona %1 z %2").arg(pageNo).arg(pageTotal), small);
}

// A fresh round of the level's times in the generator's order.
void shuffle(std::vector<DialTime>& deck, std::mt19937& rng)
{
    // Written out rather than std::shuffle, whose order differs between
    // standard libraries: a sheet's number must mean the same sheet anywhere.
    for (std::size_t i = deck.size(); i > 1; --i)
        std::swap(deck[i - 1], deck[rng() % i]);
}

}  // namespace

CaptionLayout captionLayout(const QString& text, const QRectF& boxMm)
{
    const int smallest = pointsInUnits(minCaptionPoints);
    const QFont one = fittedFont(text, std::min(6.5, boxMm.height() * 0.55), boxMm.width());
    if (one.pixelSize() >= smallest)
        return {one, {text}};
    // Two lines, each in half the box's height and the whole width.
    QFont two = sheetFont(std::min(6.5, boxMm.height() * 0.5 * 0.8));
    QStringList lines = twoLines(text, two);
    auto fits = [&] {
        const QFontMetricsF fm(two);
        return std::max(fm.horizontalAdvance(lines.first()), fm.horizontalAdvance(lines.last())) <=
            boxMm.width() * unit;
    };
    while (two.pixelSize() > smallest && !fits()) {
        two.setPixelSize(two.pixelSize() - 1);
        lines = twoLines(text, two);
    }
    return {two, lines};
}

FaceStyle sheetFaceStyle(bool mono)
{
    return FaceStyle{.mono = mono, .edgedMinuteHand = true, .teachingHands = true};
}

// The window's face: the numbers in the bold face the window shows them in.
void paintSheetFace(QPainter& p, const QRectF& box, DialTime time, bool withHands, bool mono, bool roman)
{
    p.save();
    p.translate(box.center());
    const double s = box.width() / (2 * dialReach);
    p.scale(s, s);
    p.translate(-dialCentreX, -dialCentreY);
    QFont numbers(QString::fromLatin1(aids::hintFace));
    numbers.setBold(true);
    p.setFont(numbers);
    FaceParts parts = FacePart::Dial | FacePart::Numbers | FacePart::MinuteMarks;
    if (roman)
        parts |= FacePart::RomanNumerals;
    if (withHands)
        parts |= FacePart::Hands;
    paintFace(p, time, parts, sheetFaceStyle(mono));
    if (!withHands) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colours::black);
        p.drawEllipse(QPointF(face::pivot), 6, 6);
    }
    p.restore();
}

std::vector<Page> sheetTimes(const Options& options)
{
    std::mt19937 rng(options.seed);
    // One deck a level. On a sheet of mixed levels every level above the
    // lowest brings only its own new times (a quarter, not a full hour), so
    // that each face is of the level it stands for.
    const std::vector<int> levels = sheetLevels(options);
    std::vector<std::vector<DialTime>> all;
    for (int level : levels) {
        std::vector<DialTime> times = exercise::levelTimes(level);
        if (level != levels.front())
            std::erase_if(times, [level](DialTime t) { return exercise::inLevel(level - 1, t); });
        all.push_back(std::move(times));
    }
    std::vector<std::vector<DialTime>> decks(all.size());
    const int perPage = facesPerPage(options);
    std::vector<Page> pages;
    for (int p = 0; p < options.pages; ++p) {
        Page page;
        while (static_cast<int>(page.size()) < perPage) {
            // The faces take the levels in turn.
            const std::size_t k = page.size() % all.size();
            std::vector<DialTime>& deck = decks[k];
            if (deck.empty()) {
                deck = all[k];
                shuffle(deck, rng);
            }
            // Taken from the end of the round; a time already on this page
            // (a new round begun mid-page) waits for a later page.
            auto pick = std::find_if(deck.rbegin(), deck.rend(), [&page](DialTime t) {
                return std::find(page.begin(), page.end(), t) == page.end();
            });
            if (pick == deck.rend())
                pick = deck.rbegin();  // a level smaller than the page
            page.push_back(*pick);
            deck.erase(std::next(pick).base());
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<DayPage> sheetTimesOfDay(const Options& options)
{
    // Seeded apart from the dial times' generator, so turning the 24-hour
    // clock on keeps the sheet's faces.
    std::mt19937 rng(options.seed ^ 0x2424'2424u);
    std::vector<DayPage> days;
    for (const Page& page : sheetTimes(options)) {
        DayPage day;
        for (DialTime t : page) {
            const bool afternoon = options.clock24 && rng() % 2 == 1;
            day.push_back({options.clock24 ? t.hour % 12 + (afternoon ? 12 : 0) : t.hour, t.minute});
        }
        days.push_back(std::move(day));
    }
    return days;
}

QString sheetWrittenTime(TimeOfDay time, const Options& options)
{
    if (options.clock24)
        return exercise::dayWrittenTime(time, options.form);
    return lang::exerciseWrittenTime(time.dial().hour, time.minute, options.form);
}

QRectF Layout::matchDial(int index) const
{
    const QRectF c = cell(index);
    const QRectF full = dial(index);
    const double d = std::min(full.height() + answer(index).height(), c.width() * 0.58);
    return {c.left() + 3, c.top() + (c.height() - d) / 2, d, d};
}

QRectF Layout::matchBox(int index) const
{
    const QRectF c = cell(index);
    const QRectF d = matchDial(index);
    const double left = d.right() + 3;
    const double w = c.right() - 3 - left;
    const double h = std::min(16.0, w * 0.45);
    return {left, d.center().y() - h / 2, w, h};
}

std::vector<CalculationPage> sheetCalculations(const Options& options)
{
    std::mt19937 rng(options.seed ^ 0x5eedca1cU);  // not the clock sheets' order of draws
    const exercise::Random random = [&rng](int bound) {
        return static_cast<int>(rng() % static_cast<unsigned>(bound));
    };
    const std::vector<int> levels = sheetLevels(options);
    const int perPage = facesPerPage(options);
    std::vector<CalculationPage> pages;
    for (int p = 0; p < options.pages; ++p) {
        CalculationPage page;
        while (static_cast<int>(page.size()) < perPage) {
            exercise::CalculationTask t;
            // The tasks take the levels in turn.
            const int level = levels[page.size() % levels.size()];
            // A few draws for one not yet on the page; level 1 has fewer
            // than a page holds only in theory.
            for (int tries = 0; tries < 50; ++tries) {
                t = exercise::calculationTask(level, random);
                t.story = -1;
                const bool seen = std::any_of(page.begin(), page.end(), [&t](const exercise::CalculationTask& o) {
                    return o.startOfDay % 720 == t.startOfDay % 720 && o.minutes == t.minutes;
                });
                if (!seen)
                    break;
            }
            // The faces show the dial: a story's afternoon is the same picture.
            t.startOfDay %= 720;
            t.asked = page.size() % 2 == 0 ? exercise::Asked::Duration : exercise::Asked::End;
            page.push_back(t);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

QRectF Layout::cell(int index) const
{
    const double w = grid.width() / columns;
    const double h = grid.height() / rows;
    return {grid.x() + (index % columns) * w, grid.y() + (index / columns) * h, w, h};
}

QRectF Layout::answer(int index) const
{
    const QRectF c = cell(index);
    const double h = std::clamp(c.height() * 0.2, 11.0, 16.0);
    const double w = std::min(c.width() - 6, 80.0);
    return {c.center().x() - w / 2, c.bottom() - h - 2, w, h};
}

QRectF Layout::dial(int index) const
{
    const QRectF c = cell(index);
    const QRectF a = answer(index);
    const double top = c.top() + 4;
    const double d = std::min(c.width() - 10, a.top() - top - 1);
    return {c.center().x() - d / 2, top + (a.top() - top - d) / 2, d, d};
}

QRectF Layout::startDial(int index) const
{
    const QRectF c = cell(index);
    const QRectF a = answer(index);
    const double top = c.top() + 4;
    const double d = std::min((c.width() - 12) * 0.36, a.top() - top - 6);
    const double gap = c.width() - 2 * d - 8;
    return {c.center().x() - gap / 2 - d, top + (a.top() - 5 - top - d) / 2, d, d};
}

QRectF Layout::endDial(int index) const
{
    const QRectF start = startDial(index);
    return start.translated(2 * (cell(index).center().x() - start.center().x()), 0);
}

QRectF Layout::between(int index) const
{
    const QRectF start = startDial(index);
    const QRectF end = endDial(index);
    return {start.right() + 1, start.top(), end.left() - start.right() - 2, start.height()};
}

namespace {

Layout layoutFor(Task task, int perPage)
{
    if (task != Task::Elapsed)
        return pageLayout(perPage);
    Layout l = pageLayout(perPage);
    l.columns = perPage <= 4 ? 1 : 2;
    l.rows = (perPage + l.columns - 1) / l.columns;
    return l;
}

// The face a child draws hands on, in a page of `perPage`: none on a
// reading sheet.
double drawnDialMm(Task task, int perPage)
{
    const Layout l = layoutFor(task, perPage);
    switch (task) {
    case Task::Read:
        return 0;
    case Task::Draw:
        return l.dial(0).width();
    case Task::Match:
        return l.matchDial(0).width();
    case Task::Elapsed:
        return l.endDial(0).width();
    }
    return 0;
}

}  // namespace

bool drawsHands(Task task)
{
    return task != Task::Read;
}

int facesPerPage(const Options& options)
{
    if (!drawsHands(options.task))
        return options.perPage;
    // The counts a page can hold, the asked one first, then fewer.
    for (int n : {12, 9, 6, 4, 3, 2})
        if (n <= options.perPage && drawnDialMm(options.task, n) >= minDrawingDialMm - 1e-9)
            return n;
    return 1;
}

double drawingDialMm(const Options& options)
{
    return drawnDialMm(options.task, facesPerPage(options));
}

Layout pageLayout(const Options& options)
{
    return layoutFor(options.task, facesPerPage(options));
}

Layout pageLayout(int perPage)
{
    Layout l;
    l.paper = a4;
    switch (perPage) {
    case 4:
        l.columns = 2;
        l.rows = 2;
        break;
    case 6:
        l.columns = 2;
        l.rows = 3;
        break;
    case 9:
        l.columns = 3;
        l.rows = 3;
        break;
    default:
        l.columns = 3;
        l.rows = (perPage + 2) / 3;
        break;
    }
    l.grid =
        QRectF(sideMargin, gridTop, a4.width() - 2 * sideMargin, a4.height() - bottomMargin - footerBand - gridTop);
    return l;
}

int pageCount(const Options& options)
{
    return options.answers ? 2 * options.pages : options.pages;
}

namespace {

// Paints one page on a device of `size` pixels: A4 fills the page; other paper
// gets the same sheet, scaled to fit and centred.
void paintPageOn(QPainter& p, QSizeF size, const Options& options, const Layout& layout, const DayPage& times, bool key,
                 int pageNo, const CalculationPage& calculations)
{
    const double s = std::min(size.width() / (a4.width() * unit), size.height() / (a4.height() * unit));
    p.save();
    p.translate((size.width() - s * a4.width() * unit) / 2, (size.height() - s * a4.height() * unit) / 2);
    p.scale(s, s);
    paintPage(p, options, layout, times, key, pageNo, pageCount(options), calculations);
    p.restore();
}

}  // namespace

bool paintWorksheet(QPagedPaintDevice& device, const Options& options, int first, int last)
{
    const std::vector<DayPage> pages = sheetTimesOfDay(options);
    const std::vector<CalculationPage> calculations =
        options.task == Task::Elapsed ? sheetCalculations(options) : std::vector<CalculationPage>(pages.size());
    const Layout layout = pageLayout(options);
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QSizeF size(device.width(), device.height());
    const int total = pageCount(options);
    if (first < 1)
        first = 1;
    if (last < 1 || last > total)
        last = total;
    int pageNo = 0;
    bool painted = false;
    for (bool key : {false, true}) {
        if (key && !options.answers)
            break;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const DayPage& page = pages[i];
            ++pageNo;
            if (pageNo < first || pageNo > last)
                continue;
            if (painted)
                device.newPage();
            painted = true;
            paintPageOn(p, size, options, layout, page, key, pageNo, calculations[i]);
        }
    }
    return p.end();
}

void paintWorksheetPage(QPainter& painter, QSizeF size, const Options& options, int pageNo)
{
    const std::vector<DayPage> pages = sheetTimesOfDay(options);
    const int n = static_cast<int>(pages.size());
    if (pageNo < 1 || pageNo > pageCount(options))
        return;
    const bool key = pageNo > n;
    const auto index = static_cast<std::size_t>((pageNo - 1) % n);
    const CalculationPage calculations =
        options.task == Task::Elapsed ? sheetCalculations(options)[index] : CalculationPage{};
    paintPageOn(painter, size, options, pageLayout(options), pages[index], key, pageNo, calculations);
}

bool writeWorksheetPdf(const QString& path, const Options& options, QString* error)
{
    return writeRegularFile(
        path,
        [&options](QIODevice& file) {
            QPdfWriter writer(&file);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            writer.setResolution(600);
            writer.setTitle(QStringLiteral("Tikotak – karta pracy nr %1").arg(options.seed));
            writer.setCreator(QStringLiteral("Tikotak"));
            return paintWorksheet(writer, options) ? QString() : QStringLiteral("błąd tworzenia PDF");
        },
        error);
}

}  // namespace tikotak::worksheet
