// The main window's handlers for the spoken time: the whole announcement flow
// from arming to the controls coming back lives here.
#include "app/u_operacje.h"

#include "voice/announcement.h"
#include "voice/player.h"

#include <QCheckBox>
#include <QRadioButton>

namespace tikotak {

void TFOperacje::SpeakTime()
{
    const Announcement announcement =
        buildAnnouncement(Hour, Minute, AnimationOn(), RBKonw1->isChecked(), RBKonw2->isChecked());
    playAnnouncement(announcement, player());
}

// While an announcement is pending, the controls that would change the time
// or the voice are hidden.
void TFOperacje::HideControls()
{
    m_announcementPending = true;
    applyVisibleControls();
}

void TFOperacje::ShowControls()
{
    m_announcementPending = false;
    applyVisibleControls();
}

void TFOperacje::Timer2Timer()
{
    SpeakTime();
    Timer2->setEnabled(false);
    ShowControls();
}

// The announcement is said at Timer2's tick, a second from now, for the time
// shown then.
void TFOperacje::ArmAnnouncement()
{
    HideControls();
    Timer2->setEnabled(true);
    player().prepare();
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
