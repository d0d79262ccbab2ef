// The CSV export as a Polish spreadsheet reads it: the header, UTF-8 with a
// byte order mark, `;` between fields, every text quoted, the decimal comma,
// the formula prefix and one row per answer, read back with a parser of the
// test's own; and the export straight from a store.
#include "progress/csv.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace tikotak::progress;

namespace {

// Fields of every record split on `;`, quotes as RFC 4180 has them; CR LF
// ends a record.
QList<QStringList> parse(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a""b" reads as a"b. The second quote
            // is skipped here, or the next turn would take it for the closing one.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                // The closing quote is dropped, so a parsed record no longer tells quoted text
                // from a bare number. That is why answers() also looks at one raw line.
                quoted = false;
            } else {
                // Between quotes a semicolon or a line break is an ordinary character and ends
                // neither field nor record.
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Two fields with one semicolon between them: the last field has no separator after it
            // and is added here. A CR or LF standing alone falls through to the last branch and
            // stays in the field.
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // What follows the last CR LF is not returned, so a final record without its line end would be
    // missing from the list. answers() checks the ending before it parses.
    return records;
}

// An empty mistake makes a right answer, any other text a wrong one at 06:30 instead of 07:30. The
// second is the one part of the time that differs, so it tells the rows apart.
Answer answer(ChildId child, const QString& mistake, int second)
{
    Answer a;
    a.child = child;
    a.exercise = QStringLiteral("ktora_godzina");
    a.level = 2;
    a.form = QStringLiteral("potocznie");
    // Times of day are minutes since midnight: 7 * 60 + 30 = 450, exported as 07:30.
    a.asked = 7 * 60 + 30;
    a.answered = mistake.isEmpty() ? a.asked : 6 * 60 + 30;
    a.mistake = mistake;
    // Exported in seconds with one decimal and a comma: 3240 ms becomes 3,2.
    a.millis = 3240;
    a.at = QDateTime(QDate(2026, 12, 3), QTime(14, 5, second));
    return a;
}

}  // namespace

class TestProgressCsv : public QObject {
    Q_OBJECT
private slots:
    void field_data();
    void field();
    void answers();
    void fromStore();
};

void TestProgressCsv::field_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << QStringLiteral("Ola") << QStringLiteral("\"Ola\"");
    // A null text still gives a pair of quotes, not an empty cell.
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
    QTest::newRow("formula =") << QStringLiteral("=1+1") << QStringLiteral("\"'=1+1\"");
    QTest::newRow("formula +") << QStringLiteral("+48 600") << QStringLiteral("\"'+48 600\"");
    QTest::newRow("formula -") << QStringLiteral("-2+3") << QStringLiteral("\"'-2+3\"");
    QTest::newRow("formula @") << QStringLiteral("@SUM(A1)") << QStringLiteral("\"'@SUM(A1)\"");
    QTest::newRow("tab first") << QStringLiteral("\t=1") << QStringLiteral("\"'\t=1\"");
    // Leading spaces do not hide the sign. The apostrophe goes in front of the spaces, and the
    // spaces stay.
    QTest::newRow("formula after spaces") << QStringLiteral("  =1") << QStringLiteral("\"'  =1\"");
    QTest::newRow("sign inside is fine") << QStringLiteral("Ola=Ala") << QStringLiteral("\"Ola=Ala\"");
    QTest::newRow("separator") << QStringLiteral("Nowak; Ola") << QStringLiteral("\"Nowak; Ola\"");
    QTest::newRow("quotes") << QStringLiteral("Ola \"Mała\"") << QStringLiteral("\"Ola \"\"Mała\"\"\"");
    QTest::newRow("new line") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
    // The text begins with x, so it gets no apostrophe; the quotes alone keep the formula after
    // the semicolon inside the cell.
    QTest::newRow("formula with a separator")
        << QStringLiteral("x;=cmd|'/c calc'!A0;") << QStringLiteral("\"x;=cmd|'/c calc'!A0;\"");
    QTest::newRow("formula with quotes") << QStringLiteral("=HYPERLINK(\"x\";\"y\")")
                                         << QStringLiteral("\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"");
}

