#include "app/focus_keeper.h"

#include <QApplication>

namespace tikotak {

void FocusKeeper::aboutToHide(QWidget* widget)
{
    // The window's own focus child, not only the application's focus widget:
    // an inactive window (a click that activates it) still knows where its
    // focus is.
    QWidget* focused = m_window->focusWidget();
    if (!focused || focused == m_window || !(focused == widget || widget->isAncestorOf(focused)))
        return;
    m_kept = focused;
    m_window->setFocus(Qt::OtherFocusReason);
}

void FocusKeeper::restore()
{
    if (!m_kept || !m_kept->isVisibleTo(m_window))
        return;
    QWidget* now = m_window->focusWidget();
    if (!now || now == m_window)
        m_kept->setFocus(Qt::OtherFocusReason);
    m_kept.clear();
}

}  // namespace tikotak
