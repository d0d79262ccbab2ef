// The main window's time in words, beside the clock.
#include "app/u_operacje.h"

#include "render/canvas.h"
#include "render/words.h"

#include <QAction>
#include <QRadioButton>

namespace tikotak {

void TFOperacje::ShowWords()
{
    // Both places are wiped, so a switch to or from real time leaves no words
    // behind; with the words off from the start nothing is touched.
    if (m_wordsShown) {
        clearWords(canvas(), words::place);
        clearWords(canvas(), words::realTimePlace);
        m_wordsShown = false;
    }
    if (!MenuSlownie->isChecked())
        return;
    m_wordsShown = true;
    const lang::Convention first = RBKonw1->isChecked() ? lang::Convention::Digital : lang::Convention::Colloquial;
    const QRect& place = RealClockOn() ? words::realTimePlace : words::place;
    if (DayClockOn())
        drawWords24(canvas(), place, m_time, first);
    else
        drawWords(canvas(), place, m_time.dial(), first);
}

}  // namespace tikotak
