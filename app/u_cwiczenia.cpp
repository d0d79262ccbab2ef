#include "app/u_cwiczenia.h"

#include "app/clock_face.h"
#include "app/zoom.h"
#include "exercise/levels.h"
#include "exercise/progress.h"
#include "lang/readings.h"
#include "voice/announcement.h"
#include "voice/player.h"
#include "voice/sdl_player.h"
#include "voice/speech_queue.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace tikotak {

TFCwiczenia* FCwiczenia = nullptr;

using exercise::Form;
using exercise::Task;

namespace {

constexpr int panelLeft = 560;
constexpr int panelWidth = 275;

// Lets a label take the keyboard focus, so Tab reaches it and a screen
// reader reads it out.
void makeReadable(QLabel* label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
}

// A label named for its role ("Zadanie", "Ocena") keeps that name for
// assistive technology, which then reads what it says as its description.
void showText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}

}  // namespace

TFCwiczenia::TFCwiczenia(ExerciseServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(std::move(services))
{
    if (!m_services.random)
        m_services.random = [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(bound)); };
    if (!m_services.progress)
        m_services.progress = std::make_shared<exercise::ProgressRecord>();
    FCwiczenia = this;
    buildControls();
    wireEvents();
    // The classroom's zoom and full screen, kept apart from the main window's.
    Tarcza->setZoom(Zoom::install(this, this, clientSize, QStringLiteral("FCwiczenia")));
}

TFCwiczenia::~TFCwiczenia()
{
    if (FCwiczenia == this)
        FCwiczenia = nullptr;
}

