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
class TFDziecko : public QDialog {
    Q_OBJECT
public:
    TFDziecko(const progress::Store& store, progress::ChildId self, const QString& title, QWidget* parent = nullptr);
    QLineEdit* EImie = nullptr;
    QComboBox* CBZwierze = nullptr;
    // "Czytaj mi": the practice windows say everything aloud for this child.
    QCheckBox* CBCzytaj = nullptr;
    QLabel* LUwaga = nullptr;
    QPushButton* BOk = nullptr;
    QString name() const;
    QString animal() const;
    bool readAloud() const;

private:
    void check();
    const progress::Store& m_store;
    progress::ChildId m_self;
};

// "Kto ćwiczy?": the children of this computer; add, rename (and a new
// picture), remove with every answer, and choose who practises now. The
// choice is kept in the store.
class TFKtoCwiczy : public QDialog {
    Q_OBJECT
public:
    explicit TFKtoCwiczy(ProgressKeeper& keeper, QWidget* parent = nullptr);

    QListWidget* LDzieci = nullptr;
    QPushButton* BDodaj = nullptr;
    QPushButton* BZmien = nullptr;
    QPushButton* BUsun = nullptr;
    QPushButton* BWybierz = nullptr;
    QLabel* LProblem = nullptr;

    void BDodajClick();
    void BZmienClick();
    void BUsunClick();
    void BWybierzClick();

private:
    void fill(progress::ChildId select);
    progress::ChildId selected() const;
    ProgressKeeper& m_keeper;
};

// Opens "Kto ćwiczy?" (modal, through runModal).
void chooseChild(ProgressKeeper& keeper, QWidget* parent);

}  // namespace tikotak
