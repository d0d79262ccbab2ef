// The main window's drawing of the face and the handlers of the visual aids.
#include "app/u_operacje.h"

#include "render/aids.h"
#include "render/canvas.h"
#include "render/face.h"

#include <QCheckBox>

namespace tikotak {

void TFOperacje::DrawNumbers()
{
    drawNumbers(canvas(), MenuKreskiMinutowe->isChecked());
}

void TFOperacje::DrawClock()
{
    DrawNumbers();
    drawHands(canvas(), Hour(), Minute());
    if (CBWizKolory->isChecked())
        DrawRimColours();
    DrawSumTo60();
    ShowWords();
}

void TFOperacje::DrawRimColours()
{
    drawRimColours(canvas(), Minute());
}

void TFOperacje::ShowDigitalTime()
{
    showDigitalTime(canvas(), Hour(), Minute());
}

void TFOperacje::DrawSumTo60()
{
    if (CBSuma->isChecked())
        drawSumTo60(canvas(), Minute());
}

void TFOperacje::CBWizKoloryChange()
{
    DrawClock();
}

void TFOperacje::CBPodpChange()
{
    if (CBPodp->isChecked()) {
        ShowDigitalTime();
        return;
    }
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
