#pragma once

#include "progress/store.h"

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tikotak {

class ProgressKeeper;

// A child's picture: one of the dozen animals, drawn (a coloured head with
// the animal's ears or shape and its initial), no image files.
QPixmap animalPicture(const QString& key, int size);

// Asks for a child's name and picture: "Dodaj dziecko", "Zmień imię".
class ChildDialog : public QDialog {
    Q_OBJECT
public:
    ChildDialog(const progress::Store& store, progress::ChildId self, const QString& title, QWidget* parent = nullptr);
    QString name() const;
    QString animal() const;
    // "Czytaj mi": the practice windows say everything aloud for this child.
    bool readAloud() const;

private:
    void check();

    // The controls; tests and assistive technology find them by their object names.
    QLineEdit* m_name = nullptr;
    QComboBox* m_animal = nullptr;
    QCheckBox* m_readAloud = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_ok = nullptr;
    const progress::Store& m_store;
    progress::ChildId m_self;
};

// "Kto ćwiczy?": the children of this computer; add, rename (and a new
// picture), remove with every answer, and choose who practises now. The
// choice is kept in the store.
class ProfilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProfilesDialog(ProgressKeeper& keeper, QWidget* parent = nullptr);

    void addClicked();
    void changeClicked();
    void removeClicked();
    void chooseClicked();

private:
    void fill(progress::ChildId select);
    progress::ChildId selected() const;

    // The controls; tests and assistive technology find them by their object names.
    QListWidget* m_children = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_choose = nullptr;
    QLabel* m_problem = nullptr;
    ProgressKeeper& m_keeper;
};

// Opens "Kto ćwiczy?" (modal, through runModal).
void chooseChild(ProgressKeeper& keeper, QWidget* parent);

}  // namespace tikotak
