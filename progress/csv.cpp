/*
 * Builds the whole CSV text in memory: child names are looked up by id, an answer becomes a list
 * of strings, and each field, the header's too, goes through csvField before the row is joined.
 */
#include "progress/csv.h"

#include <QStringList>

#include <map>

namespace tikotak::progress {

QString csvField(const QString& text)
{
    QString field = text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    // This test comes after the apostrophe is added, so that the apostrophe ends up inside the
    // quotes: =1,5 becomes "'=1,5".
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n')) ||
        field.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair goes on; the other way round the outer
        // pair would be doubled too.
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QByteArray answersCsv(const std::vector<Child>& children, const std::vector<Answer>& answers)
{
    std::map<ChildId, QString> names;
    for (const Child& c : children)
        names[c.id] = c.name.isEmpty() ? QStringLiteral("(bez imienia)") : c.name;

    const auto row = [](const QStringList& fields) {
        QStringList out;
        for (const QString& f : fields)
            out << csvField(f);
        return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    QString text = row({QStringLiteral("dziecko"), QStringLiteral("ćwiczenie"), QStringLiteral("poziom"),
                        QStringLiteral("forma"), QStringLiteral("opcje"), QStringLiteral("godzina zadana"),
                        QStringLiteral("odpowiedź"), QStringLiteral("próba"), QStringLiteral("błąd"),
                        QStringLiteral("sekundy"), QStringLiteral("data i godzina")});
    // A calculation's duration is minutes, not a time of the day.
    const auto value = [](const Answer& a, int minutes) {
        // The other calculation forms hold times of the day, so the form is checked as well: 90 is
        // "90 min" for a duration and "01:30" otherwise.
        return a.exercise == calculationsKey() && a.form == askedKey(exercise::Asked::Duration)
                   ? QStringLiteral("%1 min").arg(minutes)
                   : timeText(minutes);
    };
    for (const Answer& a : answers) {
        const auto name = names.find(a.child);
        if (name == names.end())
            continue;
        // Dividing by 1000.0 keeps the fraction: 2500 ms is written as "2.5".
        text += row({name->second, a.exercise, QString::number(a.level), a.form, a.options, value(a, a.asked),
                     value(a, a.answered), QString::number(a.attempt), a.mistake,
                     QString::number(a.millis / 1000.0, 'f', 1), a.at.toLocalTime().toString(Qt::ISODate)});
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace tikotak::progress
