// The main window's handlers for the animation and the real-time clock.
#include "app/u_operacje.h"

namespace tikotak {

void TFOperacje::BAnimujClick() {}
void TFOperacje::TAnimeTimer() {}
void TFOperacje::BPlusClick() {}
void TFOperacje::BPlus1Click() {}
void TFOperacje::CBRealClockChange() {}
void TFOperacje::TCzasRealTimer() {}

}  // namespace tikotak
