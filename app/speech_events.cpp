// The main window's handlers for the spoken time; the announcement's course
// is its announcer's (voice/announcer.h).
#include "app/u_operacje.h"

#include "voice/announcement.h"
#include "voice/announcer.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

namespace tikotak {

// What the announcer says at its tick: the time shown then.
Announcement TFOperacje::announcementNow() const
{
    if (DayClockOn())
        return buildAnnouncement24(m_time.hour, Minute(), AnimationOn(), RBKonw1->isChecked(), RBKonw2->isChecked(),
                                   MenuKazdaMinuta->isChecked());
    return buildAnnouncement(Hour(), Minute(), AnimationOn(), RBKonw1->isChecked(), RBKonw2->isChecked(),
                             MenuKazdaMinuta->isChecked());
}

bool TFOperacje::announcementPending() const
{
    return m_announcer->pending();
}

void TFOperacje::ShowControls()
{
    m_announcer->finish();
}

void TFOperacje::Timer2Timer()
{
    m_announcer->tick();
}

// The announcement is said at Timer2's tick, a second from now, for the time
// shown then; meanwhile the controls that would change it are hidden.
void TFOperacje::ArmAnnouncement()
{
    m_announcer->arm();
}

void TFOperacje::BGrajClick()
{
    ArmAnnouncement();
}

void TFOperacje::CBGlosChange()
{
    // Ticked: the time is said; unticked: the convention no longer matters.
    if (CBGlos->isChecked())
        ArmAnnouncement();
    else
        applyVisibleControls();
}

}  // namespace tikotak