void TestProgressCsv::field()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(csvField(text), written);
}

void TestProgressCsv::answers()
{
    // The children stand in another order than their answers below. The rows are expected in the
    // order of the answers, so record 2 belongs to child 2 and child 5 comes last.
    const std::vector<Child> chosen{{1, QStringLiteral("Zażółć Gęślą 🦊"), QStringLiteral("lis")},
                                    {5, QStringLiteral("x;=cmd|'/c calc'!A0;"), QStringLiteral("lis")},
                                    {2, QStringLiteral("Bobby\"); DROP TABLE children;--"), QStringLiteral("kot")},
                                    {3, QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("sowa")},
                                    {4, QString(), QString()}};
    const std::vector<Answer> answers{answer(1, {}, 1),
                                      answer(2, QStringLiteral("za_zamiast_po"), 2),
                                      answer(9, {}, 3),  // a child not chosen
                                      answer(1, QStringLiteral("godzina_obok"), 4),
                                      answer(3, {}, 5),
                                      answer(4, {}, 6),
                                      answer(5, {}, 7)};
    const QByteArray bytes = answersCsv(chosen, answers);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    // fromUtf8 turns invalid bytes into replacement characters, so a broken sequence would not
    // come back as the same bytes.
    QCOMPARE(text.toUtf8(), bytes.mid(3));  // valid UTF-8 throughout
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));

    const auto records = parse(text);
    QCOMPARE(records.size(), 1 + 6);  // the header, then one row per answer of the chosen
    QCOMPARE(records[0],
             (QStringList{QStringLiteral("dziecko"), QStringLiteral("ćwiczenie"), QStringLiteral("poziom"),
                          QStringLiteral("forma"), QStringLiteral("opcje"), QStringLiteral("godzina zadana"),
                          QStringLiteral("odpowiedź"), QStringLiteral("próba"), QStringLiteral("błąd"),
                          QStringLiteral("sekundy"), QStringLiteral("data i godzina")}));
    for (const QStringList& r : records)
        QCOMPARE(r.size(), 11);
    // The fixture sets neither options nor an attempt: the options cell is empty and the attempt
    // is written as 1. The time has no zone suffix.
    QCOMPARE(
        records[1],
        (QStringList{QStringLiteral("Zażółć Gęślą 🦊"), QStringLiteral("ktora_godzina"), QStringLiteral("2"),
                     QStringLiteral("potocznie"), QString(), QStringLiteral("07:30"), QStringLiteral("07:30"),
                     QStringLiteral("1"), QString(), QStringLiteral("3,2"), QStringLiteral("2026-12-03T14:05:01")}));
    QCOMPARE(records[2][0], QStringLiteral("Bobby\"); DROP TABLE children;--"));
    QCOMPARE(records[2][8], QStringLiteral("za_zamiast_po"));
    QCOMPARE(records[3][0], QStringLiteral("Zażółć Gęślą 🦊"));
    QCOMPARE(records[3][6], QStringLiteral("06:30"));
    // The apostrophe is part of the cell's text, so it is still there after parsing.
    QCOMPARE(records[4][0], QStringLiteral("'=cmd|' /C calc'!A0"));
    QCOMPARE(records[5][0], QStringLiteral("(bez imienia)"));
    // A `;` and a formula in a name stay in the name's one cell.
    QCOMPARE(records[6][0], QStringLiteral("x;=cmd|'/c calc'!A0;"));
    QCOMPARE(records[6][1], QStringLiteral("ktora_godzina"));
    // Text is quoted, numbers are not: a spreadsheet takes them as numbers.
    const QStringList raw = text.split(QStringLiteral("\r\n"))[1].split(QLatin1Char(';'));
    // Splitting on bare semicolons works for this row because none of its fields holds one. Unlike
    // parse(), it leaves the quotes in place.
    QCOMPARE(raw[0].front(), QLatin1Char('"'));
    QCOMPARE(raw[2], QStringLiteral("2"));
    QCOMPARE(raw[9], QStringLiteral("3,2"));
    // No field of any row starts as a formula.
    for (const QStringList& r : records)
        for (const QString& f : r)
            QVERIFY2(f.isEmpty() || !QStringLiteral("=+-@").contains(f.front()), qPrintable(f));

    QCOMPARE(parse(QString::fromUtf8(answersCsv(chosen, {}).mid(3))).size(), 1);  // the header alone

    // A calculation's duration is written as minutes; its times as times.
    Answer duration = answer(1, QStringLiteral("sto_minut"), 7);
    // With this exercise the form decides the unit: ile_minelo gives minutes, koniec gives times
    // of day. The numbers are held alike, so 130 must come out as 130 min and not as 02:10.
    duration.exercise = calculationsKey();
    duration.form = QStringLiteral("ile_minelo");
    duration.asked = 90;
    duration.answered = 130;
    Answer end = duration;
    end.form = QStringLiteral("koniec");
    end.asked = 8 * 60 + 10;
    end.answered = 9 * 60 + 10;
    const auto calc = parse(QString::fromUtf8(answersCsv(chosen, {duration, end}).mid(3)));
    QCOMPARE(calc.size(), 3);
    // Columns 5 and 6 are the time asked and the answer.
    QCOMPARE(calc[1].mid(5, 2), (QStringList{QStringLiteral("90 min"), QStringLiteral("130 min")}));
    QCOMPARE(calc[2].mid(5, 2), (QStringList{QStringLiteral("08:10"), QStringLiteral("09:10")}));
}

