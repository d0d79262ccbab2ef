#include "lang/spoken.h"

#include "lang/day.h"
#include "lang/durations.h"
#include "lang/form.h"
#include "lang/texts.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <limits>
#include <vector>

namespace tikotak::lang {

namespace {

Recording embedded(const QString& name)
{
    return {Recording::Set::Embedded, name};
}

Recording folder(const QString& name)
{
    return {Recording::Set::Folder, name};
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The sentence as the words it says: lower case, no punctuation, single
// spaces. The colon of a time (7:50) stays, and so do the signs of a sum.
QStringList words(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const QString lower = text.toLower();
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (c.isLetterOrNumber()) {
            out += c;
        } else if (c == u':' && i > 0 && i + 1 < lower.size() && lower.at(i - 1).isDigit() &&
                   lower.at(i + 1).isDigit()) {
            out += c;
        } else if (c == u'−' || c == u'=' || c == u'+') {
            out += u' ';
            out += c;
            out += u' ';
        } else {
            out += u' ';
        }
    }
    return out.split(u' ', Qt::SkipEmptyParts);
}

QString key(const QStringList& tokens)
{
    return tokens.join(u' ');
}

// A file name from the words: Polish letters without their marks, words
// joined by '-'; a long one cut and told apart by a short digest.
QString slug(const QString& text)
{
    static const QHash<QChar, QChar> plain{{u'ą', u'a'}, {u'ć', u'c'}, {u'ę', u'e'}, {u'ł', u'l'}, {u'ń', u'n'},
                                           {u'ó', u'o'}, {u'ś', u's'}, {u'ź', u'z'}, {u'ż', u'z'}};
    QString name;
    for (const QString& word : words(text)) {
        QString w;
        for (QChar c : word) {
            c = plain.value(c, c);
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
                w += c;
        }
        if (w.isEmpty())
            continue;
        if (!name.isEmpty())
            name += u'-';
        name += w;
    }
    constexpr qsizetype longest = 40;
    if (name.size() > longest) {
        const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(6);
        name = name.left(longest) + u'-' + QString::fromLatin1(digest);
    }
    return QStringLiteral("t_") + name;
}

// Sentences already recorded for the windows, said by those recordings.
const QHash<QString, Recording>& earlierRecordings()
{
    static const QHash<QString, Recording> table = [] {
        QHash<QString, Recording> t;
        const auto add = [&t](const char* text, Recording r) { t.insert(key(words(QString::fromUtf8(text))), r); };
        add("Brawo!", embedded(QStringLiteral("EX_BRAWO")));
        add("Spróbuj jeszcze raz.", embedded(QStringLiteral("EX_JESZCZE")));
        add("Ustaw zegar tak, jak usłyszysz.", embedded(QStringLiteral("EX_USTAW")));
        add("Tym razem bez gwiazdki – spróbuj jeszcze raz!", embedded(QStringLiteral("EX_KONIEC_0")));
        add("Jest gwiazdka! Następnym razem może będą dwie.", embedded(QStringLiteral("EX_KONIEC_1")));
        add("Dwie gwiazdki! Tak trzymaj!", embedded(QStringLiteral("EX_KONIEC_2")));
        add("Wspaniale! Trzy gwiazdki!", embedded(QStringLiteral("EX_KONIEC_3")));
        add("Ile czasu minęło?", embedded(QStringLiteral("EX_OBL_ILE")));
        add("O której się skończy?", embedded(QStringLiteral("EX_OBL_SKONCZY")));
        add("O której się zaczęło?", embedded(QStringLiteral("EX_OBL_ZACZELO")));
        add("rano", folder(QStringLiteral("rano")));
        add("przed południem", folder(QStringLiteral("przed-poludniem")));
        add("po południu", folder(QStringLiteral("po-poludniu")));
        add("wieczorem", folder(QStringLiteral("wieczorem")));
        add("w nocy", folder(QStringLiteral("w-nocy")));
        add("północ", folder(QStringLiteral("polnoc")));
        add("południe", folder(QStringLiteral("poludnie")));
        return t;
    }();
    return table;
}

// Texts of the table that are a legend to look at, not a sentence to say.
bool unspoken(Text k)
{
    return k == Text::StarsTable;
}

// The hours after "o", "od" and "do": "o siódmej", "do dwudziestej trzeciej".
constexpr std::array<const char*, 24> obliqueHours{"północy",
                                                   "pierwszej",
                                                   "drugiej",
                                                   "trzeciej",
                                                   "czwartej",
                                                   "piątej",
                                                   "szóstej",
                                                   "siódmej",
                                                   "ósmej",
                                                   "dziewiątej",
                                                   "dziesiątej",
                                                   "jedenastej",
                                                   "dwunastej",
                                                   "trzynastej",
                                                   "czternastej",
                                                   "piętnastej",
                                                   "szesnastej",
                                                   "siedemnastej",
                                                   "osiemnastej",
                                                   "dziewiętnastej",
                                                   "dwudziestej",
                                                   "dwudziestej pierwszej",
                                                   "dwudziestej drugiej",
                                                   "dwudziestej trzeciej"};

Recording obliqueHour(int hour)
{
    return folder(QStringLiteral("hd_") + twoDigits(hour));
}

// The hours after "przed" and "za": "przed czwartą".
constexpr std::array<const char*, 12> instrumentalHours{"pierwszą",  "drugą",     "trzecią",   "czwartą",
                                                        "piątą",     "szóstą",    "siódmą",    "ósmą",
                                                        "dziewiątą", "dziesiątą", "jedenastą", "dwunastą"};

Recording instrumentalHour(int hour)
{
    return folder(QStringLiteral("hn_") + twoDigits(hour));
}

// The numbers no minute recording says: "jeden" and "dwa" as counted, not
// as minutes, the tens from sixty and the hundreds up to twelve hours.
struct NumberWord {
    int value;
    const char* words;
};
constexpr std::array<NumberWord, 13> numberWords{{{1, "jeden"},
                                                  {2, "dwa"},
                                                  {60, "sześćdziesiąt"},
                                                  {70, "siedemdziesiąt"},
                                                  {80, "osiemdziesiąt"},
                                                  {90, "dziewięćdziesiąt"},
                                                  {100, "sto"},
                                                  {200, "dwieście"},
                                                  {300, "trzysta"},
                                                  {400, "czterysta"},
                                                  {500, "pięćset"},
                                                  {600, "sześćset"},
                                                  {700, "siedemset"}}};

Recording numberRecording(int value)
{
    return folder(QStringLiteral("n_") + QString::number(value));
}

// The counts after "do" take the genitive: "Licz piątkami do dwudziestu
// pięciu". The fives of the minute hand are all a hint counts to.
constexpr std::array<NumberWord, 7> genitiveWords{{{5, "pięciu"},
                                                   {10, "dziesięciu"},
                                                   {15, "piętnastu"},
                                                   {20, "dwudziestu"},
                                                   {30, "trzydziestu"},
                                                   {40, "czterdziestu"},
                                                   {50, "pięćdziesięciu"}}};

Recording genitiveRecording(int value)
{
    return folder(QStringLiteral("ng_") + QString::number(value));
}

// A count of fives 5..55 after "do"; nothing for any other number, which is
// then not said rather than said in the wrong case.
QList<Recording> genitiveRecordings(int n)
{
    if (n < 5 || n > 55 || n % 5 != 0)
        return {};
    if (n <= 20 || n % 10 == 0)
        return {genitiveRecording(n)};
    return {genitiveRecording(n / 10 * 10), genitiveRecording(5)};
}

// A number 0..799 as counted. Before "minut…" or "godzin…" the count is
// feminine ("jedna", "dwie", "dwadzieścia dwie"), as the minute recordings
// say it.
QList<Recording> countRecordings(int n, bool feminine)
{
    if (n < 0 || n >= 800)
        return {};
    if (n == 0)
        return {embedded(QStringLiteral("h_00"))};
    if (n == 1)
        return {feminine ? folder(QStringLiteral("d_jedna")) : numberRecording(1)};
    QList<Recording> out;
    if (n >= 100)
        out << numberRecording(n / 100 * 100);
    const int rest = n % 100;
    const int tens = rest / 10 * 10;
    const int unit = rest % 10;
    if (rest == 0)
        return out;
    if (rest < 10) {
        if (unit == 1)
            out << numberRecording(1);
        else if (unit == 2 && !feminine)
            out << numberRecording(2);
        else
            out << folder(QStringLiteral("m_") + twoDigits(unit));
        return out;
    }
    if (rest < 60) {
        if (unit == 2 && !feminine && rest > 20)
            out << embedded(QStringLiteral("m_") + twoDigits(tens)) << numberRecording(2);
        else
            out << embedded(QStringLiteral("m_") + twoDigits(rest));
        return out;
    }
    out << numberRecording(tens);
    if (unit == 1)
        out << numberRecording(1);
    else if (unit == 2 && !feminine)
        out << numberRecording(2);
    else if (unit > 0)
        out << folder(QStringLiteral("m_") + twoDigits(unit));
    return out;
}

// A time in digits. Two digits for the hour, or an hour of the afternoon,
// is a time of the 24-hour clock.
std::optional<QList<Recording>> timeRecordings(const QString& token, bool afterPreposition)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d\\d)$"));
    const QRegularExpressionMatch match = pattern.match(token);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    const bool dayClock = hour == 0 || hour > 12 || (match.captured(1).size() == 2 && hour < 10);
    QList<Recording> said =
        dayClock ? digitalRecordings(TimeOfDay{hour, minute}, true) : digitalRecordings(hour, minute);
    if (!afterPreposition || (hour == 0 && minute != 0))
        return said;
    if (minute == 0)
        return QList<Recording>{obliqueHour(hour)};
    said.front() = obliqueHour(hour);
    return said;
}

