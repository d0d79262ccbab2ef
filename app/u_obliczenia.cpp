/*
 * Runs the window for calculating with times: from two of start, duration and end, the child works
 * out the third. StartRound() makes a round and showTask() copies its task into m_task and sets up
 * both faces and the entry controls. An answer from a button, the number boxes or a face goes to
 * the round, and takeAnswer() passes its outcome on as a hint or to showAnswer(). BDalejClick()
 * then leads to the next task or to showEnd(), which records the stars. The arc and the time line
 * are painted from shownMinutes() and shownStartOfDay(), so showAids() has to run after a change
 * to the faces or the task.
 */
#include "app/u_obliczenia.h"

#include "app/progress_keeper.h"

#include "app/clock_face.h"
#include "app/practice.h"
#include "app/zoom.h"
#include "exercise/progress.h"
#include "exercise/round.h"
#include "lang/durations.h"
#include "lang/texts.h"
#include "render/swept_arc.h"
#include "voice/announcement.h"
#include "voice/player.h"
#include "voice/speech_queue.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace tikotak {

using exercise::Asked;
using exercise::CalcMistake;
using practice::embedded;
using practice::makeReadable;
using practice::makeReadOnly;
using practice::showText;

namespace {

// Places in the unzoomed window. The middle column covers 323 to 677 across, between the two
// faces, and the question starts level with their tops.
constexpr int faceTop = 70;
constexpr int middleLeft = 323;
constexpr int middleWidth = 354;

int faceSide()
{
    return qRound(ClockFace::layoutRect().width() * TFObliczenia::faceScale);
}

// Minutes past twelve on a 12-hour dial, from 0 to 719. Hour 12 counts as 0: 12:20 gives 20 and
// 7:40 gives 460.
int dialMinutes(DialTime t)
{
    return (t.hour % 12) * 60 + t.minute;
}

// The time line under the faces, painted from the window's span.
class TimeLine : public QWidget {
public:
    // The window is held as a plain pointer; it is also the parent where this widget is made, so
    // the widget does not outlive it.
    explicit TimeLine(const TFObliczenia* window, QWidget* parent) : QWidget(parent), m_window(window) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // With no span to show, the line stays empty.
        const int minutes = m_window->shownMinutes();
        if (minutes < 1)
            return;
        QPainter p(this);
        // Without a zoom object the line is painted unscaled.
        const qreal s = Zoom::of(this) ? Zoom::of(this)->scale() : 1.0;
        p.scale(s, s);
        // The painter is scaled, so the rectangle must be in unzoomed units: at scale 1.5 a widget
        // 96 pixels high is passed as 64.
        paintTimeLine(p, QRect(QPoint(0, 0), (QSizeF(size()) / s).toSize()), m_window->shownStartOfDay(), minutes,
                      m_window->shownInDayHours() ? LineHours::Day : LineHours::Dial);
    }

private:
    const TFObliczenia* m_window;
};

}  // namespace

// Fills in the missing services first, because buildControls() already reads the progress record
// for the stars and the problem line. The zoom follows once the controls exist, and the two faces
// are then given it.
TFObliczenia::TFObliczenia(ExerciseServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    practice::showAsFrame(staticMetaObject);
    // The replacement generator returns 0 up to bound - 1, as QRandomGenerator::bounded does.
    if (!m_services.random)
        m_services.random = [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(bound)); };
    if (!m_services.progress)
        m_services.progress = std::make_shared<exercise::ProgressRecord>();
    buildControls();
    wireEvents();
    const Zoom* zoom = Zoom::install(this, this, clientSize, Settings::Window::Calculation);
    TPoczatek->setZoom(zoom);
    TKoniec->setZoom(zoom);
    // With a keeper, each answer is passed on to be kept. The signals tell of later changes only,
    // so the title and the problem line are also set once here.
    if (ProgressKeeper* keeper = m_services.keeper) {
        connect(this, &TFObliczenia::answered, keeper, &ProgressKeeper::keepCalculation);
        connect(keeper, &ProgressKeeper::currentChildChanged, this, &TFObliczenia::showChild);
        connect(keeper, &ProgressKeeper::problemChanged, this, &TFObliczenia::showProgressLine);
        showChild();
        showProgressLine();
    }
}

