// The main window's handlers for the spoken time.
#include "app/u_operacje.h"

#include "voice/announcement.h"
#include "voice/player.h"
#include "voice/speech_queue.h"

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

// Starts the announcement of the time shown now and returns; it ends, timer
// disabled and controls shown, once its last sound has been heard. The window
// goes on painting and taking clicks meanwhile.
void TFOperacje::SpeakTime()
{
    const Announcement announcement =
        buildAnnouncement(Hour, Minute, AnimationOn, RBKonw1->isChecked(), RBKonw2->isChecked());
    if (announcement.beep) {
        player().beep();
        endAnnouncement();
        return;
    }
    speech().play(announcement.sounds);
}

SpeechQueue& TFOperacje::speech()
{
    if (!m_speech) {
        m_speech = std::make_unique<SpeechQueue>(player());
        connect(m_speech.get(), &SpeechQueue::finished, this, [this] { endAnnouncement(); });
    }
    return *m_speech;
}

void TFOperacje::endAnnouncement()
{
    Timer2->setEnabled(false);
    ShowControls();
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
    // The timer counts as enabled until the last sound has been heard, but a
    // tick in the meantime belongs to the same announcement.
    if (m_speech && m_speech->busy())
        return;
    SpeakTime();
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