void TFCwiczenia::buildControls()
{
    setObjectName(QStringLiteral("FCwiczenia"));
    setWindowTitle(QStringLiteral("Tikotak – ćwiczenia"));
    setAccessibleName(windowTitle());
    resize(clientSize);
    setMinimumSize(clientSize);

    auto name = [](QWidget* w, const char* objectName, const QString& accessibleName) {
        w->setObjectName(QString::fromLatin1(objectName));
        w->setAccessibleName(accessibleName);
    };
    auto caption = [this](const QString& text, QRect geometry, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setGeometry(geometry);
        l->setBuddy(buddy);
        return l;
    };
    auto button = [this](const QString& text, QRect geometry) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        return b;
    };

    Tarcza = new ClockFace(ClockFace::Drawing::Own, this);
    Tarcza->setObjectName(QStringLiteral("Tarcza"));
    Tarcza->setGeometry(ClockFace::layoutRect());

    LPodpowiedz = new QLabel(this);
    name(LPodpowiedz, "LPodpowiedz", QStringLiteral("Podpowiedź"));
    LPodpowiedz->setGeometry(40, 8, 480, 64);
    QFont hintFont = LPodpowiedz->font();
    hintFont.setPixelSize(52);
    hintFont.setBold(true);
    LPodpowiedz->setFont(hintFont);
    LPodpowiedz->setAlignment(Qt::AlignCenter);
    QPalette hintPalette = LPodpowiedz->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    LPodpowiedz->setPalette(hintPalette);

    LKropki = new QLabel(this);
    name(LKropki, "LKropki", QStringLiteral("Przebieg rundy"));
    LKropki->setGeometry(40, 590, 480, 40);
    LKropki->setAlignment(Qt::AlignCenter);
    LKropki->setTextFormat(Qt::RichText);
    makeReadable(LKropki);

    LWynik = new QLabel(this);
    name(LWynik, "LWynik", QStringLiteral("Wynik"));
    LWynik->setGeometry(40, 632, 480, 44);
    QFont scoreFont = LWynik->font();
    scoreFont.setPixelSize(30);
    LWynik->setFont(scoreFont);
    LWynik->setAlignment(Qt::AlignCenter);
    makeReadable(LWynik);

    CBCwiczenie = new QComboBox(this);
    name(CBCwiczenie, "CBCwiczenie", QStringLiteral("Ćwiczenie"));
    for (Task t : exercise::allTasks)
        CBCwiczenie->addItem(exercise::taskName(t));
    caption(QStringLiteral("Ć&wiczenie:"), {panelLeft, 10, 80, 28}, CBCwiczenie);
    CBCwiczenie->setGeometry(panelLeft + 80, 10, panelWidth - 80, 28);

    CBPoziom = new QComboBox(this);
    name(CBPoziom, "CBPoziom", QStringLiteral("Poziom"));
    for (int l = exercise::firstLevel; l <= exercise::lastLevel; ++l)
        CBPoziom->addItem(QString());
    caption(QStringLiteral("&Poziom:"), {panelLeft, 44, 80, 28}, CBPoziom);
    CBPoziom->setGeometry(panelLeft + 80, 44, panelWidth - 80, 28);
    refreshLevelNames();

    CBZapis = new QComboBox(this);
    name(CBZapis, "CBZapis", QStringLiteral("Zapis godziny"));
    for (Form f : exercise::allForms)
        CBZapis->addItem(lang::formLabel(f));
    CBZapis->setCurrentIndex(static_cast<int>(Form::Colloquial));
    caption(QStringLiteral("&Zapis:"), {panelLeft, 78, 80, 28}, CBZapis);
    CBZapis->setGeometry(panelLeft + 80, 78, panelWidth - 80, 28);

    CBKolory = new QCheckBox(QStringLiteral("2 kolory na obrysie tarczy"), this);
    name(CBKolory, "CBKolory", CBKolory->text());
    CBKolory->setGeometry(panelLeft, 112, panelWidth, 24);
    CBKolory->setChecked(true);
    Tarcza->setShowsRimColours(true);

    LZadanie = new QLabel(this);
    name(LZadanie, "LZadanie", QStringLiteral("Zadanie"));
    LZadanie->setGeometry(panelLeft, 146, panelWidth, 70);
    LZadanie->setWordWrap(true);
    QFont taskFont = LZadanie->font();
    taskFont.setPixelSize(20);
    taskFont.setBold(true);
    LZadanie->setFont(taskFont);
    makeReadable(LZadanie);

    QFont answerFont = LZadanie->font();
    answerFont.setBold(false);
    // The longest answer ("dwadzieścia dziewięć po pierwszej") fits the button
    // with room to spare at every zoom step.
    answerFont.setPixelSize(14);
    for (int i = 0; i < 4; ++i) {
        BOdp[i] = button(QString(), {panelLeft, 222 + i * 46, panelWidth, 40});
        BOdp[i]->setObjectName(QStringLiteral("BOdp%1").arg(i + 1));
        BOdp[i]->setFont(answerFont);
        BOdp[i]->setToolTip(QStringLiteral("Klawisz %1").arg(i + 1));
    }
    BSprawdz = button(QStringLiteral("Sprawdź"), {panelLeft, 222, panelWidth, 40});
    name(BSprawdz, "BSprawdz", BSprawdz->text());
    BSprawdz->setFont(answerFont);
    BPosluchaj = button(QStringLiteral("Posłuchaj jeszcze raz"), {panelLeft, 268, panelWidth, 40});
    name(BPosluchaj, "BPosluchaj", BPosluchaj->text());

    LOcena = new QLabel(this);
    name(LOcena, "LOcena", QStringLiteral("Ocena"));
    LOcena->setGeometry(panelLeft, 410, panelWidth, 190);
    LOcena->setWordWrap(true);
    LOcena->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont feedbackFont = LOcena->font();
    feedbackFont.setPixelSize(15);
    LOcena->setFont(feedbackFont);
    makeReadable(LOcena);

    BDalej = button(QStringLiteral("Dalej"), {panelLeft, 606, panelWidth, 36});
    name(BDalej, "BDalej", BDalej->text());
    BJeszczeRaz = button(QStringLiteral("Jeszcze raz"), {panelLeft, 606, panelWidth / 2 - 4, 36});
    name(BJeszczeRaz, "BJeszczeRaz", BJeszczeRaz->text());
    BNastepnyPoziom = button(QStringLiteral("Następny poziom"),
                             {panelLeft + panelWidth / 2 + 4, 606, panelWidth / 2 - 4, 36});
    name(BNastepnyPoziom, "BNastepnyPoziom", BNastepnyPoziom->text());

    LPostepy = new QLabel(m_services.progress->problem(), this);
    name(LPostepy, "LPostepy", QStringLiteral("Postępy"));
    LPostepy->setGeometry(panelLeft, 648, panelWidth, 36);
    LPostepy->setWordWrap(true);
    LPostepy->setVisible(m_services.progress->failed());
    LPostepy->setAccessibleDescription(LPostepy->text());

    // Tab goes down the panel, then to the face and the round's summary.
    const QList<QWidget*> order{CBCwiczenie, CBPoziom, CBZapis, CBKolory, LZadanie, BOdp[0], BOdp[1], BOdp[2],
                                BOdp[3],     BSprawdz, BPosluchaj, LOcena, BDalej, BJeszczeRaz, BNastepnyPoziom,
                                Tarcza,      LKropki,  LWynik};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TFCwiczenia::wireEvents()
{
    // A new choice is a new round.
    for (QComboBox* c : {CBCwiczenie, CBPoziom, CBZapis})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (isVisible())
                StartRound();
        });
    connect(CBKolory, &QCheckBox::toggled, this, [this](bool on) { Tarcza->setShowsRimColours(on); });
    for (int i = 0; i < 4; ++i)
        connect(BOdp[i], &QPushButton::clicked, this, [this, i] { BOdpClick(i); });
    connect(BSprawdz, &QPushButton::clicked, this, [this] { BSprawdzClick(); });
    connect(BPosluchaj, &QPushButton::clicked, this, [this] { BPosluchajClick(); });
    connect(BDalej, &QPushButton::clicked, this, [this] { BDalejClick(); });
    connect(BJeszczeRaz, &QPushButton::clicked, this, [this] { BJeszczeRazClick(); });
    connect(BNastepnyPoziom, &QPushButton::clicked, this, [this] { BNastepnyPoziomClick(); });
}