// Who practises, in the title, as in the exercise window.
void TFObliczenia::showChild()
{
    setWindowTitle(practice::titleWithChild(QStringLiteral("Tikotak – obliczenia zegarowe"), m_services.keeper));
    setAccessibleName(windowTitle());
}

// One line under the window when the stars or the answers cannot be kept.
void TFObliczenia::showProgressLine()
{
    const QString line = practice::progressProblem(*m_services.progress, m_services.keeper);
    showText(LPostepy, line);
    LPostepy->setVisible(!line.isEmpty());
}

TFObliczenia::~TFObliczenia() = default;

// Creates the controls at fixed places in the unzoomed window. What is visible and enabled for a
// task is decided later, in showTask().
void TFObliczenia::buildControls()
{
    setObjectName(QStringLiteral("FObliczenia"));
    setWindowTitle(QStringLiteral("Tikotak – obliczenia zegarowe"));
    setAccessibleName(windowTitle());
    resize(clientSize);
    setMinimumSize(clientSize);

    auto name = [](QWidget* w, const char* objectName, const QString& accessibleName) {
        w->setObjectName(QString::fromLatin1(objectName));
        w->setAccessibleName(accessibleName);
    };
    auto button = [this](const QString& text, QRect geometry) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(geometry);
        // In a dialog, push buttons are auto-default and Enter would click one of them;
        // keyPressEvent() decides about keys instead.
        b->setAutoDefault(false);
        return b;
    };
    auto label = [this](QRect geometry, int pixels, bool bold) {
        auto* l = new QLabel(this);
        l->setGeometry(geometry);
        QFont f = l->font();
        f.setPixelSize(pixels);
        f.setBold(bold);
        l->setFont(f);
        return l;
    };

    CBPoziom = new QComboBox(this);
    name(CBPoziom, "CBPoziom", QStringLiteral("Poziom"));
    // Adds empty rows, one for each level, with row 0 for the first level. They must exist before
    // refreshLevelNames() below can set their texts.
    for (int l = exercise::firstCalculationLevel; l <= exercise::lastCalculationLevel; ++l)
        CBPoziom->addItem(QString());
    auto* caption = new QLabel(QStringLiteral("&Poziom:"), this);
    caption->setGeometry(10, 10, 70, 28);
    caption->setBuddy(CBPoziom);
    CBPoziom->setGeometry(80, 10, 380, 28);
    refreshLevelNames();

    CBGlos = new QCheckBox(QStringLiteral("z głosem"), this);
    name(CBGlos, "CBGlos", CBGlos->text());
    CBGlos->setGeometry(480, 12, 120, 24);
    // The voice starts switched on where sound can be played; voiceOn() still asks for a player.
    CBGlos->setChecked(soundAvailable());

    CBLuk = new QCheckBox(QStringLiteral("Pokaż na tarczy"), this);
    name(CBLuk, "CBLuk", CBLuk->text());
    CBLuk->setGeometry(620, 12, 200, 24);

    const int side = faceSide();
    LPoczatek = label({10, 40, side, 28}, 20, true);
    name(LPoczatek, "LPoczatek", QStringLiteral("Początek"));
    LPoczatek->setText(QStringLiteral("Początek"));
    LPoczatek->setAlignment(Qt::AlignCenter);
    LKoniec = label({clientSize.width() - 10 - side, 40, side, 28}, 20, true);
    name(LKoniec, "LKoniec", QStringLiteral("Koniec"));
    LKoniec->setText(QStringLiteral("Koniec"));
    LKoniec->setAlignment(Qt::AlignCenter);

    // The tuples hold the addresses of the two members, so one loop creates both faces and stores
    // them. They differ in object name and horizontal place.
    for (auto [face, objectName, x] : {std::tuple{&TPoczatek, "TPoczatek", 10},
                                       std::tuple{&TKoniec, "TKoniec", clientSize.width() - 10 - side}}) {
        *face = new ClockFace(this);
        (*face)->setObjectName(QString::fromLatin1(objectName));
        (*face)->setFaceScale(faceScale);
        (*face)->setGeometry(x, faceTop, side, side);
        (*face)->setExtraParts(FacePart::MinuteMarks);
        (*face)->setShowsRimColours(false);
    }
    TPoczatek->setAccessibleName(QStringLiteral("Tarcza zegara: początek"));
    TKoniec->setAccessibleName(QStringLiteral("Tarcza zegara: koniec"));

    LZadanie = label({middleLeft, faceTop, middleWidth, 112}, 20, true);
    name(LZadanie, "LZadanie", QStringLiteral("Zadanie"));
    LZadanie->setWordWrap(true);
    LZadanie->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    makeReadable(LZadanie);

    LCyfry = label({middleLeft, faceTop + 116, middleWidth, 40}, 28, true);
    name(LCyfry, "LCyfry", QStringLiteral("Zadanie w cyfrach"));
    LCyfry->setAlignment(Qt::AlignCenter);

    QFont answerFont = LZadanie->font();
    answerFont.setBold(false);
    answerFont.setPixelSize(18);
    // The buttons stand 44 apart: tops at 232, 276, 320 and 364. The last ends at 404, leaving 8
    // above the entry row at 412.
    for (int i = 0; i < 4; ++i) {
        BOdp[i] = button(QString(), {middleLeft, 232 + i * 44, middleWidth, 40});
        BOdp[i]->setObjectName(QStringLiteral("BOdp%1").arg(i + 1));
        BOdp[i]->setFont(answerFont);
        BOdp[i]->setToolTip(QStringLiteral("Klawisz %1").arg(i + 1));
    }

    // Typed as hours and minutes: nothing beyond 12 hours can be entered.
    SEGodziny = new QSpinBox(this);
    name(SEGodziny, "SEGodziny", QStringLiteral("Godziny"));
    SEGodziny->setRange(0, lang::longestDuration / 60);
    SEGodziny->setSuffix(QStringLiteral(" h"));
    SEGodziny->setGeometry(middleLeft, 412, 90, 36);
    SEGodziny->setFont(answerFont);
    SEMinuty = new QSpinBox(this);
    name(SEMinuty, "SEMinuty", QStringLiteral("Minuty"));
    // The upper limit here is a start value: the handler on the hours box lowers it to 0 when the
    // longest duration is reached, which also pulls the entered minutes down to 0.
    SEMinuty->setRange(0, 59);
    SEMinuty->setSuffix(QStringLiteral(" min"));
    SEMinuty->setGeometry(middleLeft + 96, 412, 100, 36);
    SEMinuty->setFont(answerFont);
    BSprawdz = button(QStringLiteral("Sprawdź"), {middleLeft + 202, 412, middleWidth - 202, 36});
    name(BSprawdz, "BSprawdz", BSprawdz->text());
    BSprawdz->setFont(answerFont);

    OsCzasu = new TimeLine(this, this);
    name(OsCzasu, "OsCzasu", QStringLiteral("Oś czasu"));
    OsCzasu->setGeometry(10, 462, clientSize.width() - 20, 64);

    LOcena = label({10, 532, clientSize.width() - 20, 84}, 18, false);
    name(LOcena, "LOcena", QStringLiteral("Ocena"));
    LOcena->setWordWrap(true);
    LOcena->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    makeReadOnly(LOcena);

    LKropki = label({10, 622, 400, 44}, 15, false);
    name(LKropki, "LKropki", QStringLiteral("Przebieg rundy"));
    LKropki->setTextFormat(Qt::RichText);
    makeReadable(LKropki);
    LWynik = label({420, 622, 250, 44}, 28, false);
    name(LWynik, "LWynik", QStringLiteral("Wynik"));
    LWynik->setAlignment(Qt::AlignCenter);
    makeReadable(LWynik);
    // This button covers 690 to 990, the same place as the two below together (690 to 836 and 844
    // to 990). They must not be visible at the same time: showTask() hides all three, showAnswer()
    // shows this one and showEnd() hides it before offering the others.
    BDalej = button(QStringLiteral("Dalej"), {690, 626, 300, 36});
    name(BDalej, "BDalej", BDalej->text());
    BJeszczeRaz = button(QStringLiteral("Jeszcze raz"), {690, 626, 146, 36});
    name(BJeszczeRaz, "BJeszczeRaz", BJeszczeRaz->text());
    BNastepnyPoziom = button(QStringLiteral("Następny poziom"), {844, 626, 146, 36});
    name(BNastepnyPoziom, "BNastepnyPoziom", BNastepnyPoziom->text());

    LPostepy = new QLabel(m_services.progress->problem(), this);
    LPostepy->setTextFormat(Qt::PlainText);  // a file name or a child's name, never markup
    name(LPostepy, "LPostepy", QStringLiteral("Postępy"));
    LPostepy->setGeometry(10, 672, clientSize.width() - 20, 36);
    LPostepy->setWordWrap(true);
    // Takes up room only when there is a problem to tell; showProgressLine() updates it later.
    LPostepy->setVisible(m_services.progress->failed());
    LPostepy->setAccessibleDescription(LPostepy->text());

    const QList<QWidget*> order{CBPoziom, CBGlos,   CBLuk,   LZadanie, BOdp[0], BOdp[1],     BOdp[2],
                                BOdp[3],  TPoczatek, TKoniec, SEGodziny, SEMinuty, BSprawdz, LOcena,
                                BDalej,   BJeszczeRaz, BNastepnyPoziom, LKropki, LWynik};
    // setTabOrder() links two widgets at a time, so walking the list in pairs makes one chain. A
    // control added to the window needs its place in this list.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The arc on the end face: from the start's minute over the span the faces show.
    TKoniec->setOverlay([this](QPainter& p) {
        // The checkbox and the span are read at paint time, so a change shows once the face is
        // repainted, which showAids() asks for. A span of 0 draws no arc.
        if (CBLuk->isChecked() && shownMinutes() >= 1)
            paintSweptArc(p, TPoczatek->time(), shownMinutes());
    });
}

