// The main window's handlers for the spoken time.
#include "app/u_operacje.h"

namespace tikotak {

void TFOperacje::SpeakTime() {}
void TFOperacje::HideControls() {}
void TFOperacje::ShowControls() {}
void TFOperacje::Timer2Timer() {}
void TFOperacje::BGrajClick() {}
void TFOperacje::CBGlosChange() {}

}  // namespace tikotak