Task TFCwiczenia::task() const
{
    return exercise::allTasks.at(static_cast<std::size_t>(std::max(0, CBCwiczenie->currentIndex())));
}

int TFCwiczenia::level() const
{
    return exercise::firstLevel + std::max(0, CBPoziom->currentIndex());
}

Form TFCwiczenia::form() const
{
    return exercise::allForms.at(static_cast<std::size_t>(std::max(0, CBZapis->currentIndex())));
}

bool TFCwiczenia::soundAvailable() const
{
    if (m_services.soundAvailable)
        return m_services.soundAvailable();
    return m_services.player != nullptr;
}

void TFCwiczenia::openOn(Task t)
{
    const bool sameRound = isVisible() && m_round && task() == t;
    {
        const QSignalBlocker blocker(CBCwiczenie);
        CBCwiczenie->setCurrentIndex(static_cast<int>(t));
    }
    if (!sameRound)
        StartRound();
    show();
    raise();
    activateWindow();
}

void TFCwiczenia::refreshLevelNames()
{
    const Task t = task();
    for (int l = exercise::firstLevel; l <= exercise::lastLevel; ++l) {
        const int stars = m_services.progress->bestStars(t, l);
        const int row = l - exercise::firstLevel;
        CBPoziom->setItemText(row, QStringLiteral("%1. %2  %3").arg(l).arg(exercise::levelName(l),
                                                                       exercise::starsText(stars)));
        CBPoziom->setItemData(row, QStringLiteral("%1. %2, najlepiej: %3")
                                       .arg(l)
                                       .arg(exercise::levelName(l), exercise::starsSpoken(stars)),
                              Qt::AccessibleTextRole);
    }
}

void TFCwiczenia::StartRound()
{
    refreshLevelNames();
    m_round = std::make_unique<exercise::Round>(task(), level(), form(), m_services.random);
    showTask();
}

