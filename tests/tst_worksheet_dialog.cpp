// The worksheets window: reached from the main window's menu bar, its
// controls named for assistive technology, its choices written to a PDF
// and sent to a printer.
#include "window_support.h"
#include "app/modal.h"
#include "app/worksheet_dialog.h"
#include "exercise/levels.h"
#include "app/main_window.h"
#include "worksheet/sheet.h"
#include "support.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QLabel>
#include <QPrintDialog>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tikotak;
using tikotak::test::child;
using worksheet::Form;
using worksheet::Options;
using worksheet::Task;

// Works the worksheets window through its named controls, mostly without the main window, and
// checks what comes out: options, file names, PDFs, the print range and the preview picture.
// Dialogs do not wait for a person: init() installs a runner that notes each one in m_shown, keeps
// message box texts in m_boxTexts and passes the dialog to m_answer, which plays the user. A test
// therefore sets m_answer before the click that opens a dialog and reads the results as soon as
// the click returns. Options is declared a metatype so that it can be a column of test data.
Q_DECLARE_METATYPE(tikotak::worksheet::Options)

namespace {

// Judges by signature and size: the size limit turns down a file that holds little more than the
// header. A file that is missing fails at open(), and nothing is read from it.
bool isPdf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 1000;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row, with init() and cleanup() around each row.
class TestWorksheetDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItemOpensTheDialog();
    void controlsAreNamed();
    void choicesMakeTheOptions_data();
    void choicesMakeTheOptions();
    void saveProposesNumberedFileInDocuments();
    void saveWritesTheChosenFile();
    void saveFailureIsShown();
    void printGoesThroughThePrintDialog();
    void perPageNote_data();
    void perPageNote();
    void previewIsThePdfsFirstPage();

private:
    // Made anew for each test by init() and released by cleanup(), so no choice made in one test
    // reaches the next.
    std::unique_ptr<MainWindow> m_form;
    // Not owned. An entry may outlive its dialog, so follow a pointer only where the dialog is
    // known to live on, as the worksheets window does between two openings from the menu.
    QList<QDialog*> m_shown;
    QStringList m_boxTexts;  // message boxes are gone once they have been shown
    // Left empty, a dialog is noted and gets no answer. What it captures by reference must live
    // until the click that opens the dialog has returned.
    std::function<void(QDialog&)> m_answer;
};

// The order matters: the runner has to be in place before the main window is made, since making it
// can already bring up a box.
void TestWorksheetDialog::init()
{
    m_shown.clear();
    m_answer = {};
    setModalRunner([this](QDialog& d) {
        m_shown << &d;
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            m_boxTexts << box->text();
        if (m_answer)
            m_answer(d);
    });
    m_form = std::make_unique<MainWindow>();
    // Cleared a second time so that dialogs from the window's construction do not count: a size of
    // 1 in a test then means one dialog opened by that test.
    m_shown.clear();
    m_boxTexts.clear();  // the missing sound folder's box, not looked at here
}

// The runner holds a pointer to this object, so it is taken off after every test, failed ones
// included.
void TestWorksheetDialog::cleanup()
{
    setModalRunner({});
    m_form.reset();
}

void TestWorksheetDialog::menuItemOpensTheDialog()
{
    const QList<QAction*> items = child<QMenuBar>(*m_form, "MainMenu1")->actions();
    // last() needs a list with something in it, so the test stops here if the menu bar is empty.
    QVERIFY(!items.isEmpty());
    QAction* item = items.last();
    QCOMPARE(item->text(), QStringLiteral("Karty pracy…"));
    QCOMPARE(item->objectName(), QStringLiteral("MenuKartyPracy"));
    QVERIFY(items.indexOf(child<QAction>(*m_form, "MenuItem1")) < items.indexOf(item));

    // The runner is called within trigger(), so the dialog is already in m_shown on the next line.
    item->trigger();
    QCOMPARE(m_shown.size(), 1);
    auto* dialog = qobject_cast<WorksheetDialog*>(m_shown.first());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Karty pracy"));

    // The same window again, with the choices left as they were.
    test::control<QSpinBox>(*dialog, "SEStrony")->setValue(7);
    item->trigger();
    QCOMPARE(m_shown.size(), 2);
    // Equal pointers show that the window was kept and not built again, which is why the 7 set
    // above is still there.
    QCOMPARE(m_shown.last(), dialog);
    QCOMPARE(test::control<QSpinBox>(*dialog, "SEStrony")->value(), 7);
}

