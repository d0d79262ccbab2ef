#include "app/worksheet_dialog.h"

#include "app/modal.h"
#include "exercise/calculation.h"
#include "exercise/levels.h"
#include "worksheet/sheet.h"

#include <QAction>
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

template <typename W>
W* named(W* widget, const char* objectName, const QString& accessibleName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

int newSheetNumber()
{
    return static_cast<int>(QRandomGenerator::global()->bounded(1u, 1'000'000u));
}

}  // namespace

WorksheetDialog::WorksheetDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FKartyPracy"));
    setWindowTitle(QStringLiteral("Karty pracy"));
    setAccessibleName(QStringLiteral("Karty pracy"));

    m_task = named(new QGroupBox(QStringLiteral("Zadanie"), this), "RGZadanie", QStringLiteral("Zadanie"));
    m_draw = named(new QRadioButton(worksheet::taskLabel(Task::Draw), m_task), "RBNarysuj",
                      worksheet::taskLabel(Task::Draw));
    m_write = named(new QRadioButton(worksheet::taskLabel(Task::Read), m_task), "RBNapisz",
                     worksheet::taskLabel(Task::Read));
    m_match = named(new QRadioButton(worksheet::taskLabel(Task::Match), m_task),
                                 "RBZegarElektroniczny", worksheet::taskLabel(Task::Match));
    m_elapsed = named(new QRadioButton(worksheet::taskLabel(Task::Elapsed), m_task), "RBObliczenia",
                         worksheet::taskLabel(Task::Elapsed));
    auto* taskBox = new QVBoxLayout(m_task);
    taskBox->addWidget(m_draw);
    taskBox->addWidget(m_write);
    taskBox->addWidget(m_match);
    taskBox->addWidget(m_elapsed);

    m_level = named(new QComboBox(this), "CmbPoziom", QStringLiteral("Poziom"));
    for (int level = exercise::firstLevel; level <= exercise::lastLevel; ++level)
        m_level->addItem(QStringLiteral("%1 – %2").arg(level).arg(exercise::levelName(level)), level);

    m_form = named(new QComboBox(this), "CmbZapis", QStringLiteral("Zapis godzin"));
    for (Form f : {Form::Digits, Form::Digital, Form::Colloquial})
        m_form->addItem(lang::formLabel(f), static_cast<int>(f));

    m_perPage = named(new QComboBox(this), "CmbNaStronie", QStringLiteral("Tarcz na stronie"));
    for (int n : worksheet::allowedPerPage)
        m_perPage->addItem(QString::number(n), n);

    m_pages = named(new QSpinBox(this), "SEStrony", QStringLiteral("Liczba stron"));
    m_pages->setRange(1, worksheet::maxPages);

    m_answers = named(new QCheckBox(QStringLiteral("Dołącz odpowiedzi"), this), "CBOdpowiedzi",
                         QStringLiteral("Dołącz odpowiedzi"));
    m_mono = named(new QCheckBox(QStringLiteral("Czarno-biały"), this), "CBCzarnoBialy",
                          QStringLiteral("Czarno-biały"));
    m_mono->setToolTip(QStringLiteral("Białe tarcze i czarne wskazówki, bez kolorów: do drukarki czarno-białej."));

    m_clock24 = named(new QCheckBox(QStringLiteral("24 godziny"), this), "CB24", QStringLiteral("24 godziny"));
    m_clock24->setToolTip(QStringLiteral("Godziny całej doby, zapis 24-godzinny i obrazek pory dnia przy tarczy."));

    m_seed = named(new QSpinBox(this), "SENumer", QStringLiteral("Numer karty"));
    m_seed->setRange(0, static_cast<int>(worksheet::maxSeed));
    m_seed->setToolTip(QStringLiteral("Ten sam numer i te same wybory dają tę samą kartę."));
    m_newSeed = named(new QPushButton(QStringLiteral("Nowy numer"), this), "BNowyNumer",
                       QStringLiteral("Nowy numer karty"));
    m_newSeed->setAutoDefault(false);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_seed, 1);
    numberRow->addWidget(m_newSeed);

    auto* form = new QFormLayout;
    auto row = [this, form](const QString& caption, QWidget* field, QLayout* fieldLayout = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        if (fieldLayout)
            form->addRow(label, fieldLayout);
        else
            form->addRow(label, field);
    };
    row(QStringLiteral("&Poziom:"), m_level);
    row(QStringLiteral("&Zapis godzin:"), m_form);
    row(QStringLiteral("&Tarcz na stronie:"), m_perPage);
    row(QStringLiteral("&Liczba stron:"), m_pages);
    row(QStringLiteral("&Numer karty:"), m_seed, numberRow);
    form->addRow(m_answers);
    form->addRow(m_mono);
    form->addRow(m_clock24);

    m_savePdf = named(new QPushButton(QStringLiteral("Zapisz PDF…"), this), "BZapiszPdf",
                       QStringLiteral("Zapisz PDF"));
    m_print = named(new QPushButton(QStringLiteral("Drukuj…"), this), "BDrukuj", QStringLiteral("Drukuj"));
    m_close = named(new QPushButton(QStringLiteral("Zamknij"), this), "BZamknij", QStringLiteral("Zamknij"));
    m_savePdf->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);

    auto* all = new QVBoxLayout(this);
    all->addWidget(m_task);
    all->addLayout(form);
    all->addSpacing(8);
    all->addLayout(buttons);

    connect(m_elapsed, &QRadioButton::toggled, this, [this] { showTaskChoices(); });
    connect(m_match, &QRadioButton::toggled, this, [this] { showTaskChoices(); });
    connect(m_newSeed, &QPushButton::clicked, this, [this] { newNumberClicked(); });
    connect(m_savePdf, &QPushButton::clicked, this, [this] { savePdfClicked(); });
    connect(m_print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    worksheet::Options start;
    start.seed = static_cast<std::uint32_t>(newSheetNumber());
    setOptions(start);
}

