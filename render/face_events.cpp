// The main window's drawing of the face and the handlers of the visual aids.
#include "app/u_operacje.h"

#include "render/canvas.h"
#include "render/face.h"

#include <QCheckBox>

namespace tikotak {

void TFOperacje::DrawNumbers()
{
    drawNumbers(canvas());
}

void TFOperacje::DrawClock()
{
    DrawNumbers();
    drawHands(canvas(), Hour, Minute);
    if (CBWizKolory->isChecked())
        DrawRimColours();
    DrawSumTo60();
}

void TFOperacje::DrawRimColours() {}
void TFOperacje::ShowDigitalTime() {}
void TFOperacje::DrawSumTo60() {}
void TFOperacje::CBWizKoloryChange() {}
void TFOperacje::CBPodpChange() {}
void TFOperacje::CBSumaChange() {}

}  // namespace tikotak
