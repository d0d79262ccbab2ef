#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tikotak {

class SchoolLink;

// "Ustawienia szkoły": this computer's connection to the school's server (a
// libpq connection string or service name, never a password) and its class.
// Saving starts the sender anew; an empty connection ends the school's part.
// The line under the fields says how the sender is doing, as it changes.
class SchoolSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SchoolSettingsDialog(SchoolLink& link, QWidget* parent = nullptr);

    QLineEdit* EPolaczenie = nullptr;
    QLineEdit* EKlasa = nullptr;
    QLabel* LStan = nullptr;
    QPushButton* BZapisz = nullptr;
    QPushButton* BAnuluj = nullptr;

    // Checks and keeps the fields; false (and the why in LStan) when the
    // connection string cannot be used.
    bool save();

private:
    void showStatus();
    SchoolLink& m_link;
};

// Opens the dialog (modal, through runModal).
void editSchoolSettings(SchoolLink& link, QWidget* parent);

}  // namespace tikotak
