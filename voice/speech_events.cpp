// The main window's handlers for the spoken time.
#include "app/u_operacje.h"

#include "voice/announcement.h"
#include "voice/player.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace tikotak {

namespace {

// The controls hidden while an announcement is pending or playing; the
// convention group comes last, as ShowControls treats it apart.
std::array<QWidget*, 8> controlSet(const TFOperacje& f)
{
    return {f.B5min, f.BGodziny, f.BLosowo, f.CBPodp, f.CBRealClock, f.CBGlos, f.BGraj, f.RGKonwencja};
}

}  // namespace

void TFOperacje::SpeakTime()
{
    const Announcement announcement =
        buildAnnouncement(Hour, Minute, AnimationOn, RBKonw1->isChecked(), RBKonw2->isChecked(),
                          MenuKazdaMinuta->isChecked());
    playAnnouncement(announcement, player());
}

void TFOperacje::HideControls()
{
    for (QWidget* w : controlSet(*this))
        w->setVisible(false);
}

void TFOperacje::ShowControls()
{
    const auto controls = controlSet(*this);
    for (auto it = controls.begin(); it != controls.end() - 1; ++it)
        (*it)->setVisible(true);
    // The convention only matters while the voice option is on.
    RGKonwencja->setVisible(CBGlos->isChecked());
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
    if (CBGlos->isChecked())
        ArmAnnouncement();
    else
        RGKonwencja->setVisible(false);
}

}  // namespace tikotak
