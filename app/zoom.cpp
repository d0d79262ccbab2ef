/*
 * Enlarges or shrinks a window that was laid out by hand for 100 %, either in fixed steps or to
 * fill the screen. The zoom functions do the plain geometry; Zoom records the places, fonts and
 * limits of the controls when the window is first shown and works out new ones from that record,
 * so rounding does not add up from one zoom to the next. The public methods change m_percent,
 * m_scale, m_origin or m_spare and then call apply(), which sets the widgets and pictures and,
 * outside full screen, the window's size. eventFilter() starts the measuring and follows later
 * changes, and m_applying keeps it from answering those that apply() causes itself.
 */
#include "app/zoom.h"

#include "exercise/settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QChildEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace tikotak {

namespace zoom {

// upper_bound finds the first step above percent, so the steps must be in ascending order. If 100
// and 125 were neighbours, both 100 and 110 would go to 125. At the last step or beyond, the last
// one is returned.
int stepUp(int percent)
{
    const auto it = std::upper_bound(steps.begin(), steps.end(), percent);
    return it == steps.end() ? steps.back() : *it;
}

// lower_bound finds the first step not below percent, and the one before it is the answer; at the
// first step or under it the first one stays.
int stepDown(int percent)
{
    const auto it = std::lower_bound(steps.begin(), steps.end(), percent);
    return it == steps.begin() ? steps.front() : *(it - 1);
}

// Rounds down to a step, so a value between two steps does not give a larger window than was asked
// for. Under the first step the first one is returned.
int snapToStep(int percent)
{
    const auto it = std::upper_bound(steps.begin(), steps.end(), percent);
    return it == steps.begin() ? steps.front() : *(it - 1);
}

// Accepts a whole number with spaces around it, within the first and last step, and snaps it. Text
// that is no number and a number out of range both give nothing, which restore() treats as no zoom
// stored.
std::optional<int> storedPercent(const QVariant& value)
{
    bool ok = false;
    const int percent = value.toString().trimmed().toInt(&ok);
    if (!ok || percent < steps.front() || percent > steps.back())
        return std::nullopt;
    return snapToStep(percent);
}

// The chrome is added unscaled because menu bar and frame do not grow with the zoom. A layout of
// 800 x 600 with a chrome of 0 x 30 needs 1000 x 780 at 125 %. When no step fits, the smallest is
// returned although it is too large.
int largestFittingStep(QSize layout, QSize chrome, QSize available)
{
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const QSize s = scaledSize(layout, *it / 100.0) + chrome;
        if (s.width() <= available.width() && s.height() <= available.height())
            return *it;
    }
    return steps.front();
}

// The tighter direction decides: 800 x 600 in 1920 x 1080 allows 2.4 across and 1.8 down, so 1.8.
// An empty size gives 1.0, which also avoids a division by zero.
qreal fitScale(QSize layout, QSize area)
{
    if (layout.isEmpty() || area.isEmpty())
        return 1.0;
    return std::min(qreal(area.width()) / layout.width(), qreal(area.height()) / layout.height());
}

// At 1.8 a layout of 800 x 600 takes 1440 x 1080, so in 1920 x 1080 it starts at (240, 0). A
// layout larger than the area starts at 0 and not at a negative place.
QPoint centredOrigin(QSize layout, qreal scale, QSize area)
{
    const QSize s = scaledSize(layout, scale);
    return {std::max(0, (area.width() - s.width()) / 2), std::max(0, (area.height() - s.height()) / 2)};
}

// Scales the edges and takes the size from them, so that rectangles which touch in the layout
// still touch. At 1.25 two widths of 5 side by side have their edges at 0, 6 and 13; scaling the
// widths alone would give 6 and 6 and end at 12.
QRect scaledRect(const QRect& r, qreal scale, QPoint origin)
{
    const int left = qRound(r.x() * scale);
    const int top = qRound(r.y() * scale);
    const int right = qRound((r.x() + r.width()) * scale);
    const int bottom = qRound((r.y() + r.height()) * scale);
    return QRect(left, top, right - left, bottom - top).translated(origin);
}

