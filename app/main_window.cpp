#include "app/main_window.h"

#include "app/about_window.h"
#include "app/clock_face.h"
#include "app/focus_keeper.h"
#include "app/link_label.h"
#include "app/day_clock.h"
#include "app/main_clock.h"
#include "app/minute_marks.h"
#include "app/modal.h"
#include "app/sound_start.h"
#include "app/credits.h"
#include "app/worksheet_dialog.h"
#include "app/voice_menu.h"
#include "app/practice_menu.h"
#include "app/main_face.h"
#include "app/weblink.h"
#include "app/zoom.h"
#include "clock/clock_rules.h"
#include "clock/mode_controller.h"
#include "render/aids.h"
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

// The numbers of the first face are in the interface's own face; every later
// face writes them in the hint's bold face.
QFont numbersFont(bool redrawn)
{
    QFont f = QGuiApplication::font();
    f.setBold(redrawn);
    if (redrawn)
        f.setFamily(QString::fromLatin1(aids::hintFace));
    return f;
}

}  // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent),
      m_services(std::move(services)),
      m_silent(std::make_unique<SilentPlayer>()),
      m_clock(player()),
      m_focus(std::make_unique<FocusKeeper>(this))
{
    buildControls();
    buildMenus();
    wireControls();
    wireState();
    installZoom();
    // The working directory first, then the folder installed with the program.
    if (findSoundFolder().isEmpty()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tikotak"), QString::fromUtf8(missingFolderText),
                        QMessageBox::Ok, this);
        runModal(box);
    }
}

MainWindow::~MainWindow()
{
    // The controls outlive the clock's announcer and timers by a moment: a
    // drag ended by the face's own destruction must not reach them.
    disconnect(m_face, nullptr, this, nullptr);
}

void MainWindow::installZoom()
{
    Zoom* zoom = Zoom::install(this, m_client, clientSize, Settings::Window::Main);
    m_client->setZoom(zoom);
    m_face->setZoom(zoom);
    installBoard(zoom);
    const QStringList logo{QStringLiteral(":/images/logo.png"), QStringLiteral(":/images/logo-480.png")};
    zoom->setPicture(m_logoCircle, logo);
    zoom->setPicture(m_logo, logo);
    // A new scale draws the whole face anew, as any later face.
    connect(zoom, &Zoom::changed, this, [this] {
        if (m_painted)
            faceRedrawn();
        m_client->update();
        m_face->update();
    });
}

QWidget* MainWindow::clientArea() const
{
    return m_client;
}