// Checks names in three ways: object names are unique, accessible names are filled in, and the
// accessibility interface really reports them. The rest follows how the task chosen changes the
// texts and the state of other controls.
void TestWorksheetDialog::controlsAreNamed()
{
    WorksheetDialog dialog;
    const QList<QWidget*> controls{
        test::control<QRadioButton>(dialog, "RBNarysuj"),    test::control<QRadioButton>(dialog, "RBNapisz"),
        test::control<QRadioButton>(dialog, "RBObliczenia"), test::control<QComboBox>(dialog, "CmbPoziom"),
        test::control<QComboBox>(dialog, "CmbPoziomDo"),     test::control<QComboBox>(dialog, "CmbZapis"),
        test::control<QCheckBox>(dialog, "CBCyfryRzymskie"), test::control<QComboBox>(dialog, "CmbNaStronie"),
        test::control<QSpinBox>(dialog, "SEStrony"),         test::control<QCheckBox>(dialog, "CBOdpowiedzi"),
        test::control<QSpinBox>(dialog, "SENumer"),          test::control<QPushButton>(dialog, "BNowyNumer"),
        test::control<QPushButton>(dialog, "BZapiszPdf"),    test::control<QPushButton>(dialog, "BDrukuj"),
        test::control<QPushButton>(dialog, "BZamknij")};
    QSet<QString> names;
    for (QWidget* w : controls) {
        QVERIFY(!w->objectName().isEmpty());
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        names.insert(w->objectName());
        // As assistive technology reads it. On this platform a list's name is
        // its chosen item, and its label comes through the label relation.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QSpinBox*>(w)) {
            QCOMPARE(a->text(QAccessible::Name), w->accessibleName());
            continue;
        }
        // Each entry pairs an interface with its relation, and the first one's interface is the
        // label. Its text need only start with the accessible name, so it may carry more after it.
        const auto labels = a->relations(QAccessible::Label);
        QVERIFY2(!labels.isEmpty(), qPrintable(w->objectName()));
        QVERIFY2(labels.first().first->text(QAccessible::Name).startsWith(w->accessibleName()),
                 qPrintable(labels.first().first->text(QAccessible::Name)));
    }
    // The set drops duplicates: 15 controls must leave 15 names, and two controls sharing one
    // would leave 14.
    QCOMPARE(names.size(), controls.size());

    QCOMPARE(test::control<QRadioButton>(dialog, "RBNarysuj")->text(), QStringLiteral("Narysuj wskazówki"));
    QCOMPARE(test::control<QRadioButton>(dialog, "RBNapisz")->text(), QStringLiteral("Napisz, która godzina"));
    QCOMPARE(test::control<QCheckBox>(dialog, "CBOdpowiedzi")->text(), QStringLiteral("Dołącz odpowiedzi"));
    QCOMPARE(test::control<QPushButton>(dialog, "BZapiszPdf")->text(), QStringLiteral("Zapisz PDF…"));
    QCOMPARE(test::control<QPushButton>(dialog, "BDrukuj")->text(), QStringLiteral("Drukuj…"));
    QCOMPARE(test::control<QComboBox>(dialog, "CmbPoziom")->count(), 5);
    // The calculations name their own levels and have no written form to choose.
    test::control<QRadioButton>(dialog, "RBObliczenia")->click();
    QCOMPARE(test::control<QRadioButton>(dialog, "RBObliczenia")->text(), QStringLiteral("Obliczenia zegarowe"));
    // The list counts from 0, so index 3 is level 4.
    QCOMPARE(test::control<QComboBox>(dialog, "CmbPoziom")->itemText(3),
             QStringLiteral("4 – co 5 minut przez pełną godzinę"));
    QVERIFY(!test::control<QComboBox>(dialog, "CmbZapis")->isEnabled());
    // Going back to another task must undo both effects: the level names return and the written
    // form can be chosen again.
    test::control<QRadioButton>(dialog, "RBNapisz")->click();
    QCOMPARE(test::control<QComboBox>(dialog, "CmbPoziom")->itemText(3),
             QStringLiteral("4 – ") + exercise::levelName(4));
    QVERIFY(test::control<QComboBox>(dialog, "CmbZapis")->isEnabled());
    // The order of these three items is relied on: choicesMakeTheOptions() uses the number of a
    // Form as the index in this list.
    QCOMPARE(test::control<QComboBox>(dialog, "CmbZapis")->itemText(0), QStringLiteral("cyframi"));
    QCOMPARE(test::control<QComboBox>(dialog, "CmbZapis")->itemText(1),
             QStringLiteral("słownie – jak zegar elektroniczny"));
    QCOMPARE(test::control<QComboBox>(dialog, "CmbZapis")->itemText(2), QStringLiteral("słownie – potocznie"));
    QCOMPARE(test::control<QSpinBox>(dialog, "SEStrony")->minimum(), 1);
    QCOMPARE(test::control<QSpinBox>(dialog, "SEStrony")->maximum(), 20);

    // A new number is offered, and can be asked for again.
    const int number = test::control<QSpinBox>(dialog, "SENumer")->value();
    QVERIFY(number > 0);
    // One click could offer the same number again, so up to five are allowed, and the loop ends at
    // the first different one.
    for (int i = 0; i < 5 && test::control<QSpinBox>(dialog, "SENumer")->value() == number; ++i)
        test::control<QPushButton>(dialog, "BNowyNumer")->click();
    QVERIFY(test::control<QSpinBox>(dialog, "SENumer")->value() != number);
}