void TFObliczenia::wireEvents()
{
    // Choosing a level begins a new round at once, but only in a visible window; for a hidden one
    // openRound() starts it later.
    connect(CBPoziom, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            StartRound();
    });
    connect(CBLuk, &QCheckBox::toggled, this, [this] { showAids(); });
    // A face being set changes the span while it is dragged, so the arc and the time line follow
    // each move, the final time and a cancelled drag.
    for (ClockFace* f : {TPoczatek, TKoniec}) {
        connect(f, &ClockFace::timeDragged, this, [this] { showAids(); });
        connect(f, &ClockFace::timeSet, this, [this] { showAids(); });
        connect(f, &ClockFace::dragCancelled, this, [this] { showAids(); });
    }
    // 12 hours is the longest span: no minutes beyond it.
    connect(SEGodziny, &QSpinBox::valueChanged, this,
            [this](int hours) { SEMinuty->setMaximum(hours * 60 >= lang::longestDuration ? 0 : 59); });
    for (int i = 0; i < 4; ++i)
        connect(BOdp[i], &QPushButton::clicked, this, [this, i] { BOdpClick(i); });
    connect(BSprawdz, &QPushButton::clicked, this, [this] { BSprawdzClick(); });
    connect(BDalej, &QPushButton::clicked, this, [this] { BDalejClick(); });
    connect(BJeszczeRaz, &QPushButton::clicked, this, [this] { BJeszczeRazClick(); });
    connect(BNastepnyPoziom, &QPushButton::clicked, this, [this] { BNastepnyPoziomClick(); });
}

