/*
 * Lets the user choose what a worksheet holds, shows its first page as the choices change, and
 * saves it as a PDF or prints it. The controls themselves are the state: options() turns them into
 * a worksheet::Options value and setOptions() sets them from one, so the preview, the saved file
 * and the printout come from the same reading. A changed control runs optionsChanged(), which
 * hands the fresh value to the preview. The constructor makes the controls and the preview before
 * it connects them, and ends with setOptions() to fill in the texts and the first picture.
 */
#include "app/worksheet_dialog.h"

#include "app/modal.h"
#include "exercise/calculation.h"
#include "exercise/levels.h"
#include "worksheet/sheet.h"

#include <QAction>
#include <QPainter>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tikotak {

namespace {

using worksheet::Form;
using worksheet::Task;

template <typename W> W* named(W* widget, const char* objectName, const QString& accessibleName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// Draws from 1 to 999999, as bounded() leaves out its upper bound. The number 0 can still be typed
// into m_seed, whose range begins there.
int newSheetNumber()
{
    return static_cast<int>(QRandomGenerator::global()->bounded(1u, 1'000'000u));
}

// "zmieści się 9 tarcz", "zmieszczą się 3 zadania": the faces, or the
// calculations, a page holds, the verb agreeing with the number.
QString pageHolds(const worksheet::Options& o, int n)
{
    // The last two digits decide as well as the last one: 22 ends in 2 and 22 % 100 is 22, so it
    // counts as few, while 12 ends in 2 too but 12 % 100 lies between 10 and 19, so it does not.
    const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20);
    const QString noun = o.task == Task::Elapsed ? (few ? QStringLiteral("zadania") : QStringLiteral("zadań"))
                                                 : (few ? QStringLiteral("tarcze") : QStringLiteral("tarcz"));
    return QStringLiteral("%1 się %2 %3")
        .arg(few ? QStringLiteral("zmieszczą") : QStringLiteral("zmieści"))
        .arg(n)
        .arg(noun);
}

}  // namespace

WorksheetPreview::WorksheetPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PodgladKarty"));
    setAccessibleName(QStringLiteral("Podgląd pierwszej strony"));
    // A4 upright, small enough to sit beside the choices.
    setFixedSize(sizeHint());
}

// The sides are in the proportion of A4: 297 / 420 is about 0.707, and so is 210 / 297.
QSize WorksheetPreview::sizeHint() const
{
    return {297, 420};
}

void WorksheetPreview::setOptions(const worksheet::Options& options)
{
    if (options == m_options)
        return;
    m_options = options;
    update();
}

void WorksheetPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), Qt::white);
    worksheet::paintWorksheetPage(p, QSizeF(size()), m_options, 1);
}