// Each row must be something the dialog can give back unchanged, since the test compares whole
// Options. Fields not set in a row keep their defaults.
void TestWorksheetDialog::choicesMakeTheOptions_data()
{
    QTest::addColumn<Options>("options");
    Options a;
    a.task = Task::Draw;
    a.level = 5;
    a.form = Form::Colloquial;
    a.perPage = 12;
    a.pages = 20;
    a.answers = true;
    a.mono = true;
    // Still fits an int, which the test casts it to for the spin box.
    a.seed = 999'999'999;
    QTest::newRow("every choice at its far end") << a;
    Options b;
    b.task = Task::Read;
    b.level = 2;
    b.form = Form::Digital;
    b.perPage = 9;
    b.pages = 3;
    b.seed = 0;
    QTest::newRow("read, half hours, digital") << b;
    // No clock24 in this row: the dialog reports it as false while calculations are chosen, so a
    // true here could not come back.
    Options c;
    c.task = Task::Elapsed;
    c.level = 4;
    c.perPage = 4;
    c.answers = true;
    c.seed = 77;
    QTest::newRow("clock calculations") << c;
    Options d;
    d.task = Task::Match;
    d.level = 4;
    d.clock24 = true;
    d.seed = 2424;
    QTest::newRow("electronic clock, 24 hours") << d;
    Options e;
    e.task = Task::Read;
    e.level = 3;
    e.form = Form::Colloquial;
    e.clock24 = true;
    e.seed = 19;
    QTest::newRow("read, 24 hours") << e;
    Options f;
    f.task = Task::Draw;
    f.level = 2;
    // Levels 2 to 4 mixed. The rows that leave levelTo alone ask for a single level.
    f.levelTo = 4;
    f.roman = true;
    f.seed = 5;
    QTest::newRow("mixed levels, Roman numerals") << f;
}

