// The main window's handlers for the about window and the web link.
#include "app/u_operacje.h"

#include "app/clickable_label.h"
#include "app/modal.h"
#include "app/settings.h"
#include "app/u_oprogramie.h"
#include "app/weblink.h"

namespace tikotak {

void TFOperacje::MenuItem1Click()
{
    // Placed anew on every opening, wherever the main window stands now.
    FOprogramie->move(x() + 8, y() + 20);
    runModal(*FOprogramie);
}

void TFOperacje::LWebLinkClick()
{
    OpenWebPage(this, QString::fromUtf8(settings::LinkURL));
}

void TFOperacje::ILogoMouseEnter()
{
    ILogo->setCursor(Qt::PointingHandCursor);
}

void TFOperacje::ILogoMouseLeave()
{
    ILogo->setCursor(Qt::ArrowCursor);
}

void TFOperacje::LWebLinkMouseEnter()
{
    LWebLink->setCursor(Qt::PointingHandCursor);
}

void TFOperacje::LWebLinkMouseLeave()
{
    LWebLink->setCursor(Qt::ArrowCursor);
}

}  // namespace tikotak
