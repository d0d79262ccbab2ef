#pragma once

#include "worksheet/options.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tikotak {

// The worksheets window: the choices of a sheet, then a PDF file or the
// system's printer.
class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorksheetDialog(QWidget* parent = nullptr);

    worksheet::Options options() const;
    void setOptions(const worksheet::Options& options);

    // Where "Zapisz PDF…" proposes to save: karta-pracy-<number>.pdf in the
    // user's documents folder.
    QString defaultFileName() const;
    // Writes the sheet; tells the user when it could not.
    bool saveTo(const QString& path);

    QGroupBox* RGZadanie = nullptr;
    QRadioButton* RBNarysuj = nullptr;
    QRadioButton* RBNapisz = nullptr;
    QRadioButton* RBZegarElektroniczny = nullptr;
    QRadioButton* RBObliczenia = nullptr;
    QComboBox* CmbPoziom = nullptr;
    QComboBox* CmbZapis = nullptr;
    QComboBox* CmbNaStronie = nullptr;
    QSpinBox* SEStrony = nullptr;
    QCheckBox* CBOdpowiedzi = nullptr;
    QCheckBox* CBCzarnoBialy = nullptr;  // no colour on the page
    QCheckBox* CB24 = nullptr;  // times of the whole day; not for the calculations
    QSpinBox* SENumer = nullptr;
    QPushButton* BNowyNumer = nullptr;
    QPushButton* BZapiszPdf = nullptr;
    QPushButton* BDrukuj = nullptr;
    QPushButton* BZamknij = nullptr;

    void newNumberClicked();
    void savePdfClicked();
    void printClicked();

private:
    void showProblem(const QString& text);
    // The level names of the chosen task; the calculations and the electronic
    // clock have no written form to choose, the calculations no 24 hours.
    void showTaskChoices();
};

// Puts "Karty pracy…" at the end of the window's menu bar; it opens the
// window's one worksheets window, which keeps its choices between openings.
QAction* addWorksheetMenu(QWidget* window, QMenuBar* menuBar);

}  // namespace tikotak
