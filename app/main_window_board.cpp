// The main window on a classroom board: its places in full screen, where
// every control must take a child's finger, and "Tryb tablicy", the face, the
// hint and the stepping buttons alone for a teacher showing the clock.
#include "app/main_window.h"

#include "app/clock_face.h"
#include "app/focus_keeper.h"
#include "app/zoom.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace tikotak {

namespace {

// The stepping buttons in one bar below the face.
constexpr int barTop = 600;
constexpr int barHeight = 60;
constexpr QRect barPlace(int i)
{
    return {25 + i * 205, barTop, 190, barHeight};
}

}  // namespace

void MainWindow::installBoard(Zoom* zoom)
{
    m_zoom = zoom;
    // The options' boxes rise a little into the free corners beside the
    // dial, so that their rows are a finger's height apart in full screen;
    // whatever else grows there moves down of itself.
    const int top = 566;
    const int height = 124;
    const int row = 46;
    zoom->setFullScreenPlace(m_aidsGroup, {179, top, 208, height});
    zoom->setFullScreenPlace(m_rimColours, {8, 20, 192, row - 4});
    zoom->setFullScreenPlace(m_sumTo60, {8, 20 + row, 192, row - 4});
    zoom->setFullScreenPlace(m_conventionGroup, {614, top, 231, height});
    zoom->setFullScreenPlace(m_digital, {8, 20, 215, row - 4});
    zoom->setFullScreenPlace(m_colloquial, {8, 20 + row, 215, row - 4});

    m_boardItem = new QAction(QStringLiteral("Tryb tablicy"), this);
    m_boardItem->setObjectName(QStringLiteral("MenuTrybTablicy"));
    m_boardItem->setCheckable(true);
    // With the window's own view options, before the zoom's.
    const QList<QAction*> items = m_viewMenu->actions();
    const qsizetype zoomAt = items.indexOf(zoom->zoomInAction());
    m_viewMenu->insertAction(zoomAt > 0 ? items[zoomAt - 1] : zoom->zoomInAction(), m_boardItem);
    connect(m_boardItem, &QAction::toggled, this, [this](bool on) { m_clock.setBoard(on); });
    connect(&m_clock, &MainClock::boardChanged, this, [this](bool on) {
        m_boardItem->setChecked(on);
        applyBoard();
    });
}

void MainWindow::applyBoard()
{
    const bool board = m_clock.board();
    // The four buttons in a bar, in the order they step: from the hour down.
    QPushButton* const bar[] = {m_fullHour, m_fiveMinutes, m_oneMinute, m_random};
    const QRect normal[] = {{579, 218, 180, 43}, {579, 279, 180, 43}, {404, 592, 192, 31}, {579, 338, 180, 43}};
    for (int i = 0; i < 4; ++i) {
        const QRect place = board ? barPlace(i) : normal[i];
        m_zoom->setPlace(bar[i], place);
        m_zoom->setFullScreenPlace(bar[i], place);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_aidsGroup, m_animation, m_faster, m_slower}) {
        if (board)
            m_focus->aboutToHide(w);
        w->setVisible(!board);
    }
    applyVisibleControls();
}

bool MainWindow::onBoard(const QWidget* control) const
{
    return !m_clock.board() || control == m_fullHour || control == m_fiveMinutes || control == m_random;
}

}  // namespace tikotak
