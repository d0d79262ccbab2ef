#pragma once

#include "worksheet/options.h"

#include <QDialog>

class QAction;
class QLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tikotak {

// The first page of a sheet, painted as it is printed, A4 in a fixed size.
class WorksheetPreview : public QWidget {
    Q_OBJECT
public:
    explicit WorksheetPreview(QWidget* parent = nullptr);
    void setOptions(const worksheet::Options& options);
    const worksheet::Options& options() const { return m_options; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    worksheet::Options m_options;
};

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

    void newNumberClicked();
    void savePdfClicked();
    void printClicked();

private:
    void showProblem(const QString& text);
    // The level names of the chosen task; the calculations and the electronic
    // clock have no written form to choose, the calculations no 24 hours.
    void showTaskChoices();
    // The preview and the line on how many faces a page holds, after any change.
    void optionsChanged();

    // The controls; tests and assistive technology find them by their object names.
    QGroupBox* m_task = nullptr;
    QRadioButton* m_draw = nullptr;
    QRadioButton* m_write = nullptr;
    QRadioButton* m_match = nullptr;
    QRadioButton* m_elapsed = nullptr;
    QComboBox* m_level = nullptr;
    QComboBox* m_levelTo = nullptr;  // "od … do …": the last level of a mixed sheet
    QComboBox* m_form = nullptr;
    QComboBox* m_perPage = nullptr;
    QLabel* m_perPageNote = nullptr;  // fewer faces a page, so that hands can be drawn
    QSpinBox* m_pages = nullptr;
    QCheckBox* m_answers = nullptr;
    QCheckBox* m_mono = nullptr;  // no colour on the page
    QCheckBox* m_clock24 = nullptr;  // times of the whole day; not for the calculations
    QCheckBox* m_roman = nullptr;  // I–XII on the faces
    WorksheetPreview* m_preview = nullptr;
    QSpinBox* m_seed = nullptr;
    QPushButton* m_newSeed = nullptr;
    QPushButton* m_savePdf = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
};

// Puts "Karty pracy…" at the end of the window's menu bar; it opens the
// window's one worksheets window, which keeps its choices between openings.
QAction* addWorksheetMenu(QWidget* window, QMenuBar* menuBar);

}  // namespace tikotak