QSize scaledSize(QSize s, qreal scale)
{
    return {qRound(s.width() * scale), qRound(s.height() * scale)};
}

QFont scaledFont(const QFont& font, qreal scale)
{
    QFont f = font;
    // A font is sized either in pixels or in points, and the other size then reads as negative, so
    // the one in use is scaled. A pixel size must stay above zero.
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    else if (font.pointSizeF() > 0)
        f.setPointSizeF(font.pointSizeF() * scale);
    return f;
}

// Twelve millimetres in pixels: at 96 dpi 12 / 25.4 * 96 is 45.4, so 45. A screen that reports no
// resolution counts as 96 dpi.
int touchHeight(qreal dpi)
{
    return qRound(12.0 / 25.4 * (dpi > 0 ? dpi : 96.0));
}

// Scales a horizontal position and shares the spare width out across the band. With scale 2, a
// band from 100 to 200 and 50 to spare, 100 goes to 200, 150 to 325 and 200 to 450; what lies
// right of the band moves by the full 50.
int bandX(int x, qreal scale, Band band, int spare)
{
    const qreal at = x * scale;
    if (band.isEmpty() || spare <= 0 || x <= band.left)
        return qRound(at);
    if (x >= band.right)
        return qRound(at) + spare;
    // Here x lies strictly between the two ends, so the divisor is above zero.
    return qRound(at + qreal(spare) * (x - band.left) / (band.right - band.left));
}

// The left and right edges go through bandX() separately, so a control that spans the band grows
// wider while one beside it is merely moved. Heights are scaled without the band.
QRect bandRect(const QRect& r, qreal scale, QPoint origin, Band band, int spare)
{
    const QRect s = scaledRect(r, scale);
    const int left = bandX(r.x(), scale, band, spare);
    const int right = bandX(r.x() + r.width(), scale, band, spare);
    return QRect(left, s.y(), right - left, s.height()).translated(origin);
}

namespace {

// First grows the touch controls to the least height, half of the growth upwards but not above 0,
// then pushes down whatever has come to overlap. A height of 30 with a least of 45 moves the top
// up by 7. The three lists must describe the same controls in the same order.
QList<QRect> grownAndMoved(const QList<QRect>& layout, QList<QRect> placed, const QList<bool>& touch, int least)
{
    const qsizetype n = placed.size();
    for (qsizetype i = 0; i < n; ++i) {
        QRect& r = placed[i];
        if (!touch.value(i) || r.height() >= least)
            continue;
        const int extra = least - r.height();
        r.setTop(std::max(0, r.top() - extra / 2));
        r.setHeight(least);
    }
    // Top to bottom as the layout has them, each below whatever it now runs into.
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&layout](qsizetype a, qsizetype b) { return layout[a].top() < layout[b].top(); });
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = order[k];
        // Controls earlier in the order are settled and stay put. After a move the search starts
        // over, as the new place may run into another of them; since a move goes downwards past a
        // settled one, this comes to an end. Pairs that already overlapped in the layout are left
        // as they are.
        for (bool moved = true; moved;) {
            moved = false;
            for (qsizetype m = 0; m < k; ++m) {
                const qsizetype j = order[m];
                if (layout[i].intersects(layout[j]) || !placed[i].intersects(placed[j]))
                    continue;
                placed[i].moveTop(placed[j].bottom() + 1);
                moved = true;
            }
        }
    }
    return placed;
}

}  // namespace

QList<QRect> withTouchHeight(const QList<QRect>& layout, const QList<QRect>& placed, const QList<bool>& touch,
                             int least, int bottom)
{
    // Lowers the wanted height by one pixel at a time, from the untouched places on each round,
    // until nothing passes the bottom edge. With a bottom of 600 the last allowed row is 599, but
    // a control that lay lower before growing may stay there. At 0 nothing grows any more and the
    // result is taken as it is.
    for (;; --least) {
        QList<QRect> grown = grownAndMoved(layout, placed, touch, least);
        bool inside = true;
        for (qsizetype i = 0; i < grown.size() && inside; ++i)
            inside = grown[i].bottom() <= std::max(bottom - 1, placed[i].bottom());
        if (inside || least <= 0)
            return grown;
    }
}

}  // namespace zoom

