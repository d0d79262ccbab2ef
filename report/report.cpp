/*
 * Gathers a child's answers or stored counts into a ChildPage and paints it, or an overview of
 * several children, into a given area or a PDF. Layout is in units of 2100 to the width, which
 * enterArea scales to the area. layOutChildPage runs the whole layout through one Sheets each
 * time: once without a painter to count the sheets, then once per sheet to paint that sheet's
 * parts. Each run must therefore take the same room, whatever it paints. writeReportPdf joins the
 * sheets, with the overview in front when there are several children.
 */
#include "report/report.h"

#include "exercise/levels.h"
#include "exercise/tasks.h"
#include "progress/answer.h"
#include "worksheet/safe_write.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace tikotak::report {

using progress::Answer;
using progress::Child;

namespace {

// A mistake's key and the sentence that explains it. The text is held as UTF-8 bytes, so that the
// table can be constexpr, and mistakeExplanation decodes it.
struct Explanation {
    const char* key;
    const char* text;
};
// The size is written out, so a new row needs the 17 raised with it. A size larger than the number
// of rows would leave entries with null pointers at the end.
constexpr std::array<Explanation, 17> explanations{{
    {"zamienione_wskazowki", "Krótka wskazówka wzięta za długą, a długa za krótką."},
    {"godzina_obok", "Godzina o jedną za dużo albo za mało, najczęściej tuż przed pełną godziną."},
    {"minuty_jako_liczba", "Za minuty wzięta liczba, na którą wskazuje długa wskazówka (2 zamiast 10)."},
    {"za_zamiast_po", "Minuty do pełnej godziny wzięte za minuty po niej, albo odwrotnie."},
    {"prawie", "Odpowiedź różni się od zadanej o minutę lub dwie."},
    {"zostalo_zamiast_minelo", "Policzone minuty, których zostało do pełnej godziny, zamiast tych, które minęły."},
    {"pominieta_godzina", "Pominięta pełna godzina między początkiem a końcem."},
    {"dodana_godzina", "Przejście przez pełną godzinę policzone jak cała godzina."},
    {"sto_minut", "Godzina policzona jak 100 minut, jak przy odejmowaniu zwykłych liczb."},
    {"kwadrans_jako_godzina", "Kwadrans wzięty za godzinę, np. trzy kwadranse jak 3 godziny."},
    {"liczby_zamiast_minut", "Policzone liczby na tarczy zamiast minut, np. 4 zamiast 20."},
    {"krok_obok", "Wynik o jeden krok poziomu obok: 5 minut, kwadrans albo godzinę."},
    {"w_zla_strone", "Czas policzony w złą stronę: do przodu zamiast do tyłu albo odwrotnie."},
    {"inny", "Odpowiedź, która nie pasuje do żadnego z typowych błędów."},
    {"pora_dnia", "Godzina z drugiej połowy doby: 7:50 zamiast 19:50 albo odwrotnie."},
    {"wpol_do_po_godzinie", "„Wpół do trzeciej” wzięte za pół godziny po trzeciej: 3:30 zamiast 2:30."},
    {"za_kwadrans_po_godzinie", "„Za kwadrans czwarta” wzięte za kwadrans po czwartej: 4:15 zamiast 3:45."},
}};

constexpr double pageWidth = 2100;  // units: tenths of a millimetre on A4
constexpr double margin = 150;
const QColor ink(0x20, 0x20, 0x20);
const QColor grid(0xc8, 0xc8, 0xc8);
const QColor lineColour(0x1f, 0x5f, 0xb4);
const QColor barColour(0xd9, 0x6b, 0x1c);

// The size is in page units, not points: the painter is already scaled, so a pixel of the font is
// one unit. At least 1, because Qt does not accept a pixel size of 0.
QFont font(double size, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, qRound(size)));
    f.setBold(bold);
    return f;
}

