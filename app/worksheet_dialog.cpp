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

    RGZadanie = named(new QGroupBox(QStringLiteral("Zadanie"), this), "RGZadanie", QStringLiteral("Zadanie"));
    RBNarysuj = named(new QRadioButton(worksheet::taskLabel(Task::Draw), RGZadanie), "RBNarysuj",
                      worksheet::taskLabel(Task::Draw));
    RBNapisz = named(new QRadioButton(worksheet::taskLabel(Task::Read), RGZadanie), "RBNapisz",
                     worksheet::taskLabel(Task::Read));
    RBZegarElektroniczny = named(new QRadioButton(worksheet::taskLabel(Task::Match), RGZadanie),
                                 "RBZegarElektroniczny", worksheet::taskLabel(Task::Match));
    RBObliczenia = named(new QRadioButton(worksheet::taskLabel(Task::Elapsed), RGZadanie), "RBObliczenia",
                         worksheet::taskLabel(Task::Elapsed));
    auto* taskBox = new QVBoxLayout(RGZadanie);
    taskBox->addWidget(RBNarysuj);
    taskBox->addWidget(RBNapisz);
    taskBox->addWidget(RBZegarElektroniczny);
    taskBox->addWidget(RBObliczenia);

    CmbPoziom = named(new QComboBox(this), "CmbPoziom", QStringLiteral("Poziom"));
    for (int level = exercise::firstLevel; level <= exercise::lastLevel; ++level)
        CmbPoziom->addItem(QStringLiteral("%1 – %2").arg(level).arg(exercise::levelName(level)), level);

    CmbZapis = named(new QComboBox(this), "CmbZapis", QStringLiteral("Zapis godzin"));
    for (Form f : {Form::Digits, Form::Digital, Form::Colloquial})
        CmbZapis->addItem(lang::formLabel(f), static_cast<int>(f));

    CmbNaStronie = named(new QComboBox(this), "CmbNaStronie", QStringLiteral("Tarcz na stronie"));
    for (int n : worksheet::allowedPerPage)
        CmbNaStronie->addItem(QString::number(n), n);

    SEStrony = named(new QSpinBox(this), "SEStrony", QStringLiteral("Liczba stron"));
    SEStrony->setRange(1, worksheet::maxPages);

    CBOdpowiedzi = named(new QCheckBox(QStringLiteral("Dołącz odpowiedzi"), this), "CBOdpowiedzi",
                         QStringLiteral("Dołącz odpowiedzi"));
    CBCzarnoBialy = named(new QCheckBox(QStringLiteral("Czarno-biały"), this), "CBCzarnoBialy",
                          QStringLiteral("Czarno-biały"));
    CBCzarnoBialy->setToolTip(QStringLiteral("Białe tarcze i czarne wskazówki, bez kolorów: do drukarki czarno-białej."));

    CB24 = named(new QCheckBox(QStringLiteral("24 godziny"), this), "CB24", QStringLiteral("24 godziny"));
    CB24->setToolTip(QStringLiteral("Godziny całej doby, zapis 24-godzinny i obrazek pory dnia przy tarczy."));

    SENumer = named(new QSpinBox(this), "SENumer", QStringLiteral("Numer karty"));
    SENumer->setRange(0, static_cast<int>(worksheet::maxSeed));
    SENumer->setToolTip(QStringLiteral("Ten sam numer i te same wybory dają tę samą kartę."));
    BNowyNumer = named(new QPushButton(QStringLiteral("Nowy numer"), this), "BNowyNumer",
                       QStringLiteral("Nowy numer karty"));
    BNowyNumer->setAutoDefault(false);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(SENumer, 1);
    numberRow->addWidget(BNowyNumer);

    auto* form = new QFormLayout;
    auto row = [this, form](const QString& caption, QWidget* field, QLayout* fieldLayout = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        if (fieldLayout)
            form->addRow(label, fieldLayout);
        else
            form->addRow(label, field);
    };
    row(QStringLiteral("&Poziom:"), CmbPoziom);
    row(QStringLiteral("&Zapis godzin:"), CmbZapis);
    row(QStringLiteral("&Tarcz na stronie:"), CmbNaStronie);
    row(QStringLiteral("&Liczba stron:"), SEStrony);
    row(QStringLiteral("&Numer karty:"), SENumer, numberRow);
    form->addRow(CBOdpowiedzi);
    form->addRow(CBCzarnoBialy);
    form->addRow(CB24);

    BZapiszPdf = named(new QPushButton(QStringLiteral("Zapisz PDF…"), this), "BZapiszPdf",
                       QStringLiteral("Zapisz PDF"));
    BDrukuj = named(new QPushButton(QStringLiteral("Drukuj…"), this), "BDrukuj", QStringLiteral("Drukuj"));
    BZamknij = named(new QPushButton(QStringLiteral("Zamknij"), this), "BZamknij", QStringLiteral("Zamknij"));
    BZapiszPdf->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BZapiszPdf);
    buttons->addWidget(BDrukuj);
    buttons->addWidget(BZamknij);

    auto* all = new QVBoxLayout(this);
    all->addWidget(RGZadanie);
    all->addLayout(form);
    all->addSpacing(8);
    all->addLayout(buttons);

    connect(RBObliczenia, &QRadioButton::toggled, this, [this] { showTaskChoices(); });
    connect(RBZegarElektroniczny, &QRadioButton::toggled, this, [this] { showTaskChoices(); });
    connect(BNowyNumer, &QPushButton::clicked, this, [this] { newNumberClicked(); });
    connect(BZapiszPdf, &QPushButton::clicked, this, [this] { savePdfClicked(); });
    connect(BDrukuj, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::reject);

    worksheet::Options start;
    start.seed = static_cast<std::uint32_t>(newSheetNumber());
    setOptions(start);
}

