#include "app/u_operacje.h"

#include "app/clock_face.h"
#include "app/focus_keeper.h"
#include "app/link_label.h"
#include "app/day_clock.h"
#include "app/minute_marks.h"
#include "app/modal.h"
#include "app/sound_start.h"
#include "app/credits.h"
#include "app/u_kartypracy.h"
#include "app/voice_menu.h"
#include "app/u_cwiczenia.h"
#include "app/u_oprogramie.h"
#include "app/zoom.h"
#include "clock/clock_rules.h"
#include "clock/mode_controller.h"
#include "render/aids.h"
#include "render/canvas.h"
#include "voice/announcer.h"
#include "voice/player.h"
#include "voice/sound_source.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace tikotak {

namespace {

constexpr const char* missingFolderText =
    "Nie znaleziono katalogu Zasoby.Prawdopodonie aplikacja nie została rozpakowana. "
    "Dźwięk może nie być odtwarzany. Rozpakuj (wyodrębnij) aplikację do osobnego katalogu.";

// The form's own height counts a menu bar of this height; the client area is
// what remains, whatever height this platform's menu bar has.
constexpr int formMenuHeight = 20;

// Offsets of a framed group's inner area within the group.
constexpr int groupFrame = 2;
constexpr int groupTitle = 18;

// Of the screen the window is on, not the primary one.
qreal screenPixelRatio(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

// The client area: shows the canvas image and asks the window to paint when
// the platform wants the picture for the first time. Under a zoom the canvas
// is drawn at the zoom's resolution and shown pixel for pixel at its origin.
class ClientArea : public QWidget {
public:
    ClientArea(TFOperacje* form, QWidget* parent) : QWidget(parent), m_form(form)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    Canvas& canvas() { return *m_canvas; }
    void setZoom(const Zoom* zoom) { m_zoom = zoom; }

    void makeCanvas(qreal dpr)
    {
        m_canvas = std::make_unique<Canvas>(TFOperacje::clientSize, dpr, palette().color(QPalette::Window));
        m_canvas->changed = [this](const QRect& r) { update(toClient(r)); };
    }

    // Follows the window's zoom: a sharper or coarser canvas, drawn anew.
    void followZoom(qreal dpr)
    {
        if (m_canvas->pixelRatio() != dpr) {
            m_canvas->setPixelRatio(dpr);
            if (!m_form->FirstPaint)
                m_form->FormPaint();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The canvas keeps the window's pixels, so a repaint only has to show
        // them; the form's own paint runs when the face was never drawn.
        if (m_form->FirstPaint)
            m_form->FormPaint();
        QPainter p(this);
        const QImage& image = m_canvas->image();
        const QRectF picture(m_zoom ? m_zoom->origin() : QPoint(), QSizeF(image.size()) / devicePixelRatioF());
        // Only what the picture leaves free (a larger frame, full screen's
        // margins) takes the window colour: at 300 % every pixel counts.
        for (const QRect& free : event->region() - QRegion(picture.toRect()))
            p.fillRect(free, m_canvas->windowColour());
        p.drawImage(picture, image);
    }

private:
    // The canvas's resolution says how large a layout pixel shows.
    QRect toClient(const QRect& layoutRect) const
    {
        const qreal scale = m_canvas->pixelRatio() / devicePixelRatioF();
        if (scale == 1.0 && !m_zoom)
            return layoutRect;
        const QRectF r(QPointF(layoutRect.topLeft()) * scale, QSizeF(layoutRect.size()) * scale);
        return r.translated(m_zoom ? m_zoom->origin() : QPoint()).toAlignedRect().adjusted(-1, -1, 1, 1);
    }

    TFOperacje* m_form;
    std::unique_ptr<Canvas> m_canvas;
    QPointer<const Zoom> m_zoom;  // handed over by the window
};

TFOperacje::TFOperacje(Services services, QWidget* parent)
    : QMainWindow(parent),
      m_services(std::move(services)),
      m_silent(std::make_unique<SilentPlayer>()),
      m_announcer(std::make_unique<Announcer>(player())),
      m_modes(std::make_unique<ModeController>()),
      m_focus(std::make_unique<FocusKeeper>(this))
{
    buildControls();
    wireEvents();
    installZoom();
    afterFirstFrame(*m_client, [this] { m_firstFrameOut = true; });
    FormCreate();
}

void TFOperacje::installZoom()
{
    Zoom* zoom = Zoom::install(this, m_client, clientSize, Settings::Window::Main);
    m_client->setZoom(zoom);
    Tarcza->setZoom(zoom);
    const QStringList logo{QStringLiteral(":/images/logo.png"), QStringLiteral(":/images/logo-480.png")};
    zoom->setPicture(QXLogoCircle, logo);
    zoom->setPicture(ILogo, logo);
    connect(zoom, &Zoom::changed, this, [this, zoom] { m_client->followZoom(zoom->scale() * screenPixelRatio(this)); });
}

TFOperacje::~TFOperacje()
{
    // The controls outlive the announcer and the mode controller by a moment:
    // a drag ended by the face's own destruction must not reach them.
    disconnect(Tarcza, nullptr, this, nullptr);
}

Canvas& TFOperacje::canvas()
{
    return m_client->canvas();
}

QWidget* TFOperacje::clientArea() const
{
    return m_client;
}

void TFOperacje::buildControls()
{
    setWindowTitle(QStringLiteral("Tikotak"));
    resize(969, 716 + formMenuHeight);

    m_client = new ClientArea(this, this);
    // No minimum size: on a small screen the window can be shrunk, and what
    // lies outside it is simply not shown; the controls keep their places.
    setCentralWidget(m_client);
    m_client->makeCanvas(screenPixelRatio(this));

    MainMenu1 = menuBar();
    MenuItem1 = MainMenu1->addAction(QStringLiteral("O programie"));
    MenuWidok = MainMenu1->addMenu(QStringLiteral("Widok"));
    MenuWidok->setObjectName(QStringLiteral("MenuWidok"));
    MenuSlownie = MenuWidok->addAction(QStringLiteral("Słownie"));
    MenuSlownie->setObjectName(QStringLiteral("MenuSlownie"));
    MenuKazdaMinuta = MenuWidok->addAction(QStringLiteral("Mów każdą minutę"));
    MenuKazdaMinuta->setObjectName(QStringLiteral("MenuKazdaMinuta"));
    for (QAction* a : {MenuSlownie, MenuKazdaMinuta})
        a->setCheckable(true);
    MenuKreskiMinutowe = addMinuteMarksAction(MenuWidok);
    MenuZegar24 = addDayClockAction(MenuWidok);
    addVoiceMenu(MenuWidok, this);
    addExerciseMenu(MainMenu1, this, m_services.player);

    auto button = [this](const QString& caption, QRect geometry) {
        auto* b = new QPushButton(caption, m_client);
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        return b;
    };
    auto checkBox = [](const QString& caption, QWidget* parent, QRect geometry, bool ticked) {
        auto* c = new QCheckBox(caption, parent);
        c->setGeometry(geometry);
        // The layout's widths were measured for a smaller interface font; a
        // caption must never be cut off, so a box may grow to the right.
        c->resize(std::max(geometry.width(), c->sizeHint().width()), geometry.height());
        c->setChecked(ticked);
        return c;
    };
    auto group = [this](const QString& caption, QRect geometry) {
        auto* g = new QGroupBox(caption, m_client);
        g->setGeometry(geometry);
        return g;
    };
    auto inGroup = [](int left, int top, int width, int height) {
        return QRect(groupFrame + left, groupTitle + top, width, height);
    };

    BLosowo = button(QStringLiteral("Losowo"), {579, 338, 180, 43});
    QFont big = BLosowo->font();
    big.setPixelSize(28);
    BLosowo->setFont(big);
    BGodziny = button(QStringLiteral("Pełne godz. >>"), {579, 218, 180, 43});
    B5min = button(QStringLiteral("Pełne 5 min. >>"), {579, 279, 180, 43});

    QXLogoCircle = new QLabel(m_client);
    QXLogoCircle->setGeometry(237, 242, 70, 70);
    QXLogoCircle->setAttribute(Qt::WA_TranslucentBackground);
    const QPixmap logo(QStringLiteral(":/images/logo.png"));
    if (!logo.isNull())
        QXLogoCircle->setPixmap(logo.scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QXLogoCircle->setAlignment(Qt::AlignCenter);

    CBPodp = checkBox(QStringLiteral("Podpowiedź"), m_client, {614, 429, 85, 19}, true);
    CBRealClock = checkBox(QStringLiteral("Czas 'Rzeczywisty'"), m_client, {614, 456, 115, 19}, false);

    // The web link stands in for the stepping controls in real time; hidden
    // until then.
    ILogo = LinkLabel::picture(logo, {120, 120}, {560, 32, 216, 120}, m_client);
    ILogo->setToolTip(QString::fromUtf8(credits::LinkText));
    LWebLink = LinkLabel::address(QString::fromUtf8(credits::LinkText), {610, 160, 116, 25}, m_client);

    CBGlos = checkBox(QStringLiteral("z Głosem"), m_client, {614, 508, 68, 19}, true);
    BGraj = button(QStringLiteral("<)"), {742, 503, 40, 29});
    BGraj->setToolTip(QStringLiteral("Odtwórz dźwięk"));

    RGKonwencja = group(QStringLiteral(" Konwencja "), {614, 579, 231, 96});
    RBKonw1 = new QRadioButton(QStringLiteral("7:50"), RGKonwencja);
    RBKonw1->setGeometry(inGroup(6, 0, 215, 38));
    RBKonw2 = new QRadioButton(QStringLiteral("Za 10 Ósma"), RGKonwencja);
    RBKonw2->setGeometry(inGroup(6, 38, 215, 38));
    RBKonw2->setChecked(true);

    CGWizualizacja = group(QStringLiteral(" Wizualizacja "), {179, 579, 208, 96});
    CBWizKolory = checkBox(QStringLiteral("2 kolory na obrysie tarczy"), CGWizualizacja, inGroup(6, 6, 192, 32), true);
    CBSuma = checkBox(QStringLiteral("Suma do 60"), CGWizualizacja, inGroup(6, 38, 192, 32), false);

    BMinPlus = button(QStringLiteral("1 min. >>"), {404, 592, 192, 31});
    BMinPlus->setToolTip(QStringLiteral("1 minuta w przód"));
    BAnimuj = button(QStringLiteral("animacja"), {444, 635, 110, 40});
    BPlus = button(QStringLiteral("+"), {564, 640, 32, 31});
    BPlus->setToolTip(QStringLiteral("szybciej"));
    BPlus1 = button(QStringLiteral("-"), {404, 640, 32, 31});
    BPlus1->setToolTip(QStringLiteral("wolniej"));
    for (QPushButton* b : {BPlus, BPlus1}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }

    // Tab order within the window, then within each group.
    const QList<QWidget*> order{BLosowo, BGodziny, B5min,    CBPodp, CBRealClock, CBGlos, BGraj,
                                RGKonwencja, CGWizualizacja, BMinPlus, BAnimuj, BPlus, BPlus1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    QWidget::setTabOrder(RBKonw2, RBKonw1);
    QWidget::setTabOrder(CBWizKolory, CBSuma);

    TCzasReal = &m_modes->realTimeTimer();
    Timer2 = &m_announcer->timer();
    TAnime = &m_modes->animationTimer();

    // The logo lies over the face: keep it above the client's own painting.
    QXLogoCircle->raise();

    // The face control paints nothing at rest, so the dial and the logo show
    // through it; it lies on top to take the hands also under the logo, and
    // comes last in the tab order.
    Tarcza = new ClockFace(ClockFace::Drawing::Overlay, m_client);
    Tarcza->setGeometry(ClockFace::layoutRect());
    Tarcza->raise();
    QWidget::setTabOrder(BPlus1, Tarcza);

    // Controls without a caption are named for assistive technology by their hint.
    BGraj->setAccessibleName(BGraj->toolTip());
    BPlus->setAccessibleName(BPlus->toolTip());
    BPlus1->setAccessibleName(BPlus1->toolTip());
    ILogo->setAccessibleName(ILogo->toolTip());
    QXLogoCircle->setAccessibleName(QStringLiteral("Logo programu"));

    // Every control carries its form name, for tests and diagnostics.
    setObjectName(QStringLiteral("FOperacje"));
    const std::pair<QObject*, const char*> names[] = {
        {BLosowo, "BLosowo"},       {BGodziny, "BGodziny"},   {B5min, "B5min"},
        {QXLogoCircle, "QXLogoCircle"}, {CBPodp, "CBPodp"},   {CBRealClock, "CBRealClock"},
        {ILogo, "ILogo"},           {LWebLink, "LWebLink"},   {CBGlos, "CBGlos"},
        {BGraj, "BGraj"},           {RGKonwencja, "RGKonwencja"}, {RBKonw1, "RBKonw1"},
        {RBKonw2, "RBKonw2"},       {CGWizualizacja, "CGWizualizacja"}, {CBWizKolory, "CBWizKolory"},
        {CBSuma, "CBSuma"},         {BMinPlus, "BMinPlus"},   {BAnimuj, "BAnimuj"},
        {BPlus, "BPlus"},           {BPlus1, "BPlus1"},       {MainMenu1, "MainMenu1"},
        {MenuItem1, "MenuItem1"},   {TCzasReal, "TCzasReal"}, {Timer2, "Timer2"},
        {TAnime, "TAnime"},         {Tarcza, "Tarcza"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));

    // Last, so that it follows every other menu.
    addWorksheetMenu(this, MainMenu1);

    applyVisibleControls();
}

void TFOperacje::wireEvents()
{
    // Connected after the initial states are set, so building the form raises
    // no change events.
    connect(BLosowo, &QPushButton::clicked, this, [this] { BLosowoClick(); });
    connect(BGodziny, &QPushButton::clicked, this, [this] { BGodzinyClick(); });
    connect(B5min, &QPushButton::clicked, this, [this] { B5minClick(); });
    connect(BMinPlus, &QPushButton::clicked, this, [this] { BMinPlusClick(); });
    connect(BAnimuj, &QPushButton::clicked, this, [this] { BAnimujClick(); });
    connect(BPlus, &QPushButton::clicked, this, [this] { BPlusClick(); });
    connect(BPlus1, &QPushButton::clicked, this, [this] { BPlus1Click(); });
    connect(BGraj, &QPushButton::clicked, this, [this] { BGrajClick(); });

    connect(CBPodp, &QCheckBox::toggled, this, [this] { CBPodpChange(); });
    connect(CBRealClock, &QCheckBox::toggled, this, [this] { CBRealClockChange(); });
    connect(CBGlos, &QCheckBox::toggled, this, [this] { CBGlosChange(); });
    connect(CBWizKolory, &QCheckBox::toggled, this, [this] { CBWizKoloryChange(); });
    connect(CBSuma, &QCheckBox::toggled, this, [this] { CBSumaChange(); });

    connect(ILogo, &LinkLabel::clicked, this, [this] { LWebLinkClick(); });
    connect(LWebLink, &LinkLabel::clicked, this, [this] { LWebLinkClick(); });

    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });
    // The words follow the time, the convention and the place real time
    // leaves them; connected after the box's own handler, so they come last.
    connect(MenuSlownie, &QAction::toggled, this, [this] { ShowWords(); });
    connect(MenuKreskiMinutowe, &QAction::toggled, this, [this] { DrawClock(); });
    connect(MenuZegar24, &QAction::toggled, this, [this] { MenuZegar24Change(); });
    connect(RBKonw1, &QRadioButton::toggled, this, [this] { ShowWords(); });
    connect(CBRealClock, &QCheckBox::toggled, this, [this] { ShowWords(); });

    connect(Tarcza, &ClockFace::timeDragged, this, [this](DialTime t) { TarczaTimeDragged(t); });
    connect(Tarcza, &ClockFace::dragCancelled, this, [this](DialTime t) { TarczaDragCancelled(t); });
    connect(Tarcza, &ClockFace::timeSet, this, [this](DialTime t) { TarczaTimeSet(t); });

    TCzasReal->onTimer = [this] { TCzasRealTimer(); };
    Timer2->onTimer = [this] { Timer2Timer(); };
    TAnime->onTimer = [this] { TAnimeTimer(); };
    m_announcer->announcement = [this] { return announcementNow(); };
    connect(m_announcer.get(), &Announcer::pendingChanged, this, [this] { applyVisibleControls(); });
}

void TFOperacje::FormCreate()
{
    // The working directory first, then the folder installed with the program.
    if (findSoundFolder().isEmpty()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tikotak"), QString::fromUtf8(missingFolderText),
                        QMessageBox::Ok, this);
        runModal(box);
    }
    FirstPaint = true;
    m_client->update();
}

void TFOperacje::setVisible(bool visible)
{
    // The show handler runs once, before the window appears, so that the
    // platform maps it at its final size and place.
    if (visible && !m_shown) {
        m_shown = true;
        FormShow();
    }
    QMainWindow::setVisible(visible);
    // The window system's paint requests (uncovered, shown again) reach the
    // window, not the widgets, which only get the kept picture back.
    if (visible && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool TFOperacje::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && !FirstPaint && m_firstFrameOut &&
        windowHandle()->isExposed())
        FormPaint();
    return QMainWindow::eventFilter(watched, event);
}

void TFOperacje::FormShow()
{
    const int width = RGKonwencja->x() + RGKonwencja->width() + 5;
    // The screen the window opens on, which need not be the primary one. A
    // window wider than it is made smaller by the zoom, which keeps it inside.
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, width, 0);
    const int left = area.x() + (area.width() - width) / 2;  // truncates toward zero, as wanted
    const int top = area.y() + 10;
    const int formHeight = RGKonwencja->y() + top + RGKonwencja->height() + 25;
    const int clientHeight = formHeight - formMenuHeight;

    resize(width, clientHeight + MainMenu1->sizeHint().height());
    move(left, top);
    CGWizualizacja->move(CGWizualizacja->x(), RGKonwencja->y());
    QXLogoCircle->move(280 - QXLogoCircle->width() / 2, 320 - QXLogoCircle->height() / 2);

    // Both windows carry the about logo as their icon.
    const QPixmap aboutLogo(QStringLiteral(":/images/about.jpg"));
    if (!aboutLogo.isNull()) {
        setWindowIcon(QIcon(aboutLogo));
        if (m_about)
            m_about->setWindowIcon(QIcon(aboutLogo));
    }
}

void TFOperacje::FormPaint()
{
    // The first frame draws its own random time, without the changes a new
    // time brings ("1 min. >>" keeps its caption).
    if (FirstPaint)
        storeTime(RandomTime());
    DrawClock();

    if (CBPodp->isChecked()) {
        ShowDigitalTime();
    } else {
        clearDigitalHint(canvas(), 12);
    }
    if (!CBSuma->isChecked()) {
        canvas().setFontSize(aids::panelPoints);
        clearSumPanel(canvas(), 23);
    }
    FirstPaint = false;
}

QTime TFOperacje::localTime() const
{
    return m_services.localTime ? m_services.localTime() : QTime::currentTime();
}

std::uint32_t TFOperacje::tickCount() const
{
    return m_services.tickCount ? m_services.tickCount() : tikotak::tickCount();
}

SoundPlayer& TFOperacje::player() const
{
    return m_services.player ? *m_services.player : *m_silent;
}

}  // namespace tikotak