// Text in a box, in a smaller font when it is too wide (a long name), down
// to half the size; only what is wider still is cut with "…".
void text(QPainter& p, const QRectF& box, const QString& s, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    const QFont given = p.font();
    QFont f = given;
    // Each step takes a tenth off, rounded down: 28 goes to 25, 22, 19, 17, 15 and then 13, where
    // it stops, being no longer above 14. The painter's font must have been set in pixels, as
    // font() does, since pixelSize() is -1 for a font set in points.
    for (int size = given.pixelSize();
         size > given.pixelSize() / 2 && QFontMetricsF(f).horizontalAdvance(s) > box.width();) {
        size = std::max(1, size * 9 / 10);
        f.setPixelSize(size);
    }
    p.setFont(f);
    const QString shown = QFontMetricsF(f).elidedText(s, Qt::ElideRight, box.width());
    p.drawText(box, static_cast<int>(align), shown);
    // The caller's font goes back, so that one long text does not shrink the cells drawn after it.
    p.setFont(given);
}

QString dateText(const QDateTime& at)
{
    return at.isValid() ? at.date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("–");
}

// One column's header, its width in page units, and the side to which both the header and the
// cells under it are set.
struct Column {
    QString title;
    double width;
    Qt::Alignment align;
};

double tableWidth(const std::vector<Column>& columns)
{
    double width = 0;
    for (const auto& c : columns)
        width += c.width;
    return width;
}

// A table's bold header row with its thick rule under it.
void tableHeader(QPainter& p, double x, double y, const std::vector<Column>& columns, double rowHeight)
{
    p.setPen(ink);
    p.setFont(font(rowHeight * 0.5, true));
    double cx = x;
    for (const auto& c : columns) {
        // 10 units are kept free at each side, so that a right-aligned column does not run into a
        // left-aligned one beside it.
        text(p, QRectF(cx + 10, y, c.width - 20, rowHeight), c.title, c.align | Qt::AlignVCenter);
        cx += c.width;
    }
    p.setPen(QPen(ink, 3));
    p.drawLine(QPointF(x, y + rowHeight), QPointF(x + tableWidth(columns), y + rowHeight));
    p.setPen(ink);
}

// One row of a table with the thin rule under it.
void tableRow(QPainter& p, double x, double y, const std::vector<Column>& columns, const QStringList& row,
              double rowHeight)
{
    p.setPen(ink);
    p.setFont(font(rowHeight * 0.5));
    double cx = x;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The columns lead, not the row: value() gives an empty string past the row's end, so a
        // row with a single cell, such as the one for a child without answers, is drawn with the
        // rest blank.
        text(p, QRectF(cx + 10, y, columns[i].width - 20, rowHeight), row.value(static_cast<qsizetype>(i)),
             columns[i].align | Qt::AlignVCenter);
        cx += columns[i].width;
    }
    p.setPen(QPen(grid, 1.5));
    p.drawLine(QPointF(x, y + rowHeight), QPointF(x + tableWidth(columns), y + rowHeight));
    p.setPen(ink);
}

// A table with a bold header row and thin rules; returns the y under it.
double table(QPainter& p, double x, double y, const std::vector<Column>& columns, const std::vector<QStringList>& rows,
             double rowHeight)
{
    // This knows nothing of sheets and draws straight down. A child's page, whose table may go on
    // over several sheets, calls tableHeader and tableRow itself instead.
    tableHeader(p, x, y, columns, rowHeight);
    y += rowHeight;
    for (const auto& row : rows) {
        tableRow(p, x, y, columns, row, rowHeight);
        y += rowHeight;
    }
    return y;
}