struct Lexicon {
    QHash<QString, QList<Recording>> entries;
    int longest = 1;  // words in the longest entry

    void add(const QString& text, const QList<Recording>& recordings)
    {
        const QStringList tokens = words(text);
        if (tokens.isEmpty() || recordings.isEmpty())
            return;
        const QString k = key(tokens);
        if (entries.contains(k))
            return;
        entries.insert(k, recordings);
        longest = std::max(longest, static_cast<int>(tokens.size()));
    }
};

// Everything said by recordings of its own: the sentences recorded whole,
// the readings, the spans of time and the nouns after a count.
const Lexicon& readingsLexicon()
{
    static const Lexicon table = [] {
        Lexicon l;
        for (auto it = earlierRecordings().cbegin(); it != earlierRecordings().cend(); ++it)
            l.add(it.key(), {it.value()});
        // The readings of every time, on the dial and in the whole day.
        for (int h = 1; h <= 12; ++h)
            for (int m = 0; m < 60; ++m) {
                l.add(digitalReading(h, m), digitalRecordings(h, m));
                l.add(colloquialReading(h, m), colloquialRecordings(h, m));
                for (Form f : allForms)
                    if (m == 0)
                        l.add(meaningOfDigits(h, m, f), colloquialRecordings(h, 0));
                    else
                        l.add(meaningOfDigits(h, m, f), exerciseRecordings(h, m, f));
            }
        for (int h = 0; h < 24; ++h)
            for (int m = 0; m < 60; ++m) {
                l.add(digitalReading(TimeOfDay{h, m}, true), digitalRecordings(TimeOfDay{h, m}, true));
                l.add(colloquialReading(TimeOfDay{h, m}, true), colloquialRecordings(TimeOfDay{h, m}, true));
                const QList<Recording> digital = digitalRecordings(TimeOfDay{h, m}, true);
                l.add(meaningOfDigits(TimeOfDay{h, m}, Convention::Digital),
                      m == 0 && h != 0 ? digital.mid(0, 1) : digital);
                l.add(meaningOfDigits(TimeOfDay{h, m}, Convention::Colloquial),
                      colloquialRecordings(TimeOfDay{h, m}, true));
            }
        // Spans of time, in words and as an answer's short digits.
        for (int m = shortestDuration; m <= longestDuration; ++m) {
            l.add(durationWords(m, DurationCase::Nominative), durationRecordings(m, DurationCase::Nominative));
            l.add(durationWords(m, DurationCase::Accusative), durationRecordings(m, DurationCase::Accusative));
            l.add(durationDigits(m), durationRecordings(m, DurationCase::Nominative));
        }
        // The hours on their own in the other cases the explanations use
        // ("wpół do czwartej to pół godziny przed czwartą").
        for (int h = 1; h < 24; ++h)
            l.add(QString::fromUtf8(obliqueHours[h]), {obliqueHour(h)});
        for (int h = 1; h <= 12; ++h)
            l.add(QString::fromUtf8(instrumentalHours[h - 1]), {instrumentalHour(h)});
        // The nouns after a count.
        l.add(QStringLiteral("minuta"), {folder(QStringLiteral("m_01"))});
        l.add(QStringLiteral("minuty"), {folder(QStringLiteral("d_minuty"))});
        l.add(QStringLiteral("minut"), {folder(QStringLiteral("d_minut"))});
        return l;
    }();
    return table;
}

