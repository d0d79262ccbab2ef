/*
 * Writes answers as CSV rows, either into one byte array from a list or piece by piece from the
 * store into a device. Both ways start with the byte order mark and the header, look up the
 * child's name by id and build each row with the same function, so their output has the same
 * shape. The streaming way gathers rows in a buffer, and its callback ends the reading early when
 * a write fails or the caller asks to stop.
 */
#include "progress/csv.h"

#include <QIODevice>
#include <QStringList>

namespace tikotak::progress {

namespace {

const QByteArray bom("\xEF\xBB\xBF");

// A number with the decimal comma.
QString decimal(double value)
{
    // QString::number() writes a point whatever the locale, so replacing it is enough: 3.24
    // becomes "3,2".
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QString csvField(const QString& text)
{
    QString field = text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Leading spaces are skipped for the test but kept in the field: "  =1+1" is written as "'
    // =1+1". Text of spaces alone reaches the end and gets no apostrophe.
    qsizetype first = 0;
    while (first < field.size() && field[first] == u' ')
        ++first;
    if (first < field.size() && formulaStarts.contains(field[first]))
        field.prepend(QLatin1Char('\''));
    field.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QByteArray csvHeader()
{
    QStringList out;
    // The order here must match the order of the fields in csvRow(), since nothing else ties a
    // heading to its column.
    for (const char* name : {"dziecko", "ćwiczenie", "poziom", "forma", "opcje", "godzina zadana", "odpowiedź", "próba",
                             "błąd", "sekundy", "data i godzina"})
        out << csvField(QString::fromUtf8(name));
    return (out.join(QLatin1Char(csvSeparator)) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray csvRow(const QString& childName, const Answer& a)
{
    // A calculation's duration is minutes, not a time of the day.
    const auto value = [&a](int minutes) {
        // A duration of 90 is written "90 min"; as a time of the day it would read "01:30".
        return a.exercise == calculationsKey() && a.form == askedKey(exercise::Asked::Duration)
            ? QStringLiteral("%1 min").arg(minutes)
            : timeText(minutes);
    };
    const QStringList fields{csvField(childName),
                             csvField(a.exercise),
                             QString::number(a.level),
                             csvField(a.form),
                             csvField(a.options),
                             csvField(value(a.asked)),
                             csvField(value(a.answered)),
                             QString::number(a.attempt),
                             csvField(a.mistake),
                             decimal(a.millis / 1000.0),
                             csvField(a.at.toLocalTime().toString(Qt::ISODate))};
    return (fields.join(QLatin1Char(csvSeparator)) + QStringLiteral("\r\n")).toUtf8();
}

std::map<ChildId, QString> csvNames(const std::vector<Child>& children)
{
    std::map<ChildId, QString> names;
    for (const Child& c : children)
        names[c.id] = c.name.isEmpty() ? QStringLiteral("(bez imienia)") : c.name;
    return names;
}

QByteArray answersCsv(const std::vector<Child>& children, const std::vector<Answer>& answers)
{
    const auto names = csvNames(children);
    QByteArray bytes = bom + csvHeader();
    // An answer whose child has no entry in the names is skipped without a word.
    for (const Answer& a : answers)
        if (const auto name = names.find(a.child); name != names.end())
            bytes += csvRow(name->second, a);
    return bytes;
}

QString writeAnswersCsv(QIODevice& out, const Store& store, const std::vector<Child>& children,
                        const std::function<bool(qint64)>& progress)
{
    const auto names = csvNames(children);
    std::vector<ChildId> ids;
    for (const Child& c : children)
        ids.push_back(c.id);
    QByteArray buffer = bom + csvHeader();
    QString problem;
    qint64 written = 0;
    // Empties the buffer into the device. A short write counts as a failure; the reason goes into
    // `problem`, which is looked at once the reading has ended.
    const auto flush = [&] {
        if (out.write(buffer) != buffer.size()) {
            problem = out.errorString();
            return false;
        }
        buffer.clear();
        return true;
    };
    if (progress && !progress(0))
        return QStringLiteral("przerwano");
    bool stopped = false;
    const bool read = store.forEachAnswer(ids, [&](const Answer& a) {
        if (const auto name = names.find(a.child); name != names.end())
            buffer += csvRow(name->second, a);
        ++written;
        // Rows go out in pieces of about 64 KiB, which bounds the memory used and spares the
        // device a write per row.
        if (buffer.size() >= 64 * 1024 && !flush())
            return false;
        if (progress && written % 1000 == 0 && !progress(written)) {
            stopped = true;
            return false;
        }
        return true;
    });
    // The callback's own reasons for ending come first, so that a failed write or a requested stop
    // is not reported as a failure to read the store.
    if (!problem.isEmpty())
        return problem;
    if (stopped)
        return QStringLiteral("przerwano");
    if (!read || store.readFailed())
        return store.problem().isEmpty() ? QStringLiteral("błąd odczytu postępów") : store.problem();
    // Writes what stayed below the 64 KiB limit. With no answers at all this is the only write,
    // and it holds the mark and the header.
    if (!flush())
        return problem;
    // The final count is only told; the answer is ignored because everything has been written by
    // now.
    if (progress)
        progress(written);
    return {};
}

}  // namespace tikotak::progress