// `s` broken into lines no wider than `width` in `f`, at spaces; a word
// longer than a line stands on a line of its own (and is cut there).
QStringList wrapped(const QFont& f, const QString& s, double width)
{
    const QFontMetricsF metrics(f);
    // A little room to spare: the PDF lays text out at its own resolution.
    const double room = width * 0.97;
    QStringList lines;
    QString line;
    for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The line is measured together with the next word, so the space between them counts too.
        // Runs of spaces were dropped by the split and come out as one.
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // An empty text still gives one empty line, so callers that reserve room by the number of
    // lines never reserve none.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// A child's page laid out on as many sheets as it needs: each part goes
// under the one before it, and a part that does not fit above the sheet's
// bottom margin starts the next sheet, under a heading that names the child.
// Only the parts of sheet `wanted` are painted; with none wanted, the sheets
// are only counted.
class Sheets {
public:
    // `height` is the sheet's full height in page units: on A4, about 2970, parts must end by
    // 2820. `heading` is called with the top margin as its y, and only on a sheet being painted.
    Sheets(double height, int wanted, std::function<void(double y)> heading)
        : m_bottom(height - margin),
          m_wanted(wanted),
          m_heading(std::move(heading))
    { }

    // Room for a part `height` tall: its top in `y`, and whether to paint it.
    bool place(double height, double& y)
    {
        // At y 2300 on A4, a part of 600 would end at 2900, past 2820, and so starts the next
        // sheet. The second test lets a part taller than a whole sheet stay at the top of its own;
        // without it, a sheet with nothing but the heading would come before it.
        if (m_y + height > m_bottom && m_y > m_sheetTop) {
            ++m_sheet;
            m_y = margin;
            if (painting())
                m_heading(m_y);
            // The heading's room is taken whether or not it was painted. Otherwise the parts would
            // break at other places when counted than when painted.
            m_y += headingHeight;
            m_sheetTop = m_y;
        }
        y = m_y;
        // The position moves on for unpainted parts as well, so the caller must call place for
        // each part and skip only the painting when it returns false.
        m_y += height;
        return painting();
    }
    // Leaves a gap without testing for the sheet's end. A gap that runs past the bottom just makes
    // the next place start a new sheet.
    void skip(double height) { m_y += height; }
    bool sheetChanged(int since) const { return m_sheet != since; }
    int sheet() const { return m_sheet; }
    int count() const { return m_sheet + 1; }

    static constexpr double headingHeight = 130;

private:
    // With -1 wanted this is false on each sheet, as the count starts at 0 and only grows. That is
    // what lets a layout run without a painter.
    bool painting() const { return m_sheet == m_wanted; }

    double m_bottom;
    int m_wanted;
    std::function<void(double y)> m_heading;
    double m_y = margin;
    // Where the first part of the current sheet goes: the margin on the first sheet, below the
    // heading on later ones.
    double m_sheetTop = margin;
    int m_sheet = 0;
};

// The share right at the first try per day, over the weeks up to `today`.
void lineChart(QPainter& p, const QRectF& box, const std::vector<progress::DayShare>& days, const QDate& today)
{
    // Both ends belong to the window: one week would run from six days ago to today, hence the +
    // 1.
    const QDate first = today.addDays(-7 * chartWeeks + 1);
    const double span = std::max<qint64>(1, first.daysTo(today));
    // Room around the plot: 150 at the left for the percentages, 60 at the bottom for the two
    // dates.
    const QRectF plot = box.adjusted(150, 20, -20, -60);
    p.setFont(font(30));
    for (int percent : {0, 50, 100}) {
        const double y = plot.bottom() - plot.height() * percent / 100.0;
        p.setPen(QPen(grid, 1.5));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(ink);
        text(p, QRectF(box.left(), y - 25, 130, 50), QStringLiteral("%1 %").arg(percent), Qt::AlignRight);
    }
    text(p, QRectF(plot.left(), plot.bottom() + 5, 400, 50), first.toString(QStringLiteral("dd.MM")));
    text(p, QRectF(plot.right() - 400, plot.bottom() + 5, 400, 50), today.toString(QStringLiteral("dd.MM")),
         Qt::AlignRight);
    // The scale and the dates are already drawn, so an empty chart keeps its frame around the
    // message.
    if (days.empty()) {
        text(p, plot, QStringLiteral("Brak odpowiedzi w tych tygodniach."), Qt::AlignCenter);
        return;
    }
    QPainterPath path;
    std::vector<QPointF> points;
    for (const auto& d : days) {
        // The first day lies on the left edge and today on the right one; a share of 1 reaches the
        // top. The points are joined in the order given, so the days must come sorted. A day that
        // is absent gets no dot, and the line runs straight over it.
        const QPointF pt(plot.left() + plot.width() * first.daysTo(d.day) / span,
                         plot.bottom() - plot.height() * d.share);
        points.push_back(pt);
        if (path.elementCount() == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    p.setPen(QPen(lineColour, 6));
    // An open path drawn with a brush would be filled. The brush is therefore off for the line and
    // set afterwards for the dots.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(lineColour);
    for (const auto& pt : points)
        p.drawEllipse(pt, 10, 10);
}

// Horizontal bars, one per mistake kind, named on the left.
void barChart(QPainter& p, const QRectF& box, const std::vector<std::pair<QString, int>>& bars)
{
    p.setFont(font(32));
    if (bars.empty()) {
        p.setPen(ink);
        text(p, box, QStringLiteral("Bez błędów."), Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    // Starting at 1 keeps the division below valid even if the counts were all 0.
    int most = 1;
    for (const auto& [key, count] : bars)
        most = std::max(most, count);
    // layOutChildPage gives 60 units for each bar, so rows come out at 60 there; the limit of 70
    // matters only in a taller box.
    const double row = std::min(70.0, box.height() / static_cast<double>(bars.size()));
    const double nameWidth = 520, countWidth = 150;
    // At the page's width of 1800 this leaves 1130 for the longest bar. With counts of 6 and 3,
    // the bars are 1130 and 565 long.
    const double barWidth = box.width() - nameWidth - countWidth;
    double y = box.top();
    for (const auto& [key, count] : bars) {
        p.setPen(ink);
        text(p, QRectF(box.left(), y, nameWidth - 20, row), progress::mistakeName(key));
        p.setPen(Qt::NoPen);
        p.setBrush(barColour);
        p.drawRect(QRectF(box.left() + nameWidth, y + row * 0.15, barWidth * count / most, row * 0.7));
        p.setPen(ink);
        // The count follows the end of its own bar rather than standing in a column, which is why
        // countWidth was taken off the bars' room.
        text(p, QRectF(box.left() + nameWidth + barWidth * count / most + 15, y, countWidth, row),
             QString::number(count));
        y += row;
    }
}

// Moves `y` down by 200 in all, the height layOutChildPage reserves for it. A change here needs
// the same change there.
void title(QPainter& p, double& y, const QString& heading, const QString& under)
{
    p.setPen(ink);
    p.setFont(font(70, true));
    text(p, QRectF(margin, y, pageWidth - 2 * margin, 100), heading);
    y += 100;
    p.setFont(font(34));
    text(p, QRectF(margin, y, pageWidth - 2 * margin, 60), under);
    y += 100;
}

void sectionTitle(QPainter& p, double& y, const QString& s)
{
    p.setPen(ink);
    p.setFont(font(42, true));
    text(p, QRectF(margin, y, pageWidth - 2 * margin, 70), s);
    // These 80 units are part of the heights that layOutChildPage passes to place for the table,
    // the chart and the bars.
    y += 80;
}

// Scales the painter so that the area is pageWidth units wide.
void enterArea(QPainter& p, const QRectF& area)
{
    // Moved before scaling, since the area's corner is in the painter's own coordinates. An area
    // 2480 wide then gets a scale of about 1.18. The change stays on the painter, so callers save
    // and restore its state around it.
    p.translate(area.topLeft());
    const double s = area.width() / pageWidth;
    p.scale(s, s);
    p.setRenderHint(QPainter::Antialiasing);
}

}  // namespace

QString exerciseName(const QString& key)
{
    if (const auto task = progress::taskForKey(key))
        return exercise::taskName(*task);
    if (key == progress::calculationsKey())
        return QStringLiteral("Obliczenia zegarowe");
    // A key that names neither a task nor the calculations is shown as it is, so its row still has
    // a name.
    return key;
}

QString childName(const Child& child)
{
    return child.name.isEmpty() ? QStringLiteral("(bez imienia)") : child.name;
}

QString mistakeExplanation(const QString& key)
{
    for (const auto& e : explanations)
        if (key == QLatin1String(e.key))
            return QString::fromUtf8(e.text);
    // A key without an explanation gives an empty text, which layOutChildPage takes as the sign to
    // leave the line out.
    return {};
}

QString suggestionText(const progress::Suggestion& s)
{
    return QStringLiteral("„%1”, poziom %2").arg(exerciseName(s.exercise)).arg(s.level);
}

QString shareText(double share, int answers)
{
    // No answers give a dash, to be told apart from a real 0 %. Two right of three, a share of
    // 0.667, gives 67 %.
    return answers > 0 ? QStringLiteral("%1 %").arg(qRound(share * 100)) : QStringLiteral("–");
}

ChildPage childPage(const Child& child, const std::vector<Answer>& answers, const progress::Stars& stars, QDate today)
{
    // Starts from single answers, while the next overload starts from counts. Both must give the
    // same page for the same answers, so a change to the counting belongs in both.
    ChildPage page;
    page.child = child;
    page.levels = progress::levelSummaries(answers, stars);
    page.days = progress::sharePerDay(answers, today, chartWeeks);
    page.mistakes = progress::mistakeCounts(answers);
    page.next = progress::nextPractice(answers);
    return page;
}

ChildPage childPage(const Child& child, const std::vector<progress::Tally>& tallies,
                    const std::vector<progress::DayTally>& days, const std::vector<Answer>& recent,
                    const progress::Stars& stars, QDate today)
{
    ChildPage page;
    page.child = child;
    // As levelSummaries, sharePerDay and mistakeCounts count single answers.
    std::map<std::pair<QString, int>, progress::LevelSummary> levels;
    // Finds or creates the summary of one exercise and level. The key is stored in the summary
    // too, so a level first met through its stars is complete. The map also puts the page's rows
    // in order of exercise key, then level.
    const auto level = [&](const QString& exercise, int l) -> progress::LevelSummary& {
        auto& r = levels[{exercise, l}];
        r.exercise = exercise;
        r.level = l;
        return r;
    };
    for (const auto& t : tallies) {
        auto& r = level(t.exercise, t.level);
        const bool right = t.mistake.isEmpty();
        // Only first attempts count as answers, while mistakes count at any attempt. With 6 right
        // and 2 wrong at the first attempt, then 2 right at the second, there are 8 answers, 6
        // right first time, a share of 0.75 and 2 mistakes.
        if (t.attempt == 1) {
            r.answers += t.count;
            if (right)
                r.rightFirstTry += t.count;
        }
        // Later attempts count for the date too. The validity test lets the first tally set it.
        if (!r.lastPractised.isValid() || t.last > r.lastPractised)
            r.lastPractised = t.last;
        if (!right)
            page.mistakes[t.mistake] += t.count;
    }
    // After the tallies, so that stars join the summaries already made. A level with stars but no
    // tally gets its own row, with a dash for its share.
    for (const auto& [key, count] : stars)
        level(key.first, key.second).stars = count;
    for (auto& [key, r] : levels) {
        r.share = r.answers > 0 ? static_cast<double>(r.rightFirstTry) / r.answers : 0.0;
        page.levels.push_back(r);
    }
    // The same window as in lineChart; a day outside it would be drawn beside the plot.
    const QDate first = today.addDays(-7 * chartWeeks + 1);
    for (const auto& d : days)
        if (d.day >= first && d.day <= today && d.answers > 0)
            page.days.push_back({d.day, d.answers, static_cast<double>(d.right) / d.answers});
    // Takes single answers, not tallies, which is why the recent ones are passed in beside the
    // counts.
    page.next = progress::nextPractice(recent);
    return page;
}

ChildPage childPage(const progress::Store& store, const Child& child, QDate today)
{
    return childPage(child, store.tallies(child.id), store.dayTallies(child.id), store.recentFirstTries(child.id),
                     store.stars(child.id), today);
}

std::vector<progress::OverviewRow> classOverview(const progress::Store& store, const std::vector<Child>& children)
{
    std::vector<progress::OverviewRow> rows;
    for (const Child& child : children) {
        progress::OverviewRow row{child, 0, 0, {}, {}};
        int right = 0;
        std::map<QString, int> mistakes;
        // Counts by the same rules as childPage, but over all exercises and levels together. The
        // share therefore weighs by answers: 9 right of 10 and 0 of 30 give 9 / 40, not the mean
        // of the two shares.
        for (const auto& t : store.tallies(child.id)) {
            if (t.attempt == 1) {
                row.answers += t.count;
                if (t.mistake.isEmpty())
                    right += t.count;
            }
            if (!t.mistake.isEmpty())
                mistakes[t.mistake] += t.count;
            if (!row.lastPractised.isValid() || t.last > row.lastPractised)
                row.lastPractised = t.last;
        }
        // The most frequent kind; of equal ones the first in the bars' order.
        int most = 0;
        // A later kind must be strictly more frequent to replace an earlier one: counts of 4, 7
        // and 7 give the second kind. Without mistakes the key stays empty, and the overview shows
        // a dash.
        for (const auto& [key, count] : mistakeBars(mistakes))
            if (count > most) {
                most = count;
                row.weakestMistake = key;
            }
        row.share = row.answers > 0 ? static_cast<double>(right) / row.answers : 0.0;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::pair<QString, int>> mistakeBars(const std::map<QString, int>& mistakes)
{
    std::vector<std::pair<QString, int>> bars;
    // The order of mistakeKeys comes first, so a kind keeps its place among the bars whatever its
    // count. Kinds with no entry in the map get no bar.
    const QStringList known = progress::mistakeKeys();
    for (const QString& key : known)
        if (const auto it = mistakes.find(key); it != mistakes.end())
            bars.emplace_back(key, it->second);
    // Keys that mistakeKeys does not list follow in the map's order, so their counts are not lost
    // from the chart.
    for (const auto& [key, count] : mistakes)
        if (!known.contains(key))
            bars.emplace_back(key, count);
    return bars;
}

namespace {

// Lays out (and, for sheet `wanted`, paints) a child's page; returns its
// number of sheets. `p` is only used for the sheet painted.
int layOutChildPage(QPainter* p, const QRectF& area, const ChildPage& page, const QDate& today, int wanted)
{
    // The area's height in page units: 2480 by 3508 gives about 2970.
    const double height = area.height() * pageWidth / area.width();
    const double width = pageWidth - 2 * margin;
    const QString name = childName(page.child);
    // The heading uses `p` without a test. That holds because Sheets calls it only on the wanted
    // sheet, and a run without a painter wants none.
    Sheets sheets(height, wanted, [&](double y) {
        p->setPen(ink);
        p->setFont(font(42, true));
        text(*p, QRectF(margin, y, width, 70), QStringLiteral("Postępy: %1 (ciąg dalszy)").arg(name));
    });
    double y = 0;

    // From here on, each part first takes its room and then paints if told to. Whatever decides a
    // height must stay outside the painting branches, or the sheets would break differently from
    // one run to the next.
    if (sheets.place(200, y)) {
        const QString animal = progress::animalName(page.child.animal);
        title(*p, y, QStringLiteral("Postępy: %1").arg(name),
              (animal.isEmpty() ? QString() : animal + QStringLiteral(" · ")) +
                  QStringLiteral("stan na %1").arg(today.toString(QStringLiteral("dd.MM.yyyy"))));
    }

    // The table: its title with the header and the first row kept together,
    // the header again at the top of each further sheet.
    std::vector<QStringList> rows;
    for (const auto& l : page.levels)
        rows.push_back({exerciseName(l.exercise), QString::number(l.level), QString::number(l.answers),
                        shareText(l.share, l.answers), QString::number(l.stars), dateText(l.lastPractised)});
    // At least one row always exists, as the part below draws rows.front() together with the
    // header.
    if (rows.empty())
        rows.push_back({QStringLiteral("Jeszcze bez odpowiedzi.")});
    const Qt::Alignment right = Qt::AlignRight;
    // The widths add up to 1800, the page without its margins, so widening one column means
    // narrowing another.
    const std::vector<Column> columns{
        {QStringLiteral("Ćwiczenie"), 560, Qt::AlignLeft}, {QStringLiteral("Poziom"), 190, right},
        {QStringLiteral("Odpowiedzi"), 260, right},        {QStringLiteral("Dobrze za 1. razem"), 370, right},
        {QStringLiteral("Gwiazdki"), 200, right},          {QStringLiteral("Ostatnio"), 220, right}};
    const double rowHeight = rows.size() > 12 ? 46 : 56;
    // 80 for the section title, then one row's height each for the header and the first row, so a
    // title is never left alone at the foot of a sheet.
    if (sheets.place(80 + 2 * rowHeight, y)) {
        sectionTitle(*p, y, QStringLiteral("Ćwiczenia i poziomy"));
        tableHeader(*p, margin, y, columns, rowHeight);
        tableRow(*p, margin, y + rowHeight, columns, rows.front(), rowHeight);
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const int before = sheets.sheet();
        bool paint = sheets.place(rowHeight, y);
        // place has taken room for one row at the top of the new sheet. That room goes to the
        // header, and skip takes another for the row itself. With rows of 56, the header stands at
        // 280 and the row at 336, and the next row follows at 392.
        if (sheets.sheetChanged(before)) {
            // The row moved on: the header first, then the row under it.
            sheets.skip(rowHeight);
            if (paint)
                tableHeader(*p, margin, y, columns, rowHeight);
            y += rowHeight;
        }
        if (paint)
            tableRow(*p, margin, y, columns, rows[i], rowHeight);
    }
    sheets.skip(50);

    // 80 for the title and 480 for the chart, which leaves 40 free below it.
    if (sheets.place(600, y)) {
        sectionTitle(*p, y, QStringLiteral("Dobrze za pierwszym razem, dzień po dniu"));
        lineChart(*p, QRectF(margin, y, width, 480), page.days, today);
    }

    const auto bars = mistakeBars(page.mistakes);
    // Without mistakes the room of one bar is still kept, for the line that says there were none.
    const double barsHeight = 60.0 * static_cast<double>(std::max<std::size_t>(1, bars.size()));
    if (sheets.place(80 + barsHeight + 20, y)) {
        sectionTitle(*p, y, QStringLiteral("Rodzaje błędów"));
        barChart(*p, QRectF(margin, y, width, barsHeight), bars);
    }
    // Each kind's explanation on as many lines as it takes.
    const QFont explanationFont = font(28);
    // Each explanation is a part of its own, so the list may go on to the next sheet between two
    // kinds but not in the middle of one.
    for (const auto& [key, count] : bars) {
        const QString explanation = mistakeExplanation(key);
        if (explanation.isEmpty())
            continue;
        // Broken into lines in the counting run too, since the number of lines sets the height:
        // two lines take 88 units.
        const QStringList lines =
            wrapped(explanationFont, QStringLiteral("%1: %2").arg(progress::mistakeName(key), explanation), width);
        if (sheets.place(44.0 * static_cast<double>(lines.size()), y)) {
            p->setFont(explanationFont);
            p->setPen(ink);
            for (const QString& line : lines) {
                text(*p, QRectF(margin, y, width, 44), line);
                // Moves only the local `y`; the layout's own position already moved past the whole
                // explanation in place.
                y += 44;
            }
        }
    }
    sheets.skip(40);

    const QFont nextFont = font(40, true);
    // With no suggestion on the page, the line says that everything is mastered, so this part is
    // present on every child's page.
    const QStringList lines =
        wrapped(nextFont,
                QStringLiteral("Co ćwiczyć dalej: %1")
                    .arg(page.next ? suggestionText(*page.next) : QStringLiteral("wszystko opanowane")),
                width);
    if (sheets.place(70.0 * static_cast<double>(lines.size()), y)) {
        p->setFont(nextFont);
        p->setPen(ink);
        for (const QString& line : lines) {
            text(*p, QRectF(margin, y, width, 70), line);
            y += 70;
        }
    }
    return sheets.count();
}

}  // namespace

int childPageSheets(const ChildPage& page, const QRectF& area)
{
    // The empty date does no harm, as `today` is read only while painting. Lines are broken by the
    // font's own metrics, without a painter, so the count agrees with what paintChildPage later
    // does for the same area.
    return layOutChildPage(nullptr, area, page, {}, -1);
}

void paintChildPage(QPainter& p, const QRectF& area, const ChildPage& page, const QDate& today, int sheet)
{
    p.save();
    enterArea(p, area);
    // `sheet` counts from 0. The whole page is laid out again for each sheet, and a number past
    // the last one paints nothing.
    layOutChildPage(&p, area, page, today, sheet);
    p.restore();
}

void paintOverview(QPainter& p, const QRectF& area, const std::vector<progress::OverviewRow>& overview,
                   const QDate& today)
{
    p.save();
    enterArea(p, area);
    double y = margin;
    title(p, y, QStringLiteral("Postępy klasy"),
          QStringLiteral("stan na %1 · dzieci: %2")
              .arg(today.toString(QStringLiteral("dd.MM.yyyy")))
              .arg(overview.size()));
    std::vector<QStringList> rows;
    for (const auto& r : overview)
        rows.push_back({childName(r.child), QString::number(r.answers), shareText(r.share, r.answers),
                        r.weakestMistake.isEmpty() ? QStringLiteral("–") : progress::mistakeName(r.weakestMistake),
                        dateText(r.lastPractised)});
    const Qt::Alignment right = Qt::AlignRight;
    // The overview has to fit on one sheet. Up to 40 children get rows of 56; beyond that the rows
    // share 2400 units, so 60 children get 40 each, and the text shrinks with them.
    table(p, margin, y,
          {{QStringLiteral("Dziecko"), 500, Qt::AlignLeft},
           {QStringLiteral("Odpowiedzi"), 260, right},
           {QStringLiteral("Dobrze za 1. razem"), 370, right},
           {QStringLiteral("Najczęstszy błąd"), 450, Qt::AlignLeft},
           {QStringLiteral("Ostatnio"), 220, right}},
          rows, overview.size() > 40 ? 2400.0 / static_cast<double>(overview.size()) : 56);
    p.restore();
}

bool writeReportPdf(const QString& path, const std::vector<ChildPage>& pages,
                    const std::vector<progress::OverviewRow>& overview, const QDate& today, QString* error)
{
    // The function passed here answers with an empty string when the PDF was finished and with an
    // error text otherwise.
    return writeRegularFile(
        path,
        [&](QIODevice& file) {
            QPdfWriter writer(&file);
            // No margins from the writer, as the layout keeps its own 150 units; both together
            // would narrow the page.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            // Set before the painter begins and before the area is read, as the writer's width and
            // height in pixels depend on it.
            writer.setResolution(300);
            writer.setTitle(QStringLiteral("Tikotak – postępy"));
            writer.setCreator(QStringLiteral("Tikotak"));
            QPainter painter;
            if (!painter.begin(&writer))
                return QStringLiteral("błąd tworzenia PDF");
            const QRectF area(0, 0, writer.width(), writer.height());
            bool first = true;
            // Beginning to paint already opens the first page, so a new page is asked for only
            // from the second sheet on. Otherwise the PDF would start with a blank page.
            auto next = [&] {
                if (!first)
                    writer.newPage();
                first = false;
            };
            if (pages.size() > 1) {
                next();
                paintOverview(painter, area, overview, today);
            }
            // Each child starts on a new sheet. The sheets are counted with the same area they are
            // painted with, which the layout needs to break at the same places.
            for (const auto& page : pages)
                for (int sheet = 0, sheets = childPageSheets(page, area); sheet < sheets; ++sheet) {
                    next();
                    paintChildPage(painter, area, page, today, sheet);
                }
            // Ended here rather than left to the destructor, so that a failure to finish the PDF
            // is still reported.
            return painter.end() ? QString() : QStringLiteral("błąd tworzenia PDF");
        },
        error);
}

}  // namespace tikotak::report