bool isNumber(const QString& token)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
    return digits.match(token).hasMatch();
}

// The recordings that say the words, the fewest pieces from each place to
// the end, or nothing when some word has none.
std::optional<QList<Recording>> parse(const QStringList& tokens, const Lexicon& l)
{
    const auto n = tokens.size();
    constexpr int none = std::numeric_limits<int>::max();
    std::vector<int> pieces(n + 1, none);
    std::vector<QList<Recording>> said(n + 1);
    std::vector<qsizetype> next(n + 1, 0);
    pieces[n] = 0;
    for (qsizetype i = n - 1; i >= 0; --i) {
        const auto take = [&](qsizetype end, const QList<Recording>& recordings) {
            if (pieces[end] != none && pieces[end] + 1 < pieces[i]) {
                pieces[i] = pieces[end] + 1;
                said[i] = recordings;
                next[i] = end;
            }
        };
        const QString& token = tokens[i];
        const bool afterPreposition =
            i > 0 && (tokens[i - 1] == u"o" || tokens[i - 1] == u"od" || tokens[i - 1] == u"do");
        if (const auto time = timeRecordings(token, afterPreposition))
            take(i + 1, *time);
        if (isNumber(token) && i > 0 && tokens[i - 1] == u"do") {
            const QList<Recording> count = genitiveRecordings(token.toInt());
            if (!count.isEmpty())
                take(i + 1, count);
        } else if (isNumber(token)) {
            const bool feminine =
                i + 1 < n && (tokens[i + 1].startsWith(u"minut") || tokens[i + 1].startsWith(u"godzin"));
            const QList<Recording> count = countRecordings(token.toInt(), feminine);
            if (!count.isEmpty())
                take(i + 1, count);
        }
        for (qsizetype end = std::min<qsizetype>(n, i + l.longest); end > i; --end) {
            const auto found = l.entries.constFind(key(tokens.mid(i, end - i)));
            if (found != l.entries.cend())
                take(end, *found);
        }
    }
    if (pieces[0] == none)
        return std::nullopt;
    QList<Recording> out;
    for (qsizetype i = 0; i < n; i = next[i])
        out << said[i];
    return out;
}