namespace {

constexpr const char* zoomProperty = "tikotakZoom";

// Widgets whose children are placed by hand and so scale with them; any other
// widget places its own parts.
bool isContainer(const QWidget* w)
{
    // The meta-objects are compared exactly so that subclasses with their own do not count: a
    // QLabel is a QFrame too, but has no children placed by hand. Group boxes count together with
    // their subclasses.
    const QMetaObject* m = w->metaObject();
    return qobject_cast<const QGroupBox*>(w) || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

QString plainTitle(QString title)
{
    return title.remove(QLatin1Char('&'));
}

}  // namespace

// The application's style with its fixed sizes (the ticks of check boxes and
// radio buttons, their spacing, frames and margins) grown with the zoom, so
// that a zoomed control is a touch-sized one and not a large caption beside a
// small box.
class ZoomStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the style it wraps, so a new one is created by name instead
    // of handing over the one the application is using.
    ZoomStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) { }

    qreal scale = 1.0;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
        case PM_ButtonMargin:
        case PM_ComboBoxFrameWidth:
        case PM_ScrollBarExtent:
        case PM_SmallIconSize:
        case PM_ButtonIconSize:
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing:
            return qRound(base * scale);
        default:
            return base;
        }
    }

    // A list's arrow grows and shrinks with the window like the rest, so
    // that its text keeps the share of the box it has at 100 %.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const QRect base = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_ComboBox || (sub != SC_ComboBoxEditField && sub != SC_ComboBoxArrow))
            return base;
        // Scales the distance from the box's right edge to the text and keeps the gap between text
        // and arrow. With the box ending at 99, the text at 79 and a scale of 1.5, the distance of
        // 20 becomes 30, so the text ends at 69 and an arrow next to it begins at 70.
        const QRect edit = QProxyStyle::subControlRect(control, option, SC_ComboBoxEditField, widget);
        const int right = option->rect.right() - qRound((option->rect.right() - edit.right()) * scale);
        QRect r = base;
        if (sub == SC_ComboBoxEditField)
            r.setRight(right);
        else
            r.setLeft(right + 1 + (base.left() - edit.right() - 1));
        return r;
    }
};

// The window owns the result. Call this before the window is first shown, as the first Show event
// is what starts the measuring.
Zoom* Zoom::install(QWidget* window, QWidget* client, QSize layoutSize, Settings::Window key)
{
    return new Zoom(window, client, layoutSize, key);
}

// Goes through the widget's top-level window, so a control at any depth finds its Zoom; a window
// without one gives null.
Zoom* Zoom::of(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return qobject_cast<Zoom*>(widget->window()->property(zoomProperty).value<QObject*>());
}

qreal Zoom::scaleOf(const QWidget* widget)
{
    const Zoom* z = of(widget);
    return z ? z->scale() : 1.0;
}

Zoom::Zoom(QWidget* window, QWidget* client, QSize layoutSize, Settings::Window key)
    : QObject(window),
      m_window(window),
      m_client(client),
      m_layout(layoutSize),
      m_key(key)
{
    m_window->setProperty(zoomProperty, QVariant::fromValue<QObject*>(this));
    // One style object serves the zoomed widgets. QWidget::setStyle() takes no ownership, so the
    // style is made a child of this object.
    m_style = new ZoomStyle;
    m_style->setParent(this);
    makeActions();
    m_window->installEventFilter(this);
    m_client->installEventFilter(this);
}

QMenu* Zoom::findOrAddMenu(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions())
        if (a->menu() && plainTitle(a->text()) == plainTitle(title))
            return a->menu();
    // Right after "O programie", whatever other menus come later.
    const QList<QAction*> items = bar->actions();
    QAction* before = nullptr;
    // The loop stops one short of the end: when the item is the last one, nothing comes after it
    // and the new menu is simply appended.
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (plainTitle(items[i]->text()) == QLatin1String("O programie"))
            before = items[i + 1];
    auto* menu = new QMenu(title, bar);
    menu->setObjectName(QStringLiteral("MenuWidok"));
    if (before)
        bar->insertMenu(before, menu);
    else
        bar->addMenu(menu);
    return menu;
}

