// The main window's drawing of the face and the handlers of the visual aids.
#include "app/u_operacje.h"

#include "app/clock_face.h"
#include "render/aids.h"
#include "render/canvas.h"
#include "render/day_picture.h"
#include "render/face.h"

#include <QAction>
#include <QCheckBox>

namespace tikotak {

void TFOperacje::DrawNumbers()
{
    drawNumbers(canvas(), MenuKreskiMinutowe->isChecked(), DayClockOn());
}

bool TFOperacje::DayClockOn() const
{
    return MenuZegar24->isChecked();
}

// The flag makes the clearing happen once: the first call after a return to the 12-hour clock
// wipes the picture, and later calls leave the canvas alone.
void TFOperacje::DrawDayPicture()
{
    // With the 12-hour clock from the start its place is never touched.
    if (DayClockOn()) {
        drawDayPicture(canvas(), m_time.hour, m_time.minute);
        m_dayPictureShown = true;
    } else if (m_dayPictureShown) {
        clearDayPicture(canvas());
        m_dayPictureShown = false;
    }
}

void TFOperacje::MenuZegar24Change()
{
    storeTime(m_time);  // the face's description changes with the clock
    DrawClock();
    if (CBPodp->isChecked())
        ShowDigitalTime();
}

// Repaints the face and then the aids that are ticked. It does not call ShowDigitalTime itself, so
// MenuZegar24Change does that afterwards.
void TFOperacje::DrawClock()
{
    DrawNumbers();
    drawHands(canvas(), Hour(), Minute());
    if (CBWizKolory->isChecked())
        DrawRimColours();
    DrawSumTo60();
    ShowWords();
    DrawDayPicture();
}

void TFOperacje::DrawRimColours()
{
    drawRimColours(canvas(), Minute());
}

void TFOperacje::ShowDigitalTime()
{
    // The 24-hour form takes its hour from m_time, the 12-hour form from Hour().
    if (DayClockOn())
        showDigitalTime24(canvas(), m_time.hour, Minute());
    else
        showDigitalTime(canvas(), Hour(), Minute());
}

// Does nothing while the box is unticked, so DrawClock can call it unconditionally.
void TFOperacje::DrawSumTo60()
{
    if (CBSuma->isChecked())
        drawSumTo60(canvas(), Minute());
}

void TFOperacje::CBWizKoloryChange()
{
    // Ticking and unticking both end in a full redraw, because DrawClock reads the box itself.
    DrawClock();
}

void TFOperacje::CBPodpChange()
{
    if (CBPodp->isChecked()) {
        ShowDigitalTime();
        return;
    }
    // Unticking clears just the hint, without a DrawClock call.
    canvas().setFontSize(aids::hintPoints);
    canvas().setFontBold(true);
    clearDigitalHint(canvas(), 12);
}

void TFOperacje::CBSumaChange()
{
    if (CBSuma->isChecked()) {
        DrawSumTo60();
        return;
    }
    canvas().setFontSize(aids::panelPoints);
    clearSumPanel(canvas(), 30);
}

}  // namespace tikotak