// The same options go in by two routes, setOptions() and the controls one by one, and both must
// give them back. After that come the rules that tie controls to one another, whatever the row has
// left set.
void TestWorksheetDialog::choicesMakeTheOptions()
{
    QFETCH(Options, options);
    WorksheetDialog dialog;
    dialog.setOptions(options);
    QVERIFY(dialog.options() == options);

    // Through the controls as a user sets them.
    WorksheetDialog other;
    (options.task == Task::Draw          ? test::control<QRadioButton>(other, "RBNarysuj")
         : options.task == Task::Match   ? test::control<QRadioButton>(other, "RBZegarElektroniczny")
         : options.task == Task::Elapsed ? test::control<QRadioButton>(other, "RBObliczenia")
                                         : test::control<QRadioButton>(other, "RBNapisz"))
        ->click();
    // The task was clicked first, because that choice renames the levels and can disable other
    // controls. Level 2 is index 1.
    test::control<QComboBox>(other, "CmbPoziom")->setCurrentIndex(options.level - 1);
    // A single level has no upper end of its own, so the lower one is used: level 5 with levelTo 0
    // gives index 4 in both lists. For 2 to 4 the indexes are 1 and 3.
    test::control<QComboBox>(other, "CmbPoziomDo")->setCurrentIndex(std::max(options.level, options.levelTo) - 1);
    test::control<QCheckBox>(other, "CBCyfryRzymskie")->setChecked(options.roman);
    // Setting a value from code works on a disabled control too, so this line needs no exception
    // for the calculations.
    test::control<QComboBox>(other, "CmbZapis")->setCurrentIndex(int(options.form));
    test::control<QComboBox>(other, "CmbNaStronie")->setCurrentText(QString::number(options.perPage));
    test::control<QSpinBox>(other, "SEStrony")->setValue(options.pages);
    test::control<QCheckBox>(other, "CBOdpowiedzi")->setChecked(options.answers);
    test::control<QCheckBox>(other, "CBCzarnoBialy")->setChecked(options.mono);
    test::control<QCheckBox>(other, "CB24")->setChecked(options.clock24);
    test::control<QSpinBox>(other, "SENumer")->setValue(int(options.seed));
    QVERIFY(other.options() == options);

    // The calculations' faces show only the dial: "24 godziny" is put aside
    // while they are chosen, and comes back with the other tasks.
    test::control<QCheckBox>(other, "CB24")->setChecked(true);
    test::control<QRadioButton>(other, "RBObliczenia")->click();
    QVERIFY(!test::control<QCheckBox>(other, "CB24")->isEnabled());
    QVERIFY(!other.options().clock24);
    test::control<QRadioButton>(other, "RBNapisz")->click();
    // Nothing ticked the box again, so the choice was kept while it was disabled.
    QVERIFY(other.options().clock24);

    // "od" and "do" keep their order: each takes the other along.
    test::control<QComboBox>(other, "CmbPoziomDo")->setCurrentIndex(2);
    // Level 4 as the lower end passes the upper end, level 3, and pushes it up to 4.
    test::control<QComboBox>(other, "CmbPoziom")->setCurrentIndex(3);
    QCOMPARE(test::control<QComboBox>(other, "CmbPoziomDo")->currentIndex(), 3);
    // The other way round: an upper end of level 2 pulls the lower one down from 4.
    test::control<QComboBox>(other, "CmbPoziomDo")->setCurrentIndex(1);
    QCOMPARE(test::control<QComboBox>(other, "CmbPoziom")->currentIndex(), 1);
    QCOMPARE(other.options().level, 2);
    // Equal ends are reported as 0, meaning a single level, and not as 2 to 2.
    QCOMPARE(other.options().levelTo, 0);
}

