#pragma once

#include <QDialog>

#include <functional>

namespace tikotak {

// Every modal box and window of the program is shown through here, so that a
// test can see it and close it instead of waiting for a user.
using ModalRunner = std::function<void(QDialog&)>;

void runModal(QDialog& dialog);
// Replaces how modal dialogs run; an empty runner restores QDialog::exec.
void setModalRunner(ModalRunner runner);

}  // namespace tikotak