void WorksheetDialog::showTaskChoices()
{
    const bool calculations = m_elapsed->isChecked();
    for (int i = 0; i < m_level->count(); ++i) {
        const int level = m_level->itemData(i).toInt();
        m_level->setItemText(i, QStringLiteral("%1 – %2").arg(level).arg(
                                      calculations ? exercise::calculationLevelName(level) : exercise::levelName(level)));
    }
    m_form->setEnabled(!calculations && !m_match->isChecked());
    m_clock24->setEnabled(!calculations);
}

worksheet::Options WorksheetDialog::options() const
{
    worksheet::Options o;
    o.task = m_draw->isChecked()              ? Task::Draw
             : m_match->isChecked() ? Task::Match
             : m_elapsed->isChecked()         ? Task::Elapsed
                                                 : Task::Read;
    o.level = m_level->currentData().toInt();
    o.form = static_cast<Form>(m_form->currentData().toInt());
    o.perPage = m_perPage->currentData().toInt();
    o.pages = m_pages->value();
    o.answers = m_answers->isChecked();
    o.mono = m_mono->isChecked();
    o.clock24 = m_clock24->isChecked() && m_clock24->isEnabled();
    o.seed = static_cast<std::uint32_t>(m_seed->value());
    return o;
}

void WorksheetDialog::setOptions(const worksheet::Options& o)
{
    (o.task == Task::Draw      ? m_draw
     : o.task == Task::Match   ? m_match
     : o.task == Task::Elapsed ? m_elapsed
                               : m_write)
        ->setChecked(true);
    showTaskChoices();
    m_level->setCurrentIndex(m_level->findData(o.level));
    m_form->setCurrentIndex(m_form->findData(static_cast<int>(o.form)));
    m_perPage->setCurrentIndex(m_perPage->findData(o.perPage));
    m_pages->setValue(o.pages);
    m_answers->setChecked(o.answers);
    m_mono->setChecked(o.mono);
    m_clock24->setChecked(o.clock24);
    m_seed->setValue(static_cast<int>(o.seed));
}

QString WorksheetDialog::defaultFileName() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("karta-pracy-%1.pdf").arg(m_seed->value()));
}

void WorksheetDialog::newNumberClicked()
{
    m_seed->setValue(newSheetNumber());
}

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
