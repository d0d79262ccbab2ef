/*
 * Checks how a web address travels from a link to a browser: a pattern is filled and cut into
 * arguments, the browser is looked up through BROWSER and PATH, and the program is started with
 * the address in one piece. The first tests compare plain values; the later ones start a small
 * shell script that records its arguments in a file, and wait for that file. Message boxes are
 * caught by a modal runner that init() installs and cleanup() removes, and their texts gather in
 * m_boxes. The environment belongs to the whole process, so a test takes its guards before it
 * changes BROWSER or PATH.
 */
#include "window_support.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/credits.h"
#include "app/main_window.h"
#include "app/about_window.h"
#include "app/weblink.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace tikotak;
using tikotak::test::child;

namespace {

// A browser stand-in: writes the arguments it was started with, each ended
// by a NUL byte, into a file beside it, renamed into place when complete.
class FakeBrowser {
public:
    // The script and the file it writes live in a temporary folder that goes away with this
    // object, so the object has to outlive the started process.
    FakeBrowser()
    {
        m_script = m_dir.filePath(QStringLiteral("browser"));
        QFile f(m_script);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the fake browser");
        // printf uses its format again for each argument, so "--x" and "a b" come out as "--x",
        // NUL, "a b", NUL. arg() fills all three %1 with the same path and leaves %s alone. The
        // rename within one folder happens in a single step, so a half-written file never bears
        // the final name.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                    .arg(argsFile())
                    .toUtf8());
        // Without the execute bit the script could not be started. The file is closed when the
        // constructor ends, before anyone can run it.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    QString script() const { return m_script; }
    QString argsFile() const { return m_dir.filePath(QStringLiteral("args")); }
    QString dir() const { return m_dir.path(); }
    bool started() const { return QFile::exists(argsFile()); }

    // Reads back what the script was given. No argument can hold a NUL byte, so spaces, quotes and
    // line breaks inside one survive the trip. A file that cannot be opened gives an empty list.
    QStringList arguments() const
    {
        QFile f(argsFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(u'\0'));
        // Each argument ends with a NUL, so the split leaves one empty piece after the last: two
        // arguments give three pieces.
        args.removeLast();
        return args;
    }

private:
    QTemporaryDir m_dir;
    QString m_script;
};

// Sets an environment variable for one test and puts back the old value.
class EnvGuard {
public:
    // Whether the variable was set is kept apart from its value, since qgetenv() gives an empty
    // result both for an unset and for an empty one. Only the pointer to the name is stored, so
    // pass a string literal.
    explicit EnvGuard(const char* name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) { }
    // Runs on every way out of a test, also when a failed check returns early, so one failure does
    // not spoil the environment of the next test.
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace

class TestWebLink : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillPattern_data();
    void fillPattern();
    void browserArguments_data();
    void browserArguments();
    void defaultBrowser_data();
    void defaultBrowser();

    void linksOpenTheirAddress_data();
    void linksOpenTheirAddress();
    void addressStaysOneArgumentAndRunsNothing();
    void missingBrowserIsReportedInABox_data();
    void missingBrowserIsReportedInABox();

private:
    QStringList m_boxes;  // texts of the modal boxes shown
};

void TestWebLink::init()
{
    m_boxes.clear();
    // Takes the place of running the dialog, so no test waits for a click. Dialogs other than
    // message boxes pass without being noted.
    setModalRunner([this](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            m_boxes << box->text();
    });
}

void TestWebLink::cleanup()
{
    // The runner holds a pointer to this object, so it is not left in place between tests.
    setModalRunner({});
}

void TestWebLink::fillPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("filled");

    const QString a = QStringLiteral("http://a.example/");
    QTest::newRow("one %s") << "--new-window %s --x"
                            << "--new-window " + a + " --x";
    QTest::newRow("two %s: only the first replaced") << "-a %s -b %s"
                                                     << "-a " + a + " -b %s";
    QTest::newRow("no %s: address in front, no separator") << "--new-window" << a + "--new-window";
    QTest::newRow("%s at the start") << "%s --x" << a + " --x";
    QTest::newRow("%s at the end") << "--x %s"
                                   << "--x " + a;
    QTest::newRow("%s alone") << "%s" << a;
    QTest::newRow("empty pattern") << "" << a;
}

void TestWebLink::fillPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, filled);
    // The namespace has to be written out, because inside this class the bare name means the test
    // slot itself.
    QCOMPARE(tikotak::fillPattern(pattern, QStringLiteral("http://a.example/")), filled);
}

