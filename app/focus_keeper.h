#pragma once

#include <QPointer>
#include <QWidget>

namespace tikotak {

// Keeps the keyboard focus of a control that is hidden for a while (the main
// window's controls during an announcement) and gives it back when the control
// returns, after a click as after a key.
//
// Meanwhile the focus waits on the window itself. A window with no focus
// widget at all hands the focus to the first control of its tab order that
// is still shown the next time it is activated, and under X11 a click on an
// inactive window activates it just after the click: the focus then landed
// on "2 kolory na obrysie tarczy", and the next Space unticked the aid.
class FocusKeeper {
public:
    explicit FocusKeeper(QWidget* window) : m_window(window) { }

    // Call before hiding `widget`: the focus in it, if any, is kept.
    void aboutToHide(QWidget* widget);
    // Call after showing controls again: a kept control shown again gets the
    // focus back, unless the user has put it elsewhere meanwhile.
    void restore();

    QWidget* kept() const { return m_kept; }

private:
    QWidget* m_window;
    QPointer<QWidget> m_kept;
};

}  // namespace tikotak