// The order matters here: adding the first item to a combo box already changes its current index,
// and if optionsChanged() were connected by then it would use controls and a preview that do not
// exist yet.
WorksheetDialog::WorksheetDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FKartyPracy"));
    setWindowTitle(QStringLiteral("Karty pracy"));
    setAccessibleName(QStringLiteral("Karty pracy"));

    m_task = named(new QGroupBox(QStringLiteral("Zadanie"), this), "RGZadanie", QStringLiteral("Zadanie"));
    m_draw = named(new QRadioButton(worksheet::taskLabel(Task::Draw), m_task), "RBNarysuj",
                   worksheet::taskLabel(Task::Draw));
    m_write =
        named(new QRadioButton(worksheet::taskLabel(Task::Read), m_task), "RBNapisz", worksheet::taskLabel(Task::Read));
    m_match = named(new QRadioButton(worksheet::taskLabel(Task::Match), m_task), "RBZegarElektroniczny",
                    worksheet::taskLabel(Task::Match));
    m_elapsed = named(new QRadioButton(worksheet::taskLabel(Task::Elapsed), m_task), "RBObliczenia",
                      worksheet::taskLabel(Task::Elapsed));
    auto* taskBox = new QVBoxLayout(m_task);
    taskBox->addWidget(m_draw);
    taskBox->addWidget(m_write);
    taskBox->addWidget(m_match);
    taskBox->addWidget(m_elapsed);

    m_level = named(new QComboBox(this), "CmbPoziom", QStringLiteral("Poziom"));
    // The level goes along as item data, so options() and setOptions() work with levels and not
    // with positions in the list.
    for (int level = exercise::firstLevel; level <= exercise::lastLevel; ++level)
        m_level->addItem(QStringLiteral("%1 – %2").arg(level).arg(exercise::levelName(level)), level);

    m_levelTo = named(new QComboBox(this), "CmbPoziomDo", QStringLiteral("do poziomu"));
    // The texts stay empty here; showTaskChoices() writes them for both lists once the task is
    // known.
    for (int level = exercise::firstLevel; level <= exercise::lastLevel; ++level)
        m_levelTo->addItem(QString(), level);
    m_levelTo->setToolTip(QStringLiteral("Wyższy poziom niż „od” miesza poziomy na jednej karcie."));
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(m_level, 1);
    auto* levelToLabel = new QLabel(QStringLiteral("&do poziomu:"), this);
    levelToLabel->setBuddy(m_levelTo);
    levelRow->addWidget(levelToLabel);
    levelRow->addWidget(m_levelTo, 1);

    m_form = named(new QComboBox(this), "CmbZapis", QStringLiteral("Zapis godzin"));
    for (Form f : {Form::Digits, Form::Digital, Form::Colloquial})
        m_form->addItem(lang::formLabel(f), static_cast<int>(f));

    m_perPage = named(new QComboBox(this), "CmbNaStronie", QStringLiteral("Tarcz na stronie"));
    for (int n : worksheet::allowedPerPage)
        m_perPage->addItem(QString::number(n), n);

    m_perPageNote = named(new QLabel(this), "LNaStronie", QStringLiteral("Tarcz na stronie"));
    m_perPageNote->setWordWrap(true);
    m_perPageNote->hide();

    m_pages = named(new QSpinBox(this), "SEStrony", QStringLiteral("Liczba stron"));
    m_pages->setRange(1, worksheet::maxPages);

    m_answers = named(new QCheckBox(QStringLiteral("Dołącz odpowiedzi"), this), "CBOdpowiedzi",
                      QStringLiteral("Dołącz odpowiedzi"));
    m_mono =
        named(new QCheckBox(QStringLiteral("Czarno-biały"), this), "CBCzarnoBialy", QStringLiteral("Czarno-biały"));
    m_mono->setToolTip(QStringLiteral("Białe tarcze i czarne wskazówki, bez kolorów: do drukarki czarno-białej."));

    m_clock24 = named(new QCheckBox(QStringLiteral("24 godziny"), this), "CB24", QStringLiteral("24 godziny"));
    m_clock24->setToolTip(QStringLiteral("Godziny całej doby, zapis 24-godzinny i obrazek pory dnia przy tarczy."));

    m_roman = named(new QCheckBox(QStringLiteral("Cyfry rzymskie"), this), "CBCyfryRzymskie",
                    QStringLiteral("Cyfry rzymskie"));
    m_roman->setToolTip(QStringLiteral("Na tarczach cyfry rzymskie od I do XII."));

    m_seed = named(new QSpinBox(this), "SENumer", QStringLiteral("Numer karty"));
    m_seed->setRange(0, static_cast<int>(worksheet::maxSeed));
    m_seed->setToolTip(QStringLiteral("Ten sam numer i te same wybory dają tę samą kartę."));
    m_newSeed =
        named(new QPushButton(QStringLiteral("Nowy numer"), this), "BNowyNumer", QStringLiteral("Nowy numer karty"));
    // Push buttons in a dialog take the Enter key while they have the focus. Without this line
    // Enter on this button would change the number instead of going to the default button,
    // m_savePdf.
    m_newSeed->setAutoDefault(false);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_seed, 1);
    numberRow->addWidget(m_newSeed);

    auto* form = new QFormLayout;
    // Adds a captioned row. The buddy is set by hand so that the letter after & in the caption
    // leads to the field even when the row holds a whole layout, where QFormLayout sets no buddy
    // itself.
    auto row = [this, form](const QString& caption, QWidget* field, QLayout* fieldLayout = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        if (fieldLayout)
            form->addRow(label, fieldLayout);
        else
            form->addRow(label, field);
    };
    row(QStringLiteral("&Poziom od:"), m_level, levelRow);
    row(QStringLiteral("&Zapis godzin:"), m_form);
    row(QStringLiteral("&Tarcz na stronie:"), m_perPage);
    form->addRow(m_perPageNote);
    row(QStringLiteral("&Liczba stron:"), m_pages);
    row(QStringLiteral("&Numer karty:"), m_seed, numberRow);
    form->addRow(m_answers);
    form->addRow(m_mono);
    form->addRow(m_clock24);
    form->addRow(m_roman);

    m_savePdf = named(new QPushButton(QStringLiteral("Zapisz PDF…"), this), "BZapiszPdf", QStringLiteral("Zapisz PDF"));
    m_print = named(new QPushButton(QStringLiteral("Drukuj…"), this), "BDrukuj", QStringLiteral("Drukuj"));
    m_close = named(new QPushButton(QStringLiteral("Zamknij"), this), "BZamknij", QStringLiteral("Zamknij"));
    m_savePdf->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);

    m_preview = new WorksheetPreview(this);
    auto* choices = new QVBoxLayout;
    choices->addWidget(m_task);
    choices->addLayout(form);
    choices->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(choices, 1);
    top->addWidget(m_preview, 0, Qt::AlignTop);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(8);
    all->addLayout(buttons);

    // These two are connected ahead of optionsChanged() because Qt calls slots in the order of
    // connection: m_clock24 must be enabled or disabled before options() reads it. A change
    // between m_draw and m_write alters neither the level names nor the enabled controls, so those
    // buttons need no such connection.
    connect(m_elapsed, &QRadioButton::toggled, this, [this] { showTaskChoices(); });
    connect(m_match, &QRadioButton::toggled, this, [this] { showTaskChoices(); });
    connect(m_newSeed, &QPushButton::clicked, this, [this] { newNumberClicked(); });
    connect(m_savePdf, &QPushButton::clicked, this, [this] { savePdfClicked(); });
    connect(m_print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // "od" past "do" takes "do" with it; "do" below "od" takes "od".
    connect(m_level, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Positions can be compared because both lists hold the same levels in the same order.
        // With positions 2 and 3 chosen, moving the first to 5 sets the second to 5; that runs the
        // other handler, which finds 5 > 5 false, and the exchange ends.
        if (m_levelTo->currentIndex() < i)
            m_levelTo->setCurrentIndex(i);
    });
    connect(m_levelTo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_level->currentIndex() > i)
            m_level->setCurrentIndex(i);
    });
    for (QRadioButton* b : {m_draw, m_write, m_match, m_elapsed})
        connect(b, &QRadioButton::toggled, this, [this] { optionsChanged(); });
    for (QComboBox* c : {m_level, m_levelTo, m_form, m_perPage})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { optionsChanged(); });
    for (QCheckBox* c : {m_answers, m_mono, m_clock24, m_roman})
        connect(c, &QCheckBox::toggled, this, [this] { optionsChanged(); });
    for (QSpinBox* b : {m_pages, m_seed})
        connect(b, &QSpinBox::valueChanged, this, [this] { optionsChanged(); });

    worksheet::Options start;
    start.seed = static_cast<std::uint32_t>(newSheetNumber());
    setOptions(start);
}