// The notes are compared as whole sentences because the Polish wording changes with the number:
// "zmieści się 9 tarcz" but "zmieszczą się 3 zadania". Reading has no faces to draw in, so 12 a
// page passes without a note.
void TestWorksheetDialog::perPageNote_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QString>("note");  // empty: none shown
    QTest::newRow("drawing, 12 asked")
        << int(Task::Draw) << 12
        << "Na stronie zmieści się 9 tarcz, żeby każda tarcza do rysowania miała co najmniej 5 cm.";
    QTest::newRow("drawing, 9") << int(Task::Draw) << 9 << "";
    QTest::newRow("reading, 12") << int(Task::Read) << 12 << "";
    QTest::newRow("calculations, 4 asked")
        << int(Task::Elapsed) << 4
        << "Na stronie zmieszczą się 3 zadania, żeby każda tarcza do rysowania miała co najmniej 5 cm.";
}

// Where the faces to draw in would be under 5 cm, the dialog says how many
// a page gets.
void TestWorksheetDialog::perPageNote()
{
    QFETCH(int, task);
    QFETCH(int, perPage);
    QFETCH(QString, note);
    WorksheetDialog dialog;
    Options o;
    o.task = Task(task);
    o.perPage = perPage;
    dialog.setOptions(o);
    auto* label = test::control<QLabel>(dialog, "LNaStronie");
    // isHidden() tells whether the label itself was hidden. isVisible() would be false in every
    // row, as this dialog is never shown.
    QCOMPARE(!label->isHidden(), !note.isEmpty());
    if (!note.isEmpty())
        QCOMPARE(label->text(), note);
}

namespace {

// The share of pixels whose grey differs by more than a quarter of the scale.
double differing(const QImage& a, const QImage& b)
{
    // Counts as wholly different, which also covers the null image of a failed rendering and keeps
    // the loops within both pictures.
    if (a.size() != b.size())
        return 1;
    // Small differences at smoothed edges are let through: greys of 200 and 140 are 60 apart and
    // do not count, 200 and 130 are 70 apart and do.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
    return double(count) / (a.width() * a.height());
}

}  // namespace

// The preview is the first page as the PDF prints it, rendered both ways,
// and follows every change of the options.
void TestWorksheetDialog::previewIsThePdfsFirstPage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm missing: install poppler-utils (tools/deps.sh)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WorksheetDialog dialog;
    Options o;
    o.task = Task::Draw;
    o.level = 2;
    o.levelTo = 4;
    o.perPage = 12;
    o.roman = true;
    o.answers = true;
    o.seed = 404;
    dialog.setOptions(o);
    auto* preview = test::control<WorksheetPreview>(dialog, "PodgladKarty");
    // Saves the dialog's current choices and has pdftoppm draw page 1 at exactly the preview's
    // width and height, so that the two can be compared pixel by pixel. With -singlefile the
    // picture's name gets no page number, only ".png". Any failure on the way gives a null image.
    auto pdfPage = [&](const QString& name) {
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        if (!dialog.saveTo(pdf))
            return QImage();
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {"-png", "-f", "1", "-l", "1", "-singlefile", "-scale-to-x", QString::number(preview->width()),
                 "-scale-to-y", QString::number(preview->height()), pdf, dir.filePath(name)});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QImage();
        return QImage(dir.filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_RGB32);
    };
    const QImage first = pdfPage(QStringLiteral("first"));
    QVERIFY(!first.isNull());
    // grab() paints the widget into a pixmap even though the dialog is not on screen.
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Two different renderers never agree on every edge, so up to 2 % of the pixels may differ.
    QVERIFY2(differing(shown, first) < 0.02, qPrintable(QString::number(differing(shown, first))));

    // Another number: another sheet, in the preview as in the PDF.
    test::control<QSpinBox>(dialog, "SENumer")->setValue(405);
    const QImage next = pdfPage(QStringLiteral("next"));
    const QImage shownNext = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(differing(shownNext, next) < 0.02, qPrintable(QString::number(differing(shownNext, next))));
    // Proves that the preview moved on: two sheets might be alike enough to pass the 2 % test
    // above, but more than 0.5 % must have changed since the first.
    QVERIFY2(differing(shownNext, first) > 0.005, qPrintable(QString::number(differing(shownNext, first))));
    // Arabic numerals: the preview changes with the option.
    test::control<QCheckBox>(dialog, "CBCyfryRzymskie")->setChecked(false);
    QVERIFY(!preview->options().roman);
    // Both pictures come from the same widget, so plain inequality is enough here and no tolerance
    // is needed.
    QVERIFY(preview->grab().toImage().convertToFormat(QImage::Format_RGB32) != shownNext);
}