void TFCwiczenia::showTask()
{
    m_answered = false;
    const exercise::Round& r = *m_round;
    const DialTime asked = r.asked();
    const bool reading = r.task() == Task::ReadClock;

    showText(LPodpowiedz, {});
    showText(LOcena, {});
    BDalej->hide();
    BJeszczeRaz->hide();
    BNastepnyPoziom->hide();
    const bool sound = r.task() == Task::ListenAndSet && soundAvailable();
    showText(LZadanie, exercise::taskText(r.task(), asked, r.form(), sound || r.task() != Task::ListenAndSet));

    Tarcza->setSnapMinutes(r.level() < exercise::lastLevel ? 5 : 1);
    // A face that is read must not tell its time before the answer.
    Tarcza->setRevealsTime(!reading);
    Tarcza->setTime(reading ? asked : r.start());
    Tarcza->setInteractive(!reading);

    for (int i = 0; i < 4; ++i) {
        const QString text = reading ? lang::writtenTime(r.choices().answers[i].hour, r.choices().answers[i].minute, r.form()) : QString();
        BOdp[i]->setText(text);
        BOdp[i]->setAccessibleName(text);
        BOdp[i]->setVisible(reading);
        BOdp[i]->setEnabled(true);
    }
    BSprawdz->setVisible(!reading);
    BSprawdz->setEnabled(true);
    BPosluchaj->setVisible(sound);
    showDots();
    showText(LWynik, exercise::scoreText(r.score(), r.total()));

    if (sound)
        // Once the task has been painted.
        QTimer::singleShot(50, this, [this] { speakTask(); });
}

void TFCwiczenia::speakTask()
{
    if (!m_round || m_round->finished() || m_answered || !m_services.player)
        return;
    const DialTime t = m_round->asked();
    const QList<SoundRequest> sounds =
        soundRequests(lang::recordings(t.hour, t.minute, lang::spokenConvention(m_round->form())));
    // Said without holding up the window; a new task cuts the old one short.
    if (!m_speech)
        m_speech = std::make_unique<SpeechQueue>(*m_services.player);
    m_speech->play(sounds);
}

void TFCwiczenia::showDots()
{
    const exercise::Round& r = *m_round;
    QString dots;
    for (int i = 0; i < r.total(); ++i) {
        if (i < static_cast<int>(r.results().size()))
            dots += r.results()[static_cast<std::size_t>(i)] ? QStringLiteral("<span style='color:#008000'>●</span>")
                                                             : QStringLiteral("<span style='color:#d70000'>●</span>");
        else
            dots += QStringLiteral("<span style='color:#a0a0a0'>○</span>");
    }
    LKropki->setText(QStringLiteral("<span style='font-size:26px'>%1</span>").arg(dots));
    LKropki->setAccessibleDescription(QStringLiteral("Zadanie %1 z %2, dobrze: %3")
                                          .arg(std::min(r.index() + 1, r.total()))
                                          .arg(r.total())
                                          .arg(r.score()));
}

void TFCwiczenia::showAnswer(DialTime asked, DialTime answered)
{
    m_answered = true;
    const exercise::Round& r = *m_round;
    showText(LOcena, exercise::feedbackText(r.task(), asked, answered, r.form()));
    Tarcza->setInteractive(false);
    Tarcza->setRevealsTime(true);
    Tarcza->setTime(asked);
    showText(LPodpowiedz, lang::digitsText(asked.hour, asked.minute));
    for (QPushButton* b : BOdp)
        b->setEnabled(false);
    BSprawdz->setEnabled(false);
    BDalej->show();
    showDots();
    showText(LWynik, exercise::scoreText(r.score(), r.total()));
    LOcena->setFocus(Qt::OtherFocusReason);
}

void TFCwiczenia::BOdpClick(int index)
{
    if (!m_round || m_answered || m_round->task() != Task::ReadClock)
        return;
    const DialTime asked = m_round->asked();
    const DialTime answered = m_round->choices().answers[static_cast<std::size_t>(index)];
    m_round->answer(answered);
    showAnswer(asked, answered);
}

void TFCwiczenia::BSprawdzClick()
{
    if (!m_round || m_answered || m_round->task() == Task::ReadClock)
        return;
    const DialTime asked = m_round->asked();
    const DialTime answered = Tarcza->time();
    m_round->answer(answered);
    showAnswer(asked, answered);
}

