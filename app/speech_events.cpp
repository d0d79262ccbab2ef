// The main window's handlers for the spoken time: the whole announcement flow
// from arming to the controls coming back lives here.
#include "app/u_operacje.h"

#include "voice/announcement.h"
#include "voice/player.h"
#include "voice/speech_queue.h"

#include <QCheckBox>
#include <QRadioButton>

namespace tikotak {

// Starts the announcement of the time shown now and returns; it ends, timer
// disabled and controls shown, once its last sound has been heard. The window
// goes on painting and taking clicks meanwhile.
void TFOperacje::SpeakTime()
{
    const Announcement announcement =
        buildAnnouncement(Hour, Minute, AnimationOn(), RBKonw1->isChecked(), RBKonw2->isChecked());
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
    // Ticked: the time is said; unticked: the convention no longer matters.
    if (CBGlos->isChecked())
        ArmAnnouncement();
    else
        applyVisibleControls();
}

}  // namespace tikotak