void TestWorksheetDialog::saveProposesNumberedFileInDocuments()
{
    WorksheetDialog dialog;
    test::control<QSpinBox>(dialog, "SENumer")->setValue(4711);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Where the system names a documents folder that does not exist, the home folder is expected
    // instead.
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    QCOMPARE(dialog.defaultFileName(), documents + QStringLiteral("/karta-pracy-4711.pdf"));

    QString proposed;
    m_answer = [&proposed](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        // Inside the lambda this leaves only the lambda. The test goes on, and the empty proposal
        // then fails the comparison at the end.
        QVERIFY(files);
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        proposed = files->selectedFiles().value(0);
        // Turned down, so that the test leaves no file in the user's own folder.
        d.reject();
    };
    test::control<QPushButton>(dialog, "BZapiszPdf")->click();
    QCOMPARE(proposed, documents + QStringLiteral("/karta-pracy-4711.pdf"));
}

void TestWorksheetDialog::saveWritesTheChosenFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moja karta.pdf"));
    WorksheetDialog dialog;
    m_answer = [&path](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        QVERIFY(files);
        // Chosen by full path, with a space in the name, in a folder that is deleted when the test
        // ends.
        files->selectFile(path);
        d.accept();
    };
    test::control<QPushButton>(dialog, "BZapiszPdf")->click();
    QVERIFY(isPdf(path));
    QCOMPARE(m_boxTexts, QStringList());  // no complaint after it
}

void TestWorksheetDialog::saveFailureIsShown()
{
    QTemporaryDir dir;
    WorksheetDialog dialog;
    // The folder "nie-ma" was never made, so the file cannot be opened. saveTo() both returns
    // false and shows the box, which has to name the path.
    QVERIFY(!dialog.saveTo(dir.filePath(QStringLiteral("nie-ma/k.pdf"))));
    QCOMPARE(m_boxTexts.size(), 1);
    QVERIFY2(m_boxTexts.first().contains(QStringLiteral("nie-ma/k.pdf")), qPrintable(m_boxTexts.first()));
}

void TestWorksheetDialog::printGoesThroughThePrintDialog()
{
    // The print dialog's printer is pointed at a file, as a user may do.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wydruk.pdf"));
    WorksheetDialog dialog;
    test::control<QSpinBox>(dialog, "SEStrony")->setValue(2);
    test::control<QCheckBox>(dialog, "CBOdpowiedzi")->setChecked(true);
    int rangeTo = 0;
    m_answer = [&](QDialog& d) {
        auto* print = qobject_cast<QPrintDialog*>(&d);
        // If another dialog comes up instead, such as an error box, its class name goes into the
        // failure message.
        QVERIFY2(print, d.metaObject()->className());
        // Read while the dialog is still there, and compared after the click.
        rangeTo = print->maxPage();
        // Chosen as the dialog's OK leaves it, without a machine's printers.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        // Only records the answer. accept() would also run the print dialog's own handling of OK.
        d.setResult(QDialog::Accepted);
    };
    test::control<QPushButton>(dialog, "BDrukuj")->click();
    QCOMPARE(rangeTo, 4);  // two pages and their answers
    QVERIFY(isPdf(path));
    QCOMPARE(m_boxTexts, QStringList());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestWorksheetDialog)
#include "tst_worksheet_dialog.moc"