// The fixed words of every text that nothing else says, phrase by phrase:
// cut at each %1 … and after each sentence's end, comma or colon, so that a
// phrase stays a few words long and is shared by the texts that use it.
struct TextPhrase {
    QString shown;  // as the texts write it
    Phrase phrase;  // as it is said
};

QList<TextPhrase> textPhrases()
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    static const QRegularExpression pieceEnd(QStringLiteral("(?<=[.?!,:;…])\\s+"));
    QList<TextPhrase> phrases;
    QHash<QString, bool> seen;
    for (Text k : allTexts()) {
        if (unspoken(k) || earlierRecordings().contains(key(words(text(k)))))
            continue;
        for (const QString& segment : text(k).split(placeholder)) {
            for (QString piece : segment.split(pieceEnd)) {
                piece = piece.trimmed();
                while (!piece.isEmpty() && QStringLiteral(",.;:–—").contains(piece.front()))
                    piece = piece.mid(1).trimmed();
                while (!piece.isEmpty() && QStringLiteral(",;:–—…").contains(piece.back()))
                    piece.chop(1);
                piece = piece.trimmed();
                const QString k2 = key(words(piece));
                if (k2.isEmpty() || seen.contains(k2) || parse(words(piece), readingsLexicon()))
                    continue;
                seen.insert(k2, true);
                // The signs of a sum are said as words.
                QString said = piece;
                said.replace(QStringLiteral("−"), QStringLiteral("minus"));
                said.replace(QStringLiteral("="), QStringLiteral("równa się"));
                phrases.append({piece, {slug(said), said}});
            }
        }
    }
    return phrases;
}

const Lexicon& lexicon()
{
    static const Lexicon table = [] {
        Lexicon l = readingsLexicon();
        for (const TextPhrase& p : textPhrases())
            l.add(p.shown, {folder(p.phrase.name)});
        return l;
    }();
    return table;
}

}  // namespace

std::optional<QList<Recording>> spokenRecordings(const QString& shown)
{
    return parse(words(shown), lexicon());
}

QList<Phrase> spokenPhrases()
{
    QList<Phrase> phrases;
    for (const TextPhrase& p : textPhrases())
        phrases.append(p.phrase);
    for (int h = 0; h < 24; ++h)
        phrases.append({obliqueHour(h).name, QString::fromUtf8(obliqueHours[h])});
    for (int h = 1; h <= 12; ++h)
        phrases.append({instrumentalHour(h).name, QString::fromUtf8(instrumentalHours[h - 1])});
    for (const NumberWord& w : numberWords)
        phrases.append({numberRecording(w.value).name, QString::fromUtf8(w.words)});
    for (const NumberWord& w : genitiveWords)
        phrases.append({genitiveRecording(w.value).name, QString::fromUtf8(w.words)});
    return phrases;
}

}  // namespace tikotak::lang