void MainWindow::buildControls()
{
    setWindowTitle(QStringLiteral("Tikotak"));
    resize(969, 716 + formMenuHeight);

    m_client = new MainFace(m_clock, this);
    // No minimum size: on a small screen the window can be shrunk, and what
    // lies outside it is simply not shown; the controls keep their places.
    setCentralWidget(m_client);
    m_client->firstPaint = [this] { m_painted = true; };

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

    m_random = button(QStringLiteral("Losowo"), {579, 338, 180, 43});
    QFont big = m_random->font();
    big.setPixelSize(28);
    m_random->setFont(big);
    m_fullHour = button(QStringLiteral("Pełne godz. >>"), {579, 218, 180, 43});
    m_fiveMinutes = button(QStringLiteral("Pełne 5 min. >>"), {579, 279, 180, 43});

    // The logo lies over the pivot; the hands under it are still taken.
    m_logoCircle = new QLabel(m_client);
    m_logoCircle->setGeometry(237, 242, 70, 70);
    m_logoCircle->setAttribute(Qt::WA_TranslucentBackground);
    m_logoCircle->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap logo(QStringLiteral(":/images/logo.png"));
    if (!logo.isNull())
        m_logoCircle->setPixmap(logo.scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_logoCircle->setAlignment(Qt::AlignCenter);

    m_hint = checkBox(QStringLiteral("Podpowiedź"), m_client, {614, 429, 85, 19}, m_clock.aid(Aid::Hint));
    m_realClock = checkBox(QStringLiteral("Czas 'Rzeczywisty'"), m_client, {614, 456, 115, 19}, false);

    // The web link stands in for the stepping controls in real time; hidden
    // until then.
    m_logo = LinkLabel::picture(logo, {120, 120}, {560, 32, 216, 120}, m_client);
    m_logo->setToolTip(QString::fromUtf8(credits::LinkText));
    m_webLink = LinkLabel::address(QString::fromUtf8(credits::LinkText), {610, 160, 116, 25}, m_client);

    m_voice = checkBox(QStringLiteral("z Głosem"), m_client, {614, 508, 68, 19}, m_clock.voice());
    m_play = button(QStringLiteral("<)"), {742, 503, 40, 29});
    m_play->setToolTip(QStringLiteral("Odtwórz dźwięk"));

    m_conventionGroup = group(QStringLiteral(" Konwencja "), {614, 579, 231, 96});
    m_digital = new QRadioButton(QStringLiteral("7:50"), m_conventionGroup);
    m_digital->setGeometry(inGroup(6, 0, 215, 38));
    m_colloquial = new QRadioButton(QStringLiteral("Za 10 Ósma"), m_conventionGroup);
    m_colloquial->setGeometry(inGroup(6, 38, 215, 38));
    (m_clock.convention() == lang::Convention::Digital ? m_digital : m_colloquial)->setChecked(true);

    m_aidsGroup = group(QStringLiteral(" Wizualizacja "), {179, 579, 208, 96});
    m_rimColours = checkBox(QStringLiteral("2 kolory na obrysie tarczy"), m_aidsGroup, inGroup(6, 6, 192, 32),
                            m_clock.aid(Aid::RimColours));
    m_sumTo60 = checkBox(QStringLiteral("Suma do 60"), m_aidsGroup, inGroup(6, 38, 192, 32), m_clock.aid(Aid::SumTo60));

    m_oneMinute = button(QStringLiteral("1 min. >>"), {404, 592, 192, 31});
    m_oneMinute->setToolTip(QStringLiteral("1 minuta w przód"));
    m_animation = button(QStringLiteral("animacja"), {444, 635, 110, 40});
    m_faster = button(QStringLiteral("+"), {564, 640, 32, 31});
    m_faster->setToolTip(QStringLiteral("szybciej"));
    m_slower = button(QStringLiteral("-"), {404, 640, 32, 31});
    m_slower->setToolTip(QStringLiteral("wolniej"));
    for (QPushButton* b : {m_faster, m_slower}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }

    // Last, over the other controls: the face. It paints the dial and takes
    // the hands; the aids round it are the client's.
    m_face = new ClockFace(m_client);
    m_face->setPaintsBackground(false);
    m_face->setGeometry(ClockFace::layoutRect());
    m_face->setShowsRimColours(m_clock.aid(Aid::RimColours));
    m_face->setNumbersFont(numbersFont(false));

    // Tab order within the window, then within each group.
    const QList<QWidget*> order{m_random,    m_fullHour, m_fiveMinutes,     m_hint,      m_realClock,
                                m_voice,     m_play,     m_conventionGroup, m_aidsGroup, m_oneMinute,
                                m_animation, m_faster,   m_slower,          m_face};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    QWidget::setTabOrder(m_colloquial, m_digital);
    QWidget::setTabOrder(m_rimColours, m_sumTo60);

    // The logo above the face, which shows through round it.
    m_logoCircle->raise();

    // Controls without a caption are named for assistive technology by their hint.
    m_play->setAccessibleName(m_play->toolTip());
    m_faster->setAccessibleName(m_faster->toolTip());
    m_slower->setAccessibleName(m_slower->toolTip());
    m_logo->setAccessibleName(m_logo->toolTip());
    m_logoCircle->setAccessibleName(QStringLiteral("Logo programu"));

    // Every control keeps the name tests and diagnostics know it by.
    setObjectName(QStringLiteral("FOperacje"));
    const std::pair<QObject*, const char*> names[] = {
        {m_random, "BLosowo"},
        {m_fullHour, "BGodziny"},
        {m_fiveMinutes, "B5min"},
        {m_logoCircle, "QXLogoCircle"},
        {m_hint, "CBPodp"},
        {m_realClock, "CBRealClock"},
        {m_logo, "ILogo"},
        {m_webLink, "LWebLink"},
        {m_voice, "CBGlos"},
        {m_play, "BGraj"},
        {m_conventionGroup, "RGKonwencja"},
        {m_digital, "RBKonw1"},
        {m_colloquial, "RBKonw2"},
        {m_aidsGroup, "CGWizualizacja"},
        {m_rimColours, "CBWizKolory"},
        {m_sumTo60, "CBSuma"},
        {m_oneMinute, "BMinPlus"},
        {m_animation, "BAnimuj"},
        {m_faster, "BPlus"},
        {m_slower, "BPlus1"},
        {m_face, "Tarcza"},
        {&m_clock.modes().realTimeTimer(), "TCzasReal"},
        {&m_clock.announcer().timer(), "Timer2"},
        {&m_clock.modes().animationTimer(), "TAnime"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));

    applyVisibleControls();
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    m_aboutItem = bar->addAction(QStringLiteral("O programie"));
    m_aboutItem->setObjectName(QStringLiteral("MenuItem1"));
    m_viewMenu = bar->addMenu(QStringLiteral("Widok"));
    m_viewMenu->setObjectName(QStringLiteral("MenuWidok"));
    m_wordsItem = m_viewMenu->addAction(QStringLiteral("Słownie"));
    m_wordsItem->setObjectName(QStringLiteral("MenuSlownie"));
    m_everyMinuteItem = m_viewMenu->addAction(QStringLiteral("Mów każdą minutę"));
    m_everyMinuteItem->setObjectName(QStringLiteral("MenuKazdaMinuta"));
    for (QAction* a : {m_wordsItem, m_everyMinuteItem})
        a->setCheckable(true);
    // Both remembered in the settings: the state starts from what they read.
    m_minuteMarksItem = addMinuteMarksAction(m_viewMenu);
    m_romanItem = addRomanNumeralsAction(m_viewMenu);
    m_dayClockItem = addDayClockAction(m_viewMenu);
    addVoiceMenu(m_viewMenu, this);
    m_clock.setAid(Aid::MinuteMarks, m_minuteMarksItem->isChecked());
    m_clock.setAid(Aid::RomanNumerals, m_romanItem->isChecked());
    m_clock.setDayClock(m_dayClockItem->isChecked());
    m_face->setExtraParts((m_clock.aid(Aid::MinuteMarks) ? FaceParts(FacePart::MinuteMarks) : FaceParts()) |
                          (m_clock.aid(Aid::RomanNumerals) ? FaceParts(FacePart::RomanNumerals) : FaceParts()) |
                          (m_clock.dayClock() ? FaceParts(FacePart::DayHours) : FaceParts()));
    addExerciseMenu(bar, this, m_services.player);
    // Last, so that it follows every other menu.
    addWorksheetMenu(this, bar);
}

void MainWindow::wireControls()
{
    // Connected after the initial states are set, so building the window
    // raises no change.
    connect(m_random, &QPushButton::clicked, this, [this] { randomClicked(); });
    connect(m_fullHour, &QPushButton::clicked, this, [this] { fullHourClicked(); });
    connect(m_fiveMinutes, &QPushButton::clicked, this, [this] { fiveMinutesClicked(); });
    connect(m_oneMinute, &QPushButton::clicked, this, [this] { oneMinuteClicked(); });
    connect(m_animation, &QPushButton::clicked, this, [this] { animationClicked(); });
    connect(m_faster, &QPushButton::clicked, this, [this] {
        if (!m_clock.modes().faster())
            player().beep();
    });
    connect(m_slower, &QPushButton::clicked, this, [this] {
        if (!m_clock.modes().slower())
            player().beep();
    });
    connect(m_play, &QPushButton::clicked, this, [this] { m_clock.announcer().arm(); });

    // Each control sets its part of the state; the state's signals do the rest.
    connect(m_hint, &QCheckBox::toggled, this, [this](bool on) { m_clock.setAid(Aid::Hint, on); });
    connect(m_rimColours, &QCheckBox::toggled, this, [this](bool on) { m_clock.setAid(Aid::RimColours, on); });
    connect(m_sumTo60, &QCheckBox::toggled, this, [this](bool on) { m_clock.setAid(Aid::SumTo60, on); });
    connect(m_wordsItem, &QAction::toggled, this, [this](bool on) { m_clock.setAid(Aid::Words, on); });
    connect(m_minuteMarksItem, &QAction::toggled, this, [this](bool on) { m_clock.setAid(Aid::MinuteMarks, on); });
    connect(m_romanItem, &QAction::toggled, this, [this](bool on) { m_clock.setAid(Aid::RomanNumerals, on); });
    connect(m_dayClockItem, &QAction::toggled, this, [this](bool on) { m_clock.setDayClock(on); });
    connect(m_everyMinuteItem, &QAction::toggled, this, [this](bool on) { m_clock.setEveryMinute(on); });
    connect(m_voice, &QCheckBox::toggled, this, [this](bool on) { m_clock.setVoice(on); });
    connect(m_digital, &QRadioButton::toggled, this,
            [this](bool on) { m_clock.setConvention(on ? lang::Convention::Digital : lang::Convention::Colloquial); });
    connect(m_realClock, &QCheckBox::toggled, this, [this](bool on) { realClockToggled(on); });

    connect(m_logo, &LinkLabel::clicked, this, [this] { webLinkClicked(); });
    connect(m_webLink, &LinkLabel::clicked, this, [this] { webLinkClicked(); });
    connect(m_aboutItem, &QAction::triggered, this, [this] { aboutClicked(); });

    connect(m_face, &ClockFace::timeDragged, this, [this](DialTime t) { faceDragged(t); });
    connect(m_face, &ClockFace::dragCancelled, this, [this](DialTime t) { faceDragCancelled(t); });
    connect(m_face, &ClockFace::timeSet, this, [this](DialTime t) { faceSet(t); });

    m_clock.modes().realTimeTimer().onTimer = [this] { realTimeTick(); };
    m_clock.announcer().timer().onTimer = [this] { m_clock.announcer().tick(); };
    m_clock.modes().animationTimer().onTimer = [this] { animationTick(); };
    connect(&m_clock.announcer(), &Announcer::pendingChanged, this, [this] { applyVisibleControls(); });
}

void MainWindow::wireState()
{
    // The controls follow the state, also where a handler changed it.
    connect(&m_clock, &MainClock::aidChanged, this, [this](Aid aid, bool on) {
        switch (aid) {
        case Aid::Hint:
            m_hint->setChecked(on);
            break;
        case Aid::SumTo60:
            m_sumTo60->setChecked(on);
            break;
        case Aid::Words:
            m_wordsItem->setChecked(on);
            break;
        case Aid::RimColours:
            m_rimColours->setChecked(on);
            m_face->setShowsRimColours(on);
            faceRedrawn();
            break;
        case Aid::MinuteMarks:
            m_minuteMarksItem->setChecked(on);
            m_face->setExtraParts(on ? m_face->extraParts() | FacePart::MinuteMarks
                                     : m_face->extraParts() & ~FaceParts(FacePart::MinuteMarks));
            faceRedrawn();
            break;
        case Aid::RomanNumerals:
            m_romanItem->setChecked(on);
            m_face->setExtraParts(on ? m_face->extraParts() | FacePart::RomanNumerals
                                     : m_face->extraParts() & ~FaceParts(FacePart::RomanNumerals));
            faceRedrawn();
            break;
        }
    });
    connect(&m_clock, &MainClock::dayClockChanged, this, [this](bool on) {
        m_dayClockItem->setChecked(on);
        m_face->setExtraParts(on ? m_face->extraParts() | FacePart::DayHours
                                 : m_face->extraParts() & ~FaceParts(FacePart::DayHours));
        // The face's description tells the hour of the day or of the dial.
        m_face->setTimeOfDay(on ? std::optional(m_clock.time()) : std::nullopt);
        faceRedrawn();
    });
    connect(&m_clock, &MainClock::voiceChanged, this, [this](bool on) {
        m_voice->setChecked(on);
        voiceToggled(on);
    });
    connect(&m_clock, &MainClock::conventionChanged, this, [this](lang::Convention c) {
        (c == lang::Convention::Digital ? m_digital : m_colloquial)->setChecked(true);
    });
    connect(&m_clock, &MainClock::everyMinuteChanged, m_everyMinuteItem, &QAction::setChecked);
    connect(&m_clock, &MainClock::timeChanged, this, [this](TimeOfDay t) {
        m_face->setTime(t.dial());
        m_face->setTimeOfDay(m_clock.dayClock() ? std::optional(t) : std::nullopt);
    });
    connect(&m_clock, &MainClock::faceRedrawnChanged, this,
            [this] { m_face->setNumbersFont(numbersFont(m_clock.faceRedrawn())); });
    connect(&m_clock, &MainClock::modeChanged, this, [this](Mode mode) {
        // While the clock runs by itself its hands are not the user's.
        m_face->setInteractive(mode == Mode::Manual);
    });
}

void MainWindow::faceRedrawn()
{
    // The face the first paint drew keeps its numbers until it is drawn again.
    if (m_painted)
        m_clock.setFaceRedrawn();
}

void MainWindow::setVisible(bool visible)
{
    // Placed once, before the window appears, so that the platform maps it
    // at its final size and place; the first face shows a random time.
    if (visible && !m_shown) {
        m_shown = true;
        placeOnScreen();
        m_clock.setTime(randomTime());
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::placeOnScreen()
{
    const int width = m_conventionGroup->x() + m_conventionGroup->width() + 5;
    // The screen the window opens on, which need not be the primary one. A
    // window wider than it is made smaller by the zoom, which keeps it inside.
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, width, 0);
    const int left = area.x() + (area.width() - width) / 2;  // truncates toward zero, as wanted
    const int top = area.y() + 10;
    const int formHeight = m_conventionGroup->y() + top + m_conventionGroup->height() + 25;
    const int clientHeight = formHeight - formMenuHeight;

    resize(width, clientHeight + menuBar()->sizeHint().height());
    move(left, top);
    m_aidsGroup->move(m_aidsGroup->x(), m_conventionGroup->y());
    m_logoCircle->move(280 - m_logoCircle->width() / 2, 320 - m_logoCircle->height() / 2);

    // Both windows carry the about logo as their icon.
    const QPixmap aboutLogo(QStringLiteral(":/images/about.jpg"));
    if (!aboutLogo.isNull()) {
        setWindowIcon(QIcon(aboutLogo));
        if (m_about)
            m_about->setWindowIcon(QIcon(aboutLogo));
    }
}

void MainWindow::aboutClicked()
{
    if (!m_about)
        return;
    // Placed anew on every opening, wherever the main window stands now.
    m_about->move(x() + 8, y() + 20);
    runModal(*m_about);
}

void MainWindow::webLinkClicked()
{
    OpenWebPage(this, QString::fromUtf8(credits::LinkURL));
}

QTime MainWindow::localTime() const
{
    return m_services.localTime ? m_services.localTime() : QTime::currentTime();
}

std::uint32_t MainWindow::tickCount() const
{
    return m_services.tickCount ? m_services.tickCount() : tikotak::tickCount();
}

SoundPlayer& MainWindow::player() const
{
    return m_services.player ? *m_services.player : *m_silent;
}

}  // namespace tikotak