// An empty selection has index -1 and counts as the first level.
int TFObliczenia::level() const
{
    return exercise::firstCalculationLevel + std::max(0, CBPoziom->currentIndex());
}

int TFObliczenia::bestStars(int l) const
{
    return m_services.progress->bestCalculationStars(l);
}

// A supplied check decides alone; the player is asked only when there is none.
bool TFObliczenia::soundAvailable() const
{
    if (m_services.soundAvailable)
        return m_services.soundAvailable();
    return m_services.player != nullptr && m_services.player->available();
}

// The player is tested as well as the box, since the box can be ticked where there is no player.
bool TFObliczenia::voiceOn() const
{
    return CBGlos->isChecked() && m_services.player;
}

// Writes the best stars into the rows of the level box. Only texts change, not the current row, so
// no new round is started by it.
void TFObliczenia::refreshLevelNames()
{
    for (int l = exercise::firstCalculationLevel; l <= exercise::lastCalculationLevel; ++l) {
        const int stars = bestStars(l);
        const int row = l - exercise::firstCalculationLevel;
        CBPoziom->setItemText(row, QStringLiteral("%1. %2  %3").arg(l).arg(exercise::calculationLevelName(l),
                                                                       exercise::starsText(stars)));
        // The spoken wording of the stars goes in under the accessible role, so a screen reader
        // gets this instead of the visible text.
        CBPoziom->setItemData(row, QStringLiteral("%1. %2, najlepiej: %3")
                                       .arg(l)
                                       .arg(exercise::calculationLevelName(l), exercise::starsSpoken(stars)),
                              Qt::AccessibleTextRole);
    }
}

