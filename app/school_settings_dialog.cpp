/*
 * Shows and edits the school connection and class of this computer. The fields start from the
 * link's settings, and save() checks them, writes them to disk and only then hands them to the
 * link, which restarts its sender. The link's statusChanged signal brings the outcome back to the
 * status line through showStatus(), so the link must outlive the dialog.
 */
#include "app/school_settings_dialog.h"

#include "app/modal.h"
#include "app/school_link.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tikotak {

SchoolSettingsDialog::SchoolSettingsDialog(SchoolLink& link, QWidget* parent) : QDialog(parent), m_link(link)
{
    setObjectName(QStringLiteral("FUstawieniaSzkoly"));
    setWindowTitle(QStringLiteral("Ustawienia szkoły"));
    setAccessibleName(windowTitle());

    const progress::SchoolSettings settings = link.settings();
    EPolaczenie = new QLineEdit(settings.connection, this);
    EPolaczenie->setObjectName(QStringLiteral("EPolaczenie"));
    EPolaczenie->setAccessibleName(QStringLiteral("Połączenie z serwerem szkoły"));
    EPolaczenie->setPlaceholderText(QStringLiteral("service=tikotak"));
    EPolaczenie->setMinimumWidth(360);
    EKlasa = new QLineEdit(settings.className, this);
    EKlasa->setObjectName(QStringLiteral("EKlasa"));
    EKlasa->setAccessibleName(QStringLiteral("Klasa"));
    EKlasa->setPlaceholderText(QStringLiteral("np. 1a"));
    LStan = new QLabel(this);
    LStan->setObjectName(QStringLiteral("LStan"));
    LStan->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Połączenie:"), EPolaczenie);
    form->addRow(QStringLiteral("Klasa:"), EKlasa);
    auto* hint = new QLabel(QStringLiteral("Hasło nie jest tu wpisywane: program bierze je z pliku ~/.pgpass."), this);
    hint->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    BZapisz = buttons->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::AcceptRole);
    BZapisz->setObjectName(QStringLiteral("BZapisz"));
    BZapisz->setAccessibleName(QStringLiteral("Zapisz"));
    BAnuluj = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BAnuluj->setAccessibleName(QStringLiteral("Anuluj"));
    // The button is connected directly and not through the box's accepted signal, so the dialog
    // closes only when save() succeeds; otherwise it stays open with the reason in LStan.
    connect(BZapisz, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(LStan);
    layout->addWidget(buttons);

    connect(&link, &SchoolLink::statusChanged, this, &SchoolSettingsDialog::showStatus);
    // The signal reports later changes only, so the present state is shown once by hand.
    showStatus();
}

// Without a sender there is no status to ask for, so that case comes first. After it, the sender's
// own line takes precedence, and the two general texts fill in when that line is empty.
void SchoolSettingsDialog::showStatus()
{
    if (!m_link.active()) {
        LStan->setText(QStringLiteral("Ten komputer zapisuje odpowiedzi tylko u siebie."));
        return;
    }
    const auto s = m_link.status();
    const QString line = progress::SchoolSender::line(s);
    LStan->setText(!line.isEmpty()   ? line
                       : s.connected ? QStringLiteral("Połączono ze szkołą.")
                                     : QStringLiteral("Łączenie ze szkołą…"));
}

bool SchoolSettingsDialog::save()
{
    progress::SchoolSettings settings;
    settings.connection = EPolaczenie->text().trimmed();
    settings.className = EKlasa->text().trimmed();
    // An empty connection is a valid choice, meaning no school, and skips the check.
    if (!settings.connection.isEmpty()) {
        if (const QString why = progress::checkConnectionString(settings.connection); !why.isEmpty()) {
            LStan->setText(why);
            return false;
        }
    }
    // Saved before it is applied: if the file cannot be written, the running link keeps its old
    // settings and the fields keep what was typed.
    if (!settings.save()) {
        LStan->setText(
            QStringLiteral("Nie można zapisać ustawień szkoły w %1.").arg(progress::SchoolSettings::defaultPath()));
        return false;
    }
    // Saving without a change leaves a running sender alone. Changing only the class, say from 1a
    // to 1b, makes the settings differ and starts the sender anew.
    if (!(settings == m_link.settings()))
        m_link.apply(settings);
    return true;
}

void editSchoolSettings(SchoolLink& link, QWidget* parent)
{
    SchoolSettingsDialog dialog(link, parent);
    // The result is not looked at, because save() has already written and applied the settings by
    // the time the dialog closes, and cancelling changes nothing.
    runModal(dialog);
}

}  // namespace tikotak