void TFCwiczenia::BPosluchajClick()
{
    speakTask();
}

void TFCwiczenia::BDalejClick()
{
    if (!m_round || !m_answered)
        return;
    if (m_round->finished())
        showEnd();
    else
        showTask();
}

void TFCwiczenia::showEnd()
{
    m_answered = false;
    const exercise::Round& r = *m_round;
    const int stars = exercise::starsForScore(r.score());
    m_services.progress->record(r.task(), r.level(), stars);
    refreshLevelNames();
    showText(LPostepy, m_services.progress->problem());
    LPostepy->setVisible(m_services.progress->failed());

    showText(LWynik, exercise::scoreText(r.score(), r.total()) + QStringLiteral("  ") + exercise::starsText(stars));
    LWynik->setAccessibleDescription(exercise::scoreText(r.score(), r.total()) + QStringLiteral(", ") +
                                     exercise::starsSpoken(stars));
    showText(LZadanie, QStringLiteral("Koniec rundy."));
    showText(LOcena, QStringLiteral("Wynik: %1. Zdobyte gwiazdki: %2.")
                        .arg(exercise::scoreText(r.score(), r.total()))
                        .arg(stars));
    showText(LPodpowiedz, {});
    BDalej->hide();
    BSprawdz->hide();
    BPosluchaj->hide();
    for (QPushButton* b : BOdp)
        b->hide();
    BJeszczeRaz->show();
    BNastepnyPoziom->show();
    BNastepnyPoziom->setEnabled(r.level() < exercise::lastLevel);
    BJeszczeRaz->setFocus(Qt::OtherFocusReason);
}

void TFCwiczenia::BJeszczeRazClick()
{
    StartRound();
}

void TFCwiczenia::BNastepnyPoziomClick()
{
    if (level() < exercise::lastLevel)
        CBPoziom->setCurrentIndex(CBPoziom->currentIndex() + 1);  // starts the round
}

void TFCwiczenia::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // "Dalej" while the feedback waits, else the button that has the
        // focus, else "Sprawdź".
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (BDalej->isVisible())
            BDalejClick();
        else if (focused && focused->isVisible() && focused->isEnabled())
            focused->click();
        else if (BSprawdz->isVisible() && BSprawdz->isEnabled())
            BSprawdzClick();
        else
            QWidget::keyPressEvent(event);
        return;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_4 && BOdp[0]->isVisible() && !m_answered) {
        BOdpClick(key - Qt::Key_1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFCwiczenia::closeEvent(QCloseEvent* event)
{
    // Closing ends the round; the next opening starts a new one.
    m_round.reset();
    m_answered = false;
    QWidget::closeEvent(event);
}

QMenu* addExerciseMenu(QMenuBar* bar, QWidget* mainWindow, SoundPlayer* player)
{
    QMenu* menu = bar->addMenu(QStringLiteral("Ćwiczenia"));
    menu->setObjectName(QStringLiteral("MenuCwiczenia"));
    for (Task t : exercise::allTasks) {
        QAction* item = menu->addAction(exercise::taskName(t));
        QObject::connect(item, &QAction::triggered, mainWindow, [bar, mainWindow, player, t] {
            if (!FCwiczenia) {
                ExerciseServices services;
                services.player = player;
                // The program's player opens its device on demand; a device
                // that cannot be opened now means no voice for the task.
                services.soundAvailable = [player] {
                    auto* sdl = dynamic_cast<SdlPlayer*>(player);
                    if (!sdl)
                        return player != nullptr;
                    sdl->prepare();
                    return sdl->deviceOpen();
                };
                auto* window = new TFCwiczenia(std::move(services), mainWindow);
                // Over the main window's client area, so the face stays where the child saw it.
                window->move(mainWindow->geometry().topLeft() + QPoint(0, bar->height()));
            }
            FCwiczenia->openOn(t);
        });
    }
    return menu;
}

}  // namespace tikotak