// A visible window with a round goes on with it; otherwise a new round is prepared before the
// window is shown, so it opens on a task.
void TFObliczenia::openRound()
{
    if (!isVisible() || !m_round)
        StartRound();
    show();
    raise();
    activateWindow();
}

// Opens at a level, starting one new round if the level differs. A level out of range or already
// chosen just opens the window.
void TFObliczenia::openRound(int l)
{
    if (l >= exercise::firstCalculationLevel && l <= exercise::lastCalculationLevel && level() != l) {
        // Changing the row would make the handler in wireEvents() start a round in a visible
        // window, and the call below would start a second. With the signal blocked there is one
        // start: here for a visible window with a round, or in openRound() otherwise.
        const QSignalBlocker blocker(CBPoziom);
        CBPoziom->setCurrentIndex(l - exercise::firstCalculationLevel);
        if (isVisible() && m_round)
            StartRound();
    }
    openRound();
}

// Replaces the round in progress, if there is one, and shows the first task. The level is read
// from the box, so the row must be set before this call.
void TFObliczenia::StartRound()
{
    refreshLevelNames();
    m_round = std::make_unique<exercise::CalculationRound>(level(), m_services.random);
    showTask();
}

int TFObliczenia::shownMinutes() const
{
    // Before the first round there is no task to measure.
    if (!m_round && m_task.minutes < 1)
        return 0;
    // The faces' own span: the task's where neither is being set, else as
    // far as the hands are now (a full 12 hours when they coincide).
    if (m_task.asked == Asked::Duration || m_answered)
        return m_task.minutes;
    // Adding 720 and taking the remainder carries the span past twelve: from 11:40 (700) to 12:20
    // (20) it is 20 - 700 + 720 = 40 minutes. The result runs from 0 to 719.
    const int span = (dialMinutes(TKoniec->time()) - dialMinutes(TPoczatek->time()) + 720) % 720;
    return span;
}

// When the start is asked for and still open, the end is the fixed point and the start is counted
// back from it. With the end at 0:20 and 40 minutes between the hands, 20 - 40 + 1440 = 1420,
// which is 23:40 the day before.
int TFObliczenia::shownStartOfDay() const
{
    if (m_task.asked != Asked::Start || m_answered)
        return m_task.startOfDay;
    return (m_task.endOfDay() - shownMinutes() + exercise::minutesPerDay) % exercise::minutesPerDay;
}

// Decides between hours of the day and hours of the dial on the time line; a negative story number
// means dial hours.
bool TFObliczenia::shownInDayHours() const
{
    return m_task.story >= 0;
}

// Brings both aids in line with the checkbox and the faces. The arc is an overlay on the end face,
// so that face is repainted too.
void TFObliczenia::showAids()
{
    OsCzasu->setVisible(CBLuk->isChecked());
    OsCzasu->update();
    TKoniec->update();
}

