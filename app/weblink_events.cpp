// The main window's handlers for the about window and the web link.
#include "app/u_operacje.h"

#include "app/modal.h"
#include "app/credits.h"
#include "app/u_oprogramie.h"
#include "app/weblink.h"

namespace tikotak {

void TFOperacje::MenuItem1Click()
{
    if (!m_about)
        return;
    // Placed anew on every opening, wherever the main window stands now.
    m_about->move(x() + 8, y() + 20);
    runModal(*m_about);
}

void TFOperacje::LWebLinkClick()
{
    OpenWebPage(this, QString::fromUtf8(credits::LinkURL));
}

}  // namespace tikotak