// Straight from a store the bytes are those of the answers read whole, and a
// progress that says stop ends the export with a problem.
void TestProgressCsv::fromStore()
{
    // Declared before the store, so it is destroyed after it: the store has closed its file when
    // the folder is removed.
    QTemporaryDir dir;
    Store store({dir.filePath(QStringLiteral("postepy.sqlite"))});
    const ChildId ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
    const ChildId kuba = store.addChild(QStringLiteral("Kuba"), QStringLiteral("pies")).value();
    std::vector<Answer> answers;
    // Every third answer is Kuba's, 834 of the 2500, and the rest are Ola's. The seconds repeat
    // after 60 answers, so many share a time and the two ways of exporting must also agree on the
    // order of equal times.
    for (int i = 0; i < 2500; ++i)
        answers.push_back(answer(i % 3 ? ola : kuba, i % 5 ? QString() : QStringLiteral("inny"), i % 60));
    QVERIFY(store.addAnswers(answers));
    const std::vector<Child> one{*store.child(ola)};
    const std::vector<Child> both{*store.child(ola), *store.child(kuba)};
    for (const auto& chosen : {one, both}) {
        std::vector<ChildId> ids;
        for (const Child& c : chosen)
            ids.push_back(c.id);
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        // An empty text means success; otherwise the text names the problem.
        QCOMPARE(writeAnswersCsv(out, store, chosen), QString());
        QCOMPARE(out.data(), answersCsv(chosen, store.answers(ids)));
    }
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    qint64 seen = 0;
    // The progress function says stop as soon as 1000 rows or more are reported. That seen is
    // exactly 1000 shows that a report comes at that count and that none follows the refusal.
    QVERIFY(!writeAnswersCsv(out, store, both, [&](qint64 written) {
                 seen = written;
                 return written < 1000;
             }).isEmpty());
    QCOMPARE(seen, 1000);
}

QTEST_GUILESS_MAIN(TestProgressCsv)
#include "tst_progress_csv.moc"