// Sets every control for the round's current task, undoing what showAnswer() and showEnd() left.
// It needs m_round, and m_answered is cleared first because shownMinutes() depends on it.
void TFObliczenia::showTask()
{
    m_answered = false;
    const exercise::CalculationRound& r = *m_round;
    m_task = r.task();
    const bool duration = m_task.asked == Asked::Duration;
    // Below the last level times move in steps of 5 minutes, on the last level in single minutes.
    // The same step serves both faces and the minutes box.
    const int snap = r.level() < exercise::lastCalculationLevel ? 5 : 1;

    showText(LOcena, {});
    showText(LZadanie, exercise::questionText(m_task));
    // The question in digits: what is known, and a mark for what is asked.
    const QString start = exercise::timeText(m_task, m_task.startOfDay);
    const QString end = exercise::timeText(m_task, m_task.endOfDay());
    showText(LCyfry, m_task.asked == Asked::Duration ? QStringLiteral("%1 → %2").arg(start, end)
                     : m_task.asked == Asked::End    ? QStringLiteral("%1 + %2 → ?").arg(start, lang::durationDigits(m_task.minutes))
                                                     : QStringLiteral("? + %1 → %2").arg(lang::durationDigits(m_task.minutes), end));

    // The face asked for starts at the other face's time, for the child to move on from.
    TPoczatek->setSnapMinutes(snap);
    TKoniec->setSnapMinutes(snap);
    // Removes the wrong time that showAnswer() may have left faded on a face in the task before.
    TPoczatek->setChildTime(std::nullopt);
    TKoniec->setChildTime(std::nullopt);
    TPoczatek->setTime(m_task.asked == Asked::Start ? m_task.end() : m_task.start());
    TKoniec->setTime(m_task.asked == Asked::End ? m_task.start() : m_task.end());
    // Only the face asked for can be moved; when the duration is asked for, both stand still.
    TPoczatek->setInteractive(m_task.asked == Asked::Start);
    TKoniec->setInteractive(m_task.asked == Asked::End);

    // Kept in a member, because BOdpClick() and showAnswer() later turn a button's index back into
    // minutes and must see the same choices as the child.
    m_shownChoices = r.choices();
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = BOdp[static_cast<std::size_t>(i)];
        const int minutes = m_shownChoices.answers[static_cast<std::size_t>(i)].minutes;
        const QString text = duration ? lang::durationWords(minutes) : QString();
        b->setText(text);
        b->setAccessibleName(text);
        // Clears the marking a button may carry from the previous task.
        b->setStyleSheet(QString());
        b->setVisible(duration);
        b->setEnabled(true);
    }
    SEGodziny->setVisible(duration);
    SEMinuty->setVisible(duration);
    SEGodziny->setEnabled(true);
    SEMinuty->setEnabled(true);
    // Going back from 12 hours to 0 also lifts the minutes limit to 59 again, through the handler
    // in wireEvents().
    SEGodziny->setValue(0);
    SEMinuty->setValue(0);
    SEMinuty->setSingleStep(snap);
    BSprawdz->show();
    BSprawdz->setEnabled(true);
    BDalej->hide();
    BJeszczeRaz->hide();
    BNastepnyPoziom->hide();
    practice::showDots(LKropki, r.points(), r.index(), r.total(), r.score());
    showText(LWynik, exercise::scoreText(r.score(), r.maxScore()));
    showAids();

    // Starts timing the first try; takeAnswer() reads the clock and restarts it.
    m_taskClock.start();
    if (voiceOn())
        // Once the task has been painted.
        QTimer::singleShot(50, this, [this] { speakTask(); });
}

// Runs a moment after showTask(), so the conditions are checked again: by then the window may have
// been closed, the task answered or the voice turned off.
void TFObliczenia::speakTask()
{
    if (!m_round || m_round->finished() || m_answered || !voiceOn())
        return;
    // "Początek: siódma czterdzieści. Koniec: ósma dziesięć. Ile czasu minęło?"
    auto time = [](int minuteOfDay) {
        // A task may end after midnight: minute 1460 becomes 20, spoken as hour 0 and minute 20
        // turned into a dial hour.
        const int m = minuteOfDay % exercise::minutesPerDay;
        return lang::recordings(dialHour(m / 60), m % 60, lang::Convention::Digital);
    };
    QList<lang::Recording> r;
    // Each case speaks the two known values and then the question, so the value asked for is not
    // given away.
    switch (m_task.asked) {
    case Asked::Duration:
        r << embedded("EX_OBL_POCZATEK") << time(m_task.startOfDay) << embedded("EX_OBL_KONIEC")
          << time(m_task.endOfDay()) << embedded("EX_OBL_ILE");
        break;
    case Asked::End:
        r << embedded("EX_OBL_POCZATEK") << time(m_task.startOfDay) << embedded("EX_OBL_TRWA")
          << lang::durationRecordings(m_task.minutes, lang::DurationCase::Accusative) << embedded("EX_OBL_SKONCZY");
        break;
    case Asked::Start:
        r << embedded("EX_OBL_KONIEC") << time(m_task.endOfDay()) << embedded("EX_OBL_TRWALO")
          << lang::durationRecordings(m_task.minutes, lang::DurationCase::Accusative) << embedded("EX_OBL_ZACZELO");
        break;
    }
    say(r);
}

// The queue is made at the first words and works on the player from the services, which must
// outlive this window.
void TFObliczenia::say(const QList<lang::Recording>& recordings)
{
    if (!m_services.player)
        return;
    // Said without holding up the window; the next words cut these short.
    if (!m_speech)
        m_speech = std::make_unique<SpeechQueue>(*m_services.player);
    m_speech->play(soundRequests(recordings));
}

