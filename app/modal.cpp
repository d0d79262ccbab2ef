/*
 * Runs a dialog through one process-wide runner if set, otherwise through the dialog's own
 * blocking exec().
 */
#include "app/modal.h"

namespace tikotak {

namespace {
ModalRunner& runnerSlot()
{
    static ModalRunner runner;
    return runner;
}
}  // namespace

void runModal(QDialog& dialog)
{
    if (runnerSlot())
        runnerSlot()(dialog);
    else
        dialog.exec();
}

void setModalRunner(ModalRunner runner)
{
    runnerSlot() = std::move(runner);
}

}  // namespace tikotak
