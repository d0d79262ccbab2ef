// The program's command line as a shell meets it, without a display: a
// mistyped or repeated option, a missing value or a stray word is refused
// with exit status 2 and one line naming it, before any window or file;
// --help and --version answer with 0; Qt's own options still reach the window;
// the manual page describes every option --help lists.
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using tikotak::test::Run;
using tikotak::test::runProgram;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void manualPageHasEveryOption();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // what stdout must hold; empty: nothing at all
    QTest::addColumn<QStringList>("named");  // what the one line on stderr must hold

    QTest::newRow("help") << QStringList{"--help"} << 0 << "Użycie: tikotak" << QStringList{};
    QTest::newRow("short help") << QStringList{"-h"} << 0 << "--report" << QStringList{};
    QTest::newRow("help beside a mistake") << QStringList{"--bogus", "--help"} << 0 << "Użycie" << QStringList{};
    QTest::newRow("version") << QStringList{"--version"} << 0 << "tikotak 1." << QStringList{};

    QTest::newRow("mistyped worksheet") << QStringList{"--wrksheet", "x.pdf"} << 2 << "" << QStringList{"„--wrksheet”"};
    QTest::newRow("mistyped report") << QStringList{"--repot", "a.pdf"} << 2 << "" << QStringList{"„--repot”"};
    QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << "" << QStringList{"„-x”"};
    QTest::newRow("unknown option with a value") << QStringList{"--colour=red"} << 2 << "" << QStringList{"„--colour”"};
    QTest::newRow("a stray word") << QStringList{"zegar"} << 2 << "" << QStringList{"„zegar”"};
    QTest::newRow("escape in an unknown option") << QStringList{"--x\x1b[2J"} << 2 << "" << QStringList{"--x\\x1b[2J"};

    QTest::newRow("report twice") << QStringList{"--report", "a.pdf", "--report", "b.csv"} << 2 << ""
                                  << QStringList{"--report", "więcej niż raz"};
    QTest::newRow("child twice") << QStringList{"--report", "a.pdf", "--child", "Ola", "--child", "Kuba"} << 2 << ""
                                 << QStringList{"--child", "więcej niż raz"};
    QTest::newRow("mono twice") << QStringList{"--worksheet", "a.pdf", "--mono", "--mono"} << 2 << ""
                                << QStringList{"--mono", "więcej niż raz"};
    QTest::newRow("school twice") << QStringList{"--szkola", "service=a", "--szkola", "service=b"} << 2 << ""
                                  << QStringList{"--szkola", "więcej niż raz"};
    QTest::newRow("class without a value") << QStringList{"--klasa"} << 2 << "" << QStringList{"--klasa", "wartości"};
    QTest::newRow("report= has no value") << QStringList{"--report="} << 2 << "" << QStringList{"--report", "wartości"};
    QTest::newRow("report without a value") << QStringList{"--report"} << 2 << "" << QStringList{"--report"};
    QTest::newRow("report beside a worksheet") << QStringList{"--report", "a.pdf", "--worksheet", "b.pdf"} << 2 << ""
                                               << QStringList{"--worksheet", "--report"};
    QTest::newRow("report to an empty name")
        << QStringList{"--report", ""} << 2 << "" << QStringList{"--report", "pusta nazwa"};
    QTest::newRow("worksheet to an empty name")
        << QStringList{"--worksheet", ""} << 2 << "" << QStringList{"--worksheet", "pusta nazwa"};
    QTest::newRow("report of another kind") << QStringList{"--report", "a.txt"} << 2 << "" << QStringList{"a.txt"};
    QTest::newRow("escape in a report's file name")
        << QStringList{"--report", "a\x1b[2J.txt"} << 2 << "" << QStringList{"a\\x1b[2J.txt"};

    // Qt's own options are the window's: without a display the program says
    // it needs one (exit 1) instead of refusing the option.
    QTest::newRow("Qt's options reach the window")
        << QStringList{"-style", "fusion", "--platformtheme", "none"} << 1 << "" << QStringList{"ekranu graficznego"};
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QStringList, named);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Run r = runProgram(arguments, folder.path());
    QCOMPARE(r.status, status);
    if (out.isEmpty())
        QCOMPARE(r.out, QString());
    else
        QVERIFY2(r.out.contains(out), qPrintable(r.out));
    if (named.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        QVERIFY2(r.err.startsWith(QLatin1String(status == 2 ? "tikotak: " : "")), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        for (const QString& n : named)
            QVERIFY2(r.err.contains(n), qPrintable(r.err + " does not name " + n));
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestCommandLine::manualPageHasEveryOption()
{
    const Run help = runProgram({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // The options are the lines of the list: "  --name ..." or "  -h, --help".
    QStringList options;
    static const QRegularExpression item(QStringLiteral("^  (?:-\\w, )?(--[a-z][a-z-]*)"),
                                         QRegularExpression::MultilineOption);
    for (auto m = item.globalMatch(help.out); m.hasNext();)
        options << m.next().captured(1);
    QVERIFY2(options.contains(QLatin1String("--worksheet")), qPrintable(help.out));

    QFile page(QStringLiteral(TIKOTAK_SOURCE_DIR "/packaging/tikotak.6"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll());
    QStringList missing;
    for (const QString& option : options) {
        // roff writes each hyphen as "\-", and the name must end there: the
        // start of "--report" is no mention of a "--re".
        const QString roff = QString(option).replace(QLatin1Char('-'), QLatin1String("\\-"));
        if (!manual.contains(QRegularExpression(QRegularExpression::escape(roff) + QStringLiteral("(?![a-z\\\\])"))))
            missing << option;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