// Common path for all answers; button is the index of the clicked button, or -1 for a typed
// duration or a set face. The answer is sent out before the task is closed or a hint given, so
// both tries are reported.
void TFObliczenia::takeAnswer(const exercise::CalculationRound::Outcome& given, int button)
{
    exercise::CalculationRound::Outcome outcome = given;
    // Seconds for this try alone: the clock is restarted on the next line, so a second try counts
    // from the first answer. 12500 ms are kept as 12.5.
    outcome.record.seconds = m_taskClock.elapsed() / 1000.0;
    m_taskClock.start();
    emit answered(outcome.record);
    if (outcome.taskOver) {
        showAnswer(outcome.record, button);
        return;
    }
    // Only the kind's hint: the child looks again and tries once more.
    showText(LOcena, exercise::feedbackText(m_task, outcome.record.mistake, false));
    if (button >= 0) {
        QPushButton* b = BOdp[static_cast<std::size_t>(button)];
        // Marked as chosen and not right; the text stays as it was.
        practice::markAnswer(b, b->text(), false, true);
    }
    if (voiceOn())
        say({embedded("EX_JESZCZE")});
    // Focus on the feedback makes a screen reader read it out at once.
    LOcena->setFocus(Qt::OtherFocusReason);
}

// Closes the task: shows the right solution, with the explanation only after a wrong answer, and
// waits for the button that goes on. m_answered is set first, because it blocks further answers
// and makes showAids() use the task's own span.
void TFObliczenia::showAnswer(const exercise::CalculationAnswer& record, int button)
{
    m_answered = true;
    const exercise::CalculationRound& r = *m_round;
    const bool right = record.right();
    showText(LOcena, exercise::feedbackText(m_task, record.mistake, !right));
    // Both faces at the task's times; a wrong time set stays faded under the right hands.
    const bool setting = m_task.asked != Asked::Duration;
    // For a duration task this picks the end face, but the time set on it below is then empty.
    ClockFace* asked = m_task.asked == Asked::Start ? TPoczatek : TKoniec;
    TPoczatek->setInteractive(false);
    TKoniec->setInteractive(false);
    TPoczatek->setTime(m_task.start());
    TKoniec->setTime(m_task.end());
    asked->setChildTime(setting && !right ? std::optional<DialTime>(record.answeredTime) : std::nullopt);
    if (m_task.asked == Asked::Duration) {
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = BOdp[static_cast<std::size_t>(i)];
            const int minutes = m_shownChoices.answers[static_cast<std::size_t>(i)].minutes;
            // The right choice is marked whatever was picked. After a typed answer button is -1,
            // so no button is marked as chosen.
            practice::markAnswer(b, lang::durationWords(minutes), minutes == m_task.minutes, i == button);
        }
        SEGodziny->setEnabled(false);
        SEMinuty->setEnabled(false);
    }
    BSprawdz->setEnabled(false);
    BDalej->show();
    // The round has already counted this answer, so dots and score show the new state.
    practice::showDots(LKropki, r.points(), r.index(), r.total(), r.score());
    showText(LWynik, exercise::scoreText(r.score(), r.maxScore()));
    showAids();
    if (right && voiceOn())
        say({embedded("EX_BRAWO")});
    LOcena->setFocus(Qt::OtherFocusReason);
}

// Answers with the minutes shown on that button. A disabled button sends no click, so the check on
// it matters for calls that come another way.
void TFObliczenia::BOdpClick(int index)
{
    if (!m_round || m_answered || m_task.asked != Asked::Duration)
        return;
    QPushButton* b = BOdp[static_cast<std::size_t>(index)];
    if (!b->isEnabled())
        return;
    takeAnswer(m_round->answerDuration(m_shownChoices.answers[static_cast<std::size_t>(index)].minutes), index);
}

// Takes the typed duration or the time on the face being set, depending on the task: 1 h 25 min
// becomes 85 minutes. A finished round takes no more answers.
void TFObliczenia::BSprawdzClick()
{
    if (!m_round || m_answered || m_round->finished())
        return;
    if (m_task.asked == Asked::Duration)
        takeAnswer(m_round->answerDuration(SEGodziny->value() * 60 + SEMinuty->value()), -1);
    else
        takeAnswer(m_round->answerTime((m_task.asked == Asked::Start ? TPoczatek : TKoniec)->time()), -1);
}