void WorksheetDialog::optionsChanged()
{
    const worksheet::Options o = options();
    m_preview->setOptions(o);
    const int faces = worksheet::facesPerPage(o);
    // The note shows when the sheet puts fewer faces on a page than m_perPage asks for. If
    // facesPerPage() gives 9 for a larger choice, the text speaks of 9.
    m_perPageNote->setVisible(faces < o.perPage);
    m_perPageNote->setText(QStringLiteral("Na stronie %1, żeby każda tarcza do rysowania miała co najmniej 5 cm.")
                               .arg(pageHolds(o, faces)));
}

// Replaces the item texts in place instead of refilling the lists, so the chosen levels and their
// item data stay as they are.
void WorksheetDialog::showTaskChoices()
{
    const bool calculations = m_elapsed->isChecked();
    for (QComboBox* box : {m_level, m_levelTo})
        for (int i = 0; i < box->count(); ++i) {
            const int level = box->itemData(i).toInt();
            box->setItemText(i,
                             QStringLiteral("%1 – %2").arg(level).arg(
                                 calculations ? exercise::calculationLevelName(level) : exercise::levelName(level)));
        }
    m_form->setEnabled(!calculations && !m_match->isChecked());
    // A disabled box keeps its tick, which counts again once a task allows it; options() leaves it
    // out meanwhile.
    m_clock24->setEnabled(!calculations);
}

worksheet::Options WorksheetDialog::options() const
{
    worksheet::Options o;
    o.task = m_draw->isChecked() ? Task::Draw
        : m_match->isChecked()   ? Task::Match
        : m_elapsed->isChecked() ? Task::Elapsed
                                 : Task::Read;
    o.level = m_level->currentData().toInt();
    const int to = m_levelTo->currentData().toInt();
    // 0 stands for a sheet of a single level: from 3 to 3 gives 0, from 3 to 5 gives 5.
    o.levelTo = to > o.level ? to : 0;
    o.form = static_cast<Form>(m_form->currentData().toInt());
    o.perPage = m_perPage->currentData().toInt();
    o.pages = m_pages->value();
    o.answers = m_answers->isChecked();
    o.mono = m_mono->isChecked();
    o.clock24 = m_clock24->isChecked() && m_clock24->isEnabled();
    o.roman = m_roman->isChecked();
    o.seed = static_cast<std::uint32_t>(m_seed->value());
    return o;
}