void WorksheetDialog::showTaskChoices()
{
    const bool calculations = RBObliczenia->isChecked();
    for (int i = 0; i < CmbPoziom->count(); ++i) {
        const int level = CmbPoziom->itemData(i).toInt();
        CmbPoziom->setItemText(i, QStringLiteral("%1 – %2").arg(level).arg(
                                      calculations ? exercise::calculationLevelName(level) : exercise::levelName(level)));
    }
    CmbZapis->setEnabled(!calculations && !RBZegarElektroniczny->isChecked());
    CB24->setEnabled(!calculations);
}

worksheet::Options WorksheetDialog::options() const
{
    worksheet::Options o;
    o.task = RBNarysuj->isChecked()              ? Task::Draw
             : RBZegarElektroniczny->isChecked() ? Task::Match
             : RBObliczenia->isChecked()         ? Task::Elapsed
                                                 : Task::Read;
    o.level = CmbPoziom->currentData().toInt();
    o.form = static_cast<Form>(CmbZapis->currentData().toInt());
    o.perPage = CmbNaStronie->currentData().toInt();
    o.pages = SEStrony->value();
    o.answers = CBOdpowiedzi->isChecked();
    o.mono = CBCzarnoBialy->isChecked();
    o.clock24 = CB24->isChecked() && CB24->isEnabled();
    o.seed = static_cast<std::uint32_t>(SENumer->value());
    return o;
}

void WorksheetDialog::setOptions(const worksheet::Options& o)
{
    (o.task == Task::Draw      ? RBNarysuj
     : o.task == Task::Match   ? RBZegarElektroniczny
     : o.task == Task::Elapsed ? RBObliczenia
                               : RBNapisz)
        ->setChecked(true);
    showTaskChoices();
    CmbPoziom->setCurrentIndex(CmbPoziom->findData(o.level));
    CmbZapis->setCurrentIndex(CmbZapis->findData(static_cast<int>(o.form)));
    CmbNaStronie->setCurrentIndex(CmbNaStronie->findData(o.perPage));
    SEStrony->setValue(o.pages);
    CBOdpowiedzi->setChecked(o.answers);
    CBCzarnoBialy->setChecked(o.mono);
    CB24->setChecked(o.clock24);
    SENumer->setValue(static_cast<int>(o.seed));
}

QString WorksheetDialog::defaultFileName() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("karta-pracy-%1.pdf").arg(SENumer->value()));
}

void WorksheetDialog::newNumberClicked()
{
    SENumer->setValue(newSheetNumber());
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
    printer.setDocName(QStringLiteral("Tikotak – karta pracy nr %1").arg(SENumer->value()));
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