// Works only after an answer has closed the task. The test for the end comes here, so the child
// sees the feedback on the last task before the result.
void TFObliczenia::BDalejClick()
{
    if (!m_round || !m_answered)
        return;
    if (m_round->finished())
        showEnd();
    else
        showTask();
}

void TFObliczenia::showEnd()
{
    // A further call of BDalejClick() now returns early, so the stars of a round are not recorded
    // twice.
    m_answered = false;
    const exercise::CalculationRound& r = *m_round;
    const int stars = exercise::starsForPoints(r.score());
    // The stars go to the progress record in any case, and to the current child as well when the
    // keeper has a store. This precedes refreshLevelNames(), which reads the best stars from the
    // record.
    m_services.progress->recordCalculation(r.level(), stars);
    if (ProgressKeeper* keeper = m_services.keeper; keeper && keeper->store())
        keeper->store()->recordStars(keeper->currentChild(), progress::calculationsKey(), r.level(), stars);
    refreshLevelNames();
    showProgressLine();

    practice::showRoundScore(LWynik, r.score(), r.maxScore(), stars);
    showText(LZadanie, lang::text(lang::Text::RoundEnd));
    showText(LCyfry, {});
    showText(LOcena, exercise::endOfRoundText(stars));
    if (voiceOn())
        say({practice::endOfRoundRecording(stars)});
    // No task is open now, so all means of answering and going on make way for the two round
    // buttons.
    BDalej->hide();
    BSprawdz->hide();
    SEGodziny->hide();
    SEMinuty->hide();
    for (QPushButton* b : BOdp)
        b->hide();
    practice::offerNextRound(BJeszczeRaz, BNastepnyPoziom, r.level(), exercise::lastCalculationLevel, stars);
}

void TFObliczenia::BJeszczeRazClick()
{
    StartRound();
}

// Moving to the next row starts the round through the level box's handler; calling StartRound()
// here too would start two. On the last level nothing happens.
void TFObliczenia::BNastepnyPoziomClick()
{
    if (level() < exercise::lastCalculationLevel)
        CBPoziom->setCurrentIndex(CBPoziom->currentIndex() + 1);  // starts the round
}

// Keys that practice::takeKey() does not use go to QWidget and pass over QDialog, whose handler
// would also click a default button on Enter.
void TFObliczenia::keyPressEvent(QKeyEvent* event)
{
    if (practice::takeKey(*this, event->key(), BDalej, BSprawdz, BOdp, m_answered))
        return;
    // As in the exercise window, Escape does not close the window mid-round.
    QWidget::keyPressEvent(event);
}

void TFObliczenia::closeEvent(QCloseEvent* event)
{
    // Closing ends the round; the next opening starts a new one.
    m_round.reset();
    // With the round gone as well, a speakTask() still waiting on its timer finds nothing to say.
    m_answered = false;
    QDialog::closeEvent(event);
}

// Adds the menu item and returns a function that opens the same window at a level. Neither creates
// the window until it is first used; the returned function must not be called once the main window
// is gone.
std::function<void(int level)> addCalculationItem(QMenu* menu, QWidget* mainWindow, SoundPlayer* player)
{
    QAction* item = menu->addAction(QStringLiteral("Obliczenia zegarowe"));
    item->setObjectName(QStringLiteral("ActObliczenia"));
    // Shared by the menu action and the returned function, so both reach one window. The QPointer
    // turns null if the window is destroyed, and the next use then makes a new one.
    auto window = std::make_shared<QPointer<TFObliczenia>>();
    auto calculationsWindow = [mainWindow, player, window]() -> TFObliczenia* {
        if (!*window) {
            ExerciseServices services;
            services.player = player;
            // The keeper is looked up when the window is made, not when the menu is built.
            services.keeper = progressKeeper();
            *window = new TFObliczenia(std::move(services), mainWindow);
        }
        return *window;
    };
    // With the main window as context, the connection ends when that window is destroyed.
    QObject::connect(item, &QAction::triggered, mainWindow, [calculationsWindow] { calculationsWindow()->openRound(); });
    return [calculationsWindow](int level) { calculationsWindow()->openRound(level); };
}

}  // namespace tikotak