// The values must be among those the lists offer: findData() gives -1 for another, which leaves
// the list without a choice, and options() would then read 0 from it. The spin boxes pull a value
// outside their range to its nearest end.
void WorksheetDialog::setOptions(const worksheet::Options& o)
{
    (o.task == Task::Draw          ? m_draw
         : o.task == Task::Match   ? m_match
         : o.task == Task::Elapsed ? m_elapsed
                                   : m_write)
        ->setChecked(true);
    // Called outright because a button already checked sends no signal, and checking m_draw in a
    // new dialog reaches no connection to this method; the level lists would keep their empty
    // texts.
    showTaskChoices();
    // The lower level goes first. It may push m_levelTo up, but the next line sets that list to at
    // least o.level, so it cannot pull m_level back down.
    m_level->setCurrentIndex(m_level->findData(o.level));
    // A levelTo of 0 shows as the same level twice: for level 4 the larger of 4 and 0 is 4.
    m_levelTo->setCurrentIndex(m_levelTo->findData(std::max(o.level, o.levelTo)));
    m_form->setCurrentIndex(m_form->findData(static_cast<int>(o.form)));
    m_perPage->setCurrentIndex(m_perPage->findData(o.perPage));
    m_pages->setValue(o.pages);
    m_answers->setChecked(o.answers);
    m_mono->setChecked(o.mono);
    m_clock24->setChecked(o.clock24);
    m_roman->setChecked(o.roman);
    m_seed->setValue(static_cast<int>(o.seed));
    // Covers the case where no control changed above and so no signal came.
    optionsChanged();
}

QString WorksheetDialog::defaultFileName() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name no documents folder, or one that does not exist; the home folder then
    // takes its place. Sheet number 123 is proposed as karta-pracy-123.pdf.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("karta-pracy-%1.pdf").arg(m_seed->value()));
}

void WorksheetDialog::newNumberClicked()
{
    m_seed->setValue(newSheetNumber());
}

// The user has already been told the reason when this returns false, so a caller such as
// savePdfClicked() can ignore the result.
bool WorksheetDialog::saveTo(const QString& path)
{
    QString error;
    if (worksheet::writeWorksheetPdf(path, options(), &error))
        return true;
    showProblem(QStringLiteral("Nie udało się zapisać karty pracy: %1.").arg(error));
    return false;
}

void WorksheetDialog::savePdfClicked()
{
    const QFileInfo proposed(defaultFileName());
    QFileDialog dialog(this, QStringLiteral("Zapisz kartę pracy"), proposed.path(),
                       QStringLiteral("Dokument PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("FZapiszPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds this extension to a name typed without one.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed.fileName());
    runModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveTo(dialog.selectedFiles().constFirst());
}

void WorksheetDialog::printClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    // Zero margins together with the full page put the painter's origin at the corner of the paper
    // instead of the corner of the printable area.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Tikotak – karta pracy nr %1").arg(m_seed->value()));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("FDrukuj"));
    const int pages = worksheet::pageCount(options());
    dialog.setMinMax(1, pages);
    runModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    // The page limits are passed on when the user picked a range, say 2 and 3; otherwise both are
    // 0.
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!worksheet::paintWorksheet(printer, options(), range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        showProblem(QStringLiteral("Nie udało się wydrukować karty pracy."));
}

void WorksheetDialog::showProblem(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Karty pracy"), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("FProblem"));
    runModal(box);
}

// The dialog is made at the first triggering and found again by findChild() afterwards. As a child
// of window it is deleted with it, and window is also the connection's context, so the handler
// goes at the same time. The returned action belongs to the menu bar.
QAction* addWorksheetMenu(QWidget* window, QMenuBar* menuBar)
{
    QAction* item = menuBar->addAction(QStringLiteral("Karty pracy…"));
    item->setObjectName(QStringLiteral("MenuKartyPracy"));
    QObject::connect(item, &QAction::triggered, window, [window] {
        auto* dialog = window->findChild<WorksheetDialog*>();
        if (!dialog)
            dialog = new WorksheetDialog(window);
        runModal(*dialog);
    });
    return item;
}

}  // namespace tikotak