void TestWebLink::browserArguments_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("arguments");

    const QString a = QStringLiteral("http://a.example/");
    QTest::newRow("%s alone") << "%s" << a << QStringList{a};
    QTest::newRow("empty pattern") << "" << a << QStringList{a};
    // Two spaces in a row part the words just as one does and leave no empty argument between
    // them.
    QTest::newRow("options around %s") << "--new-window  %s --x" << a << QStringList{"--new-window", a, "--x"};
    QTest::newRow("two %s: the second stays as it is") << "-a %s -b %s" << a << QStringList{"-a", a, "-b", "%s"};
    // The address joins the first word, so "--x -y" still gives two arguments. The space in front
    // of the pattern in the next row is what sets the address apart.
    QTest::newRow("no %s: address glued to the first word") << "--x -y" << a << QStringList{a + "--x", "-y"};
    QTest::newRow("no %s, leading space: address on its own") << " --x" << a << QStringList{a, "--x"};
    QTest::newRow("%s inside a word") << "--url=%s." << a << QStringList{"--url=" + a + "."};
    // The pattern is cut into words before the address goes in, so spaces and semicolons of the
    // address never split it.
    QTest::newRow("address with spaces and ;")
        << "--x %s"
        << "http://a.example/a b; rm -rf x" << QStringList{"--x", "http://a.example/a b; rm -rf x"};
    // A filled-in address is not searched again. The first %s of the pattern becomes the address
    // with its own %s intact, and the second stays as it was.
    QTest::newRow("address holding %s") << "%s %s"
                                        << "http://a.example/%s" << QStringList{"http://a.example/%s", "%s"};
}

void TestWebLink::browserArguments()
{
    QFETCH(QString, pattern);
    QFETCH(QString, address);
    QFETCH(QStringList, arguments);
    QCOMPARE(tikotak::browserArguments(pattern, address), arguments);
}

void TestWebLink::defaultBrowser_data()
{
    // "<fake>" stands for the fake browser's path, "<dir>" for its folder.
    QTest::addColumn<QString>("browserVar");  // empty: unset
    QTest::addColumn<QString>("pathVar");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("BROWSER, a program only") << "<fake>"
                                             << ""
                                             << "<fake>"
                                             << "%s";
    QTest::newRow("BROWSER with %s") << "<fake> --new-window %s"
                                     << ""
                                     << "<fake>"
                                     << "--new-window %s";
    // Options without %s get " %s" added at the end, so the address comes as an argument of its
    // own and is not glued to the first option.
    QTest::newRow("BROWSER with options, no %s") << "<fake> --x"
                                                 << ""
                                                 << "<fake>"
                                                 << "--x %s";
    // Entries are parted by colons and only the first counts: "-a" is left of it after the
    // program, and becomes "-a %s".
    QTest::newRow("BROWSER list: the first entry") << "<fake> -a:/usr/bin/other"
                                                   << ""
                                                   << "<fake>"
                                                   << "-a %s";
    QTest::newRow("BROWSER name found on PATH") << "browser"
                                                << "<dir>"
                                                << "<fake>"
                                                << "%s";
    // The folder on PATH does hold an xdg-open, yet the path stays empty: a BROWSER that cannot be
    // found is not replaced by the fallback.
    QTest::newRow("BROWSER name not on PATH") << "no-such-browser"
                                              << "<dir>"
                                              << ""
                                              << "%s";
    QTest::newRow("no BROWSER: xdg-open on PATH") << ""
                                                  << "<dir>"
                                                  << "<dir>/xdg-open"
                                                  << "%s";
    QTest::newRow("no BROWSER, no xdg-open") << ""
                                             << "/nonexistent"
                                             << ""
                                             << "%s";
}

void TestWebLink::defaultBrowser()
{
    QFETCH(QString, browserVar);
    QFETCH(QString, pathVar);
    QFETCH(QString, path);
    QFETCH(QString, pattern);

    FakeBrowser fake;
    // The same script under the name looked for when BROWSER is unset. The copy keeps the execute
    // bit, without which a search of PATH would pass it over.
    QVERIFY(QFile::copy(fake.script(), fake.dir() + QStringLiteral("/xdg-open")));
    // Used on the variables and on the expected path alike, since the temporary folder has a
    // different name in each run.
    auto expand = [&](QString s) {
        return s.replace(QStringLiteral("<fake>"), fake.script()).replace(QStringLiteral("<dir>"), fake.dir());
    };

    EnvGuard browserGuard("BROWSER");
    EnvGuard pathGuard("PATH");
    if (browserVar.isEmpty())
        qunsetenv("BROWSER");
    else
        qputenv("BROWSER", expand(browserVar).toUtf8());
    // An empty entry leaves PATH as it is. Those rows give the program by its full path, so PATH
    // has no say in them.
    if (!pathVar.isEmpty())
        qputenv("PATH", expand(pathVar).toUtf8());

    const BrowserCommand found = findDefaultBrowser();
    QCOMPARE(found.path, expand(path));
    QCOMPARE(found.pattern, pattern);
}