void Zoom::makeActions()
{
    auto action = [this](const char* name, const QString& text, QList<QKeySequence> keys) {
        auto* a = new QAction(text, m_window);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        // Kept working without the menu bar and in any child with the focus.
        a->setShortcutContext(Qt::WindowShortcut);
        m_window->addAction(a);
        return a;
    };
    m_zoomIn = action("MIPowieksz", QStringLiteral("Powiększ"),
                      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = action("MIPomniejsz", QStringLiteral("Pomniejsz"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    m_reset = action("MIRozmiarDomyslny", QStringLiteral("Rozmiar domyślny"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    m_fullScreenAction = action("MIPelnyEkran", QStringLiteral("Pełny ekran"), {QKeySequence(Qt::Key_F11)});
    m_fullScreenAction->setCheckable(true);
    m_leaveFullScreen =
        action("MIWyjdzZPelnegoEkranu", QStringLiteral("Wyjdź z pełnego ekranu"), {QKeySequence(Qt::Key_Escape)});

    connect(m_zoomIn, &QAction::triggered, this, &Zoom::zoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &Zoom::zoomOut);
    connect(m_reset, &QAction::triggered, this, &Zoom::resetZoom);
    // Connected to triggered and not to toggled, because updateActions() sets the check mark
    // itself and that must not start another switch.
    connect(m_fullScreenAction, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });
    connect(m_leaveFullScreen, &QAction::triggered, this, [this] { setFullScreen(false); });

    if (auto* bar = m_window->findChild<QMenuBar*>()) {
        QMenu* view = findOrAddMenu(bar, QStringLiteral("Widok"));
        if (!view->isEmpty())
            view->addSeparator();
        view->addActions({m_zoomIn, m_zoomOut, m_reset});
        view->addSeparator();
        view->addAction(m_fullScreenAction);
    }
    updateActions();
}

QPointF Zoom::toLayout(QPointF clientPoint) const
{
    return (clientPoint - QPointF(m_origin)) / m_scale;
}

QRect Zoom::toClient(const QRect& layoutRect) const
{
    return zoom::scaledRect(layoutRect, m_scale, m_origin);
}

// The pixmap the label shows at this moment is kept as its 100 % picture, so call this while the
// label still has it. The source files are read later, in apply(), when a zoom other than 100 %
// first needs them.
void Zoom::setPicture(QLabel* label, const QStringList& sources)
{
    m_pictures.insert(label, {sources, label->pixmap(), {}});
    connect(label, &QObject::destroyed, this, [this, label] { m_pictures.remove(label); });
    if (m_captured)
        apply();
}

void Zoom::zoomIn()
{
    setPercent(zoom::stepUp(m_percent));
}

void Zoom::zoomOut()
{
    setPercent(zoom::stepDown(m_percent));
}

void Zoom::resetZoom()
{
    if (m_fullScreen)
        setFullScreen(false);
    setPercent(zoom::defaultPercent);
}

void Zoom::setPercent(int percent)
{
    // Growth ends at the largest step that fits, yet does not fall below the present one: from
    // 125, a wish for 200 becomes 150 where 150 fits, and stays 125 where just 100 does.
    percent = zoom::snapToStep(percent);
    // Going up stops at what fits the screen; going down always works.
    if (percent > m_percent)
        percent = std::max(
            m_percent,
            std::min(percent, zoom::largestFittingStep(m_layout, chrome(), screen()->availableGeometry().size())));
    if (percent == m_percent)
        return;
    m_percent = percent;
    m_savedPercent = percent;  // the user's own choice
    // In full screen the scale comes from the screen, so the new step is merely kept and takes
    // effect on leaving.
    if (!m_fullScreen) {
        m_scale = m_percent / 100.0;
        apply();
    }
    updateActions();
    save();
}

void Zoom::setFullScreen(bool on)
{
    if (on == m_fullScreen)
        return;
    // The controls must be measured in their 100 % places, before the window takes the size of the
    // screen.
    if (!m_captured)
        captureTree(m_client);
    // Set before the window state changes, so that eventFilter() does not take our own leaving for
    // one by the window manager and call this method again.
    m_fullScreen = on;
    if (on) {
        m_normalGeometry = m_window->geometry();
        m_window->setWindowState(m_window->windowState() | Qt::WindowFullScreen);
        // Without a window manager nobody else gives the window the screen.
        m_window->setGeometry(screen()->geometry());
        if (auto* l = m_window->layout())
            l->activate();
        fitToScreen();
    } else {
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowFullScreen);
        if (m_normalGeometry.isValid())
            m_window->setGeometry(m_normalGeometry);
        m_scale = m_percent / 100.0;
        m_origin = {};
        m_spare = 0;
    }
    apply();
    updateActions();
    save();
}

void Zoom::fitToScreen()
{
    // As large as the screen allows; a band, where the window has one, takes
    // the width left over, and the layout then starts at the left edge.
    const QSize area = m_client->size();
    m_scale = zoom::fitScale(m_layout, area);
    m_origin = zoom::centredOrigin(m_layout, m_scale, area);
    m_spare = 0;
    if (!m_band.isEmpty()) {
        // Both margins together become the spare width: an origin of 240 gives 480 for the band to
        // take up, and the layout starts at 0 instead.
        m_spare = m_origin.x() * 2;
        m_origin.setX(0);
    }
}

void Zoom::setFullScreenBand(zoom::Band band)
{
    m_band = band;
    if (m_fullScreen) {
        fitToScreen();
        apply();
    }
}

// The rectangle is in 100 % layout terms, like the measured ones, and replaces the measured place
// while full screen lasts. The destroyed signal is connected at the first call for a widget, not
// again when its place changes.
void Zoom::setFullScreenPlace(QWidget* widget, const QRect& layoutRect)
{
    if (!m_fullScreenPlaces.contains(widget))
        connect(widget, &QObject::destroyed, this, [this, widget] { m_fullScreenPlaces.remove(widget); });
    m_fullScreenPlaces.insert(widget, layoutRect);
    if (m_fullScreen)
        apply();
}

void Zoom::setPlace(QWidget* widget, const QRect& layoutRect)
{
    const auto it = m_base.find(widget);
    if (it == m_base.end()) {
        widget->setGeometry(layoutRect);  // taken as the layout's when the zoom first measures it
        return;
    }
    // Once measured, the record has to change and not just the widget, or the next apply() would
    // put it back. In full screen the neighbours may need to make room, hence the complete pass.
    it->geometry = layoutRect;
    if (m_fullScreen)
        apply();
    else
        applyTo(widget, *it);
}

int Zoom::touchHeight() const
{
    return zoom::touchHeight(screen()->logicalDotsPerInchY());
}

QScreen* Zoom::screen() const
{
    QScreen* s = m_window->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

QSize Zoom::chrome() const
{
    // The menu bar and whatever else surrounds the client, plus the frame.
    const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
    // Until the window manager has added its frame, the frame part is zero, which is why
    // eventFilter() calls refit() a little later.
    return m_baseChrome + frame;
}

void Zoom::restore()
{
    // Measuring comes first, because chrome() needs m_baseChrome from it.
    captureTree(m_client);
    const Settings settings;
    const std::optional<int> kept = settings.zoomPercent(m_key);
    const std::optional<int> stored = kept ? zoom::storedPercent(*kept) : std::nullopt;
    const bool fullScreen = stored && settings.fullScreen(m_key);
    const int fitting = zoom::largestFittingStep(m_layout, chrome(), screen()->availableGeometry().size());
    if (!stored) {
        // Today's window at today's place, unless it is larger than the
        // screen: then the largest step that fits, so that every control is
        // within reach. Nothing is remembered for it.
        if (fitting < zoom::defaultPercent) {
            m_percent = fitting;
            m_scale = m_percent / 100.0;
            apply();
            updateActions();
        }
        return;
    }
    m_remembered = true;
    // The wish is kept apart from what fits: with 200 stored and room for 150, m_percent is 150
    // and m_savedPercent stays 200. It has to be set before setFullScreen() below, which saves it.
    m_savedPercent = *stored;
    m_percent = std::min(*stored, fitting);
    m_scale = m_percent / 100.0;
    if (m_percent != zoom::defaultPercent)
        apply();
    if (fullScreen)
        setFullScreen(true);
    updateActions();
}

void Zoom::refit()
{
    // Only a remembered zoom: without one the window is today's, as it is.
    if (!m_remembered || m_fullScreen || m_window->isMaximized())
        return;
    const int fitting = zoom::largestFittingStep(m_layout, chrome(), screen()->availableGeometry().size());
    if (m_percent <= fitting)
        return;
    // Smaller for this screen only: the remembered zoom stays for a larger one.
    m_percent = fitting;
    m_scale = m_percent / 100.0;
    apply();
    updateActions();
}

// For the client, the window's layout is activated first so that the sizes behind m_baseChrome are
// final. Children that are windows of their own, such as dialogs, are passed over.
void Zoom::captureTree(QWidget* container)
{
    if (container == m_client) {
        if (auto* l = m_window->layout())
            l->activate();
        m_baseChrome = m_window->size() - m_client->size();
        m_base.insert(m_client,
                      {QRect(),
                       m_client->font(),
                       m_client->testAttribute(Qt::WA_SetFont),
                       {},
                       -1,
                       m_client->minimumSize(),
                       m_client->maximumSize()});
        m_captured = true;
    }
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow())
            capture(w);
    }
}

// Takes down the widget as it is now, so it must still be in its 100 % state. A second call for
// the same widget changes nothing. A spacing of -1 means there is none to scale.
void Zoom::capture(QWidget* w)
{
    if (m_base.contains(w))
        return;
    Base b{w->geometry(), w->font(), w->testAttribute(Qt::WA_SetFont), {}, -1, w->minimumSize(), w->maximumSize()};
    if (QLayout* l = w->layout()) {
        b.layoutMargins = l->contentsMargins();
        b.layoutSpacing = l->spacing();
    }
    m_base.insert(w, b);
    connect(w, &QObject::destroyed, this, [this, w] { m_base.remove(w); });
    w->installEventFilter(this);
    if (isContainer(w))
        captureTree(w);
}

// Works from the record and m_scale, not from the widget's present size. The client itself gets
// just a least size, which is dropped in full screen so that it can take whatever the screen
// offers.
void Zoom::applyTo(QWidget* w, const Base& base)
{
    const qreal s = m_scale;
    if (w == m_client) {
        m_client->setMinimumSize(m_fullScreen ? QSize(0, 0) : zoom::scaledSize(base.minimum, s));
        return;
    }
    if (s == 1.0 && m_origin.isNull()) {
        // Back to the layout exactly as the window built it.
        if (w->style() == m_style)
            w->setStyle(nullptr);
        // An empty QFont lets the widget inherit its parent's font again, unless the window had
        // given it one of its own.
        w->setFont(base.ownFont ? base.font : QFont());
    } else {
        if (w->style() != m_style || m_style->scale != s) {
            m_style->scale = s;
            w->setStyle(m_style);
        }
        w->setFont(zoom::scaledFont(base.font, s));
    }
    if (QLayout* l = w->layout()) {
        const QMargins m = base.layoutMargins;
        l->setContentsMargins(qRound(m.left() * s), qRound(m.top() * s), qRound(m.right() * s), qRound(m.bottom() * s));
        if (base.layoutSpacing >= 0)
            l->setSpacing(qRound(base.layoutSpacing * s));
    }
    if (base.minimum != QSize(0, 0))
        w->setMinimumSize(zoom::scaledSize(base.minimum, s));
    // A limit left at Qt's maximum means no limit. In a pair such as 200 by no limit at 1.5, the
    // width becomes 300 and the height is capped at Qt's maximum again.
    if (base.maximum != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        w->setMaximumSize(std::min(QWIDGETSIZE_MAX, qRound(base.maximum.width() * s)),
                          std::min(QWIDGETSIZE_MAX, qRound(base.maximum.height() * s)));
    // Comes after the size limits, since setGeometry() is held within them.
    if (isHandPlaced(w))
        w->setGeometry(placeOf(w, base));
}

bool Zoom::isHandPlaced(const QWidget* w) const
{
    const QWidget* parent = w->parentWidget();
    return !(parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0);
}

// Origin and band apply to direct children of the client alone; deeper ones are placed relative to
// a parent that has already been moved, and would be shifted twice.
QRect Zoom::placeOf(const QWidget* w, const Base& base) const
{
    const qreal s = m_scale;
    const bool onClient = w->parentWidget() == m_client;
    const QRect layoutRect = m_fullScreen ? m_fullScreenPlaces.value(w, base.geometry) : base.geometry;
    QRect r = onClient ? zoom::bandRect(layoutRect, s, m_origin, m_band, m_spare) : zoom::scaledRect(layoutRect, s);
    // A caption is never cut off: its box may grow to the right, as at 100 %.
    if (s != 1.0 && (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)))
        r.setWidth(std::max(r.width(), w->sizeHint().width()));
    return r;
}

namespace {

// What a child's finger takes: buttons, boxes, lists and numbers.
bool isTouched(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

}  // namespace

// Used in full screen, after the widgets have their scaled places. Each parent's children are
// handled together, and the parent's height is the bottom they must stay above.
void Zoom::spreadTouchTargets()
{
    // Siblings placed by hand, parent by parent, each in the layout's order.
    QHash<QWidget*, QList<QWidget*>> siblings;
    // Only what is shown takes room: a control in the place of another, or a
    // line shown only at times, is fitted in when it shows.
    for (auto it = m_base.cbegin(); it != m_base.cend(); ++it)
        if (it.key() != m_client && isHandPlaced(it.key()) && it.key()->isVisibleTo(it.key()->parentWidget()))
            siblings[it.key()->parentWidget()].append(it.key());
    const int least = touchHeight();
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        QList<QWidget*>& ws = it.value();
        std::sort(ws.begin(), ws.end(), [this](QWidget* a, QWidget* b) {
            const QRect ra = m_base.value(a).geometry, rb = m_base.value(b).geometry;
            return std::pair(ra.y(), ra.x()) < std::pair(rb.y(), rb.x());
        });
        QList<QRect> layout, placed;
        QList<bool> touch;
        for (QWidget* w : std::as_const(ws)) {
            const Base b = m_base.value(w);
            layout.append(m_fullScreenPlaces.value(w, b.geometry));
            placed.append(placeOf(w, b));
            touch.append(isTouched(w));
        }
        const QList<QRect> grown = zoom::withTouchHeight(layout, placed, touch, least, it.key()->height());
        for (qsizetype i = 0; i < ws.size(); ++i)
            if (ws[i]->geometry() != grown[i])
                ws[i]->setGeometry(grown[i]);
    }
}

// Brings the window in line with m_scale, m_origin and m_spare. The pass over the record comes
// before spreadTouchTargets(), whose results it would otherwise overwrite.
void Zoom::apply()
{
    m_applying = true;
    for (auto it = m_base.cbegin(); it != m_base.cend(); ++it)
        applyTo(it.key(), it.value());
    if (m_fullScreen)
        spreadTouchTargets();
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        QLabel* label = it.key();
        Picture& p = it.value();
        if (m_scale != 1.0 && p.icon.isNull()) {
            for (const QString& file : std::as_const(p.sources))
                p.icon.addFile(file);
        }
        if (m_scale == 1.0 || p.original.isNull() || p.icon.isNull()) {
            label->setPixmap(p.original);
            continue;
        }
        // The smallest picture at least as large as needed, or the largest.
        const qreal dpr = label->devicePixelRatioF();
        // The wanted size in device pixels: a picture of 100 x 80 at 1.5 on a screen with ratio 2
        // needs 300 x 240. Setting the ratio on the result below makes the label show it as 150 x
        // 120.
        const QSize want = (p.original.deviceIndependentSize() * m_scale * dpr).toSize();
        QList<QSize> sizes = p.icon.availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QSize source = sizes.isEmpty() ? want : sizes.back();
        for (QSize s : sizes)
            if (s.width() >= want.width() && s.height() >= want.height()) {
                source = s;
                break;
            }
        QPixmap pm = p.icon.pixmap(source).scaled(want, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pm.setDevicePixelRatio(dpr);
        label->setPixmap(pm);
    }
    if (!m_fullScreen && !m_window->isMaximized())
        fitWindow();
    // Cleared before the signal, so that a control shown or hidden by a receiver is noticed by
    // eventFilter().
    m_applying = false;
    emit changed();
}

void Zoom::fitWindow()
{
    // The window's least size follows the client's only once its layout has
    // taken the client's new least size.
    if (auto* l = m_window->layout()) {
        l->invalidate();
        l->activate();
    }
    m_window->resize(zoom::scaledSize(m_layout, m_scale) + m_baseChrome);
    if (!m_window->isVisible() && !m_window->testAttribute(Qt::WA_WState_Visible))
        return;
    // Keep the whole frame on the screen's free area, the top-left first.
    const QRect free = screen()->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    QPoint at = frame.topLeft();
    // QRect::right() is the last column inside, hence the + 1. On a free area from 0 to 1919 a
    // frame 1000 wide at 1200 moves to 920. When the frame is wider than the area, max() keeps its
    // left edge in view.
    at.setX(std::max(free.left(), std::min(at.x(), free.right() + 1 - frame.width())));
    at.setY(std::max(free.top(), std::min(at.y(), free.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        m_window->move(at);
}

void Zoom::save() const
{
    // The zoom the user chose, not the one a smaller screen allows: it
    // comes back on a screen large enough for it.
    Settings().setZoom(m_key, m_savedPercent, m_fullScreen);
}

void Zoom::updateActions()
{
    const int fitting = zoom::largestFittingStep(m_layout, chrome(), screen()->availableGeometry().size());
    m_zoomIn->setEnabled(!m_fullScreen && m_percent < std::min(fitting, zoom::steps.back()));
    m_zoomOut->setEnabled(!m_fullScreen && m_percent > zoom::steps.front());
    m_reset->setEnabled(m_fullScreen || m_percent != zoom::defaultPercent);
    m_fullScreenAction->setChecked(m_fullScreen);
    // Disabled outside full screen, which leaves the Escape key to the rest of the window.
    m_leaveFullScreen->setEnabled(m_fullScreen);
}

// Watches the window, the client and the measured widgets, and passes the events on without
// consuming them.
bool Zoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show && !m_captured) {
        restore();
        // A window manager adds its frame only once the window is mapped.
        QTimer::singleShot(300, this, &Zoom::refit);
    } else if (watched == m_window && event->type() == QEvent::WindowStateChange) {
        // A window manager may take full screen away by its own means.
        if (m_fullScreen && !(m_window->windowState() & Qt::WindowFullScreen) && !m_applying)
            setFullScreen(false);
    } else if (watched == m_client && event->type() == QEvent::Resize && m_fullScreen && !m_applying) {
        const qreal s = m_scale;
        const QPoint o = m_origin;
        const int spare = m_spare;
        // The new fit is worked out first and applied just when it differs from the old one.
        fitToScreen();
        if (s != m_scale || o != m_origin || spare != m_spare)
            apply();
    } else if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && m_fullScreen &&
               !m_applying && watched != m_client && m_base.contains(qobject_cast<QWidget*>(watched))) {
        // Another control shown or hidden: the rest make room for it or take its room.
        m_applying = true;
        applyTo(static_cast<QWidget*>(watched), m_base.value(static_cast<QWidget*>(watched)));
        spreadTouchTargets();
        m_applying = false;
    } else if (event->type() == QEvent::ChildPolished && m_captured && !m_applying) {
        // A control made after the zoom took its measure: its place is in
        // the layout's terms, like every other's.
        // Only in the client and the containers: any other control places
        // its own parts.
        auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        auto* parent = qobject_cast<QWidget*>(watched);
        if (child && !child->isWindow() && !m_base.contains(child) && m_base.contains(parent) &&
            (parent == m_client || isContainer(parent))) {
            // The child joins the record with the place it has now. In full screen the others may
            // have to make room for it; in a zoomed window it alone is scaled, and at 100 % it is
            // already right.
            capture(child);
            if (m_fullScreen) {
                apply();
            } else if (m_scale != 1.0 || !m_origin.isNull()) {
                m_applying = true;
                applyTo(child, m_base.value(child));
                m_applying = false;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tikotak
