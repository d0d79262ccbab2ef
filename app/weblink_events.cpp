// The main window's handlers for the about window and the web link.
#include "app/u_operacje.h"

namespace tikotak {

void TFOperacje::MenuItem1Click() {}
void TFOperacje::LWebLinkClick() {}
void TFOperacje::ILogoMouseEnter() {}
void TFOperacje::ILogoMouseLeave() {}
void TFOperacje::LWebLinkMouseEnter() {}
void TFOperacje::LWebLinkMouseLeave() {}

}  // namespace tikotak