// Both windows have a control called LWebLink, so the name of the window goes in front to tell
// them apart.
void TestWebLink::linksOpenTheirAddress_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");

    QTest::newRow("main window's logo") << "main ILogo" << QString::fromUtf8(credits::LinkURL);
    QTest::newRow("main window's link") << "main LWebLink" << QString::fromUtf8(credits::LinkURL);
    QTest::newRow("about window's logo") << "about Image1" << QString::fromUtf8(credits::AboutLinkURL);
    QTest::newRow("about window's link") << "about LWebLink" << QString::fromUtf8(credits::AboutLinkURL);
}

void TestWebLink::linksOpenTheirAddress()
{
    QFETCH(QString, control);
    QFETCH(QString, address);

    FakeBrowser fake;
    EnvGuard guard("BROWSER");
    qputenv("BROWSER", fake.script().toUtf8());

    MainWindow form;
    AboutWindow about(&form);
    // The keys have to match the first column of the data table, as value() gives a null pointer
    // for a key it does not know.
    const QHash<QString, LinkLabel*> controls{
        {QStringLiteral("main ILogo"), child<tikotak::LinkLabel>(form, "ILogo")},
        {QStringLiteral("main LWebLink"), child<tikotak::LinkLabel>(form, "LWebLink")},
        {QStringLiteral("about Image1"), child<tikotak::LinkLabel>(about, "Image1")},
        {QStringLiteral("about LWebLink"), child<tikotak::LinkLabel>(about, "LWebLink")},
    };

    // The diagnostic line shows the pattern before the address goes in.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Path=%1 Params=%s").arg(fake.script())));
    // The signal is sent directly in place of a mouse click. The message announced just above must
    // then appear, or the test fails.
    emit controls.value(control)->clicked();

    // The browser is a separate process that finishes in its own time, so its file is waited for,
    // up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(fake.started(), 5000);
    QCOMPARE(fake.arguments(), QStringList{address});
    // Only boxes about the browser count here. The word is cut short so that it matches in any of
    // its Polish case endings.
    QVERIFY(m_boxes.filter(QStringLiteral("przeglądark")).isEmpty());
}

void TestWebLink::addressStaysOneArgumentAndRunsNothing()
{
    FakeBrowser fake;
    EnvGuard guard("BROWSER");
    qputenv("BROWSER", qPrintable(fake.script() + QStringLiteral(" --new-window %s")));

    // This file comes into being only if a shell runs some part of the address.
    const QString marker = fake.dir() + QStringLiteral("/ran");
    // Four ways of slipping in a command: after a semicolon, after &&, in $( ) and in backquotes.
    // arg() puts the marker's path into all of them.
    const QString address =
        QStringLiteral("https://tikotak.example/a b;touch %1 && touch %1 $(touch %1) `touch %1`").arg(marker);
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Path=%1 Params=--new-window %s").arg(fake.script())));
    OpenWebPage(nullptr, address);

    QTRY_VERIFY_WITH_TIMEOUT(fake.started(), 5000);
    // Exactly two arguments: the option from the pattern, and the address with its spaces, dollar
    // sign and backquotes unchanged.
    QCOMPARE(fake.arguments(), (QStringList{QStringLiteral("--new-window"), address}));
    QVERIFY(!QFile::exists(marker));
    QVERIFY(m_boxes.isEmpty());
}

void TestWebLink::missingBrowserIsReportedInABox_data()
{
    QTest::addColumn<QByteArray>("browserVar");  // empty: unset, with nothing on PATH

    QTest::newRow("no browser found") << QByteArray();
    QTest::newRow("BROWSER names a missing program") << QByteArrayLiteral("/nonexistent/browser %s");
}

void TestWebLink::missingBrowserIsReportedInABox()
{
    QFETCH(QByteArray, browserVar);

    EnvGuard browserGuard("BROWSER");
    EnvGuard pathGuard("PATH");
    // PATH is emptied only when BROWSER is unset. Otherwise an xdg-open installed on the machine
    // would be found and a real browser would open.
    if (browserVar.isEmpty()) {
        qunsetenv("BROWSER");
        qputenv("PATH", "/nonexistent");
    } else {
        qputenv("BROWSER", browserVar);
    }

    // The diagnostic line is expected even when no browser is found. A message announced with
    // ignoreMessage() but never written fails the test, so both lines are checks too.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Path=")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("przeglądark")));
    OpenWebPage(nullptr, QStringLiteral("https://tikotak.example/"));

    // Comes before the two checks below, since first() must not be called on an empty list and a
    // failed comparison leaves the test here.
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().contains(QStringLiteral("https://tikotak.example/")), qPrintable(m_boxes.first()));
    QVERIFY2(m_boxes.first().contains(QStringLiteral("przeglądark")), qPrintable(m_boxes.first()));
}

QTEST_MAIN(TestWebLink)
#include "tst_weblink.moc"
