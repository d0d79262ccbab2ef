/*
 * Runs the exercise window and builds the menu that opens it. StartRound makes a Round from the
 * task, level, form and 24-hour choices, showTask lays out its current question, and a click or a
 * setting of the face goes through takeOutcome to either showHint, for another try, or showAnswer.
 * Dalej then leads to the next question or to showEnd, which records the stars. The Round moves on
 * as soon as a question is over, so what the answer screen needs is kept in the m_shown members,
 * and m_answered marks the time between an answer and Dalej.
 */
#include "app/u_cwiczenia.h"

#include "app/clock_face.h"
#include "app/practice.h"
#include "app/u_obliczenia.h"
#include "app/modal.h"
#include "app/progress_keeper.h"
#include "app/progress_window.h"
#include "app/u_ktocwiczy.h"
#include "app/record_voice_window.h"
#include "app/school_link.h"
#include "app/school_settings_dialog.h"
#include "progress/answer.h"
#include "app/zoom.h"
#include "exercise/levels.h"
#include "render/day_picture.h"
#include "exercise/progress.h"
#include "lang/readings.h"
#include "voice/announcement.h"
#include "voice/player.h"
#include "voice/speech_queue.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTimer>

namespace tikotak {

using exercise::Form;
using exercise::Task;

namespace {

// The panel runs from x = 560 to 835, right of the face and its labels. These are unzoomed pixels,
// like every geometry set in buildControls.
constexpr int panelLeft = 560;
constexpr int panelWidth = 275;

QString t(lang::Text key)
{
    return lang::text(key);
}

// The 24-hour option starts at level 2: the full hours are learned on the
// dial alone first.
constexpr int firstClock24Level = 2;

QPixmap dayPicturePixmap(DayPicture picture, int side)
{
    QPixmap pixmap(side, side);
    // A new pixmap holds undefined pixels; clearing it first lets the button or the face show
    // through around the picture.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintDayPicture(painter, QRect(0, 0, side, side), picture);
    return pixmap;
}

// The picture is found through the button's time of day, so a button and a face read at that time
// show the same one.
DayPicture buttonPicture(exercise::DayButton button)
{
    return dayPictureOf(exercise::dayButtonTime(button));
}

using practice::embedded;
using practice::endOfRoundRecording;
using practice::makeReadable;
using practice::makeReadOnly;
using practice::showText;

}  // namespace

// The order matters. Empty services are filled first, because buildControls already reads the
// progress settings; the events are wired last, so that giving the controls their first values
// starts no round and stores no setting. A round is made later, by openOn.
TFCwiczenia::TFCwiczenia(ExerciseServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    practice::showAsFrame(staticMetaObject);
    // bounded(n) gives 0 to n - 1, so with a bound of 4 the results are 0, 1, 2 or 3. A function
    // given by the caller is used instead when there is one.
    if (!m_services.random)
        m_services.random = [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(bound)); };
    if (!m_services.progress)
        m_services.progress = std::make_shared<exercise::ProgressRecord>();
    buildControls();
    wireEvents();
    // The classroom's zoom and full screen, kept apart from the main window's.
    Tarcza->setZoom(Zoom::install(this, this, clientSize, Settings::Window::Exercise));
    // Without a keeper the title and the problem line stay as buildControls made them. With one,
    // both are also refreshed here at once, since the signals tell of later changes and not of the
    // state the window opens in.
    if (ProgressKeeper* keeper = m_services.keeper) {
        connect(this, &TFCwiczenia::answered, keeper, &ProgressKeeper::keepRecord);
        connect(keeper, &ProgressKeeper::currentChildChanged, this, &TFCwiczenia::showChild);
        connect(keeper, &ProgressKeeper::problemChanged, this, &TFCwiczenia::showProgressLine);
        showChild();
        showProgressLine();
    }
}

// The name of the child practising in the title, where the child and
// assistive technology find it; the unnamed child leaves the title as it was.
void TFCwiczenia::showChild()
{
    // Built anew from the bare title each time, so that changing children does not add one name
    // after another.
    setWindowTitle(practice::titleWithChild(QStringLiteral("Tikotak – ćwiczenia"), m_services.keeper));
    setAccessibleName(windowTitle());
}

// One line under the panel when the stars or the answers cannot be kept.
void TFCwiczenia::showProgressLine()
{
    // An empty text means there is no problem, and the line is then hidden rather than left as a
    // blank label.
    const QString line = practice::progressProblem(*m_services.progress, m_services.keeper);
    showText(LPostepy, line);
    LPostepy->setVisible(!line.isEmpty());
}

// Defined here because destroying the round and the speech queue needs their full types, which
// this file includes.
TFCwiczenia::~TFCwiczenia() = default;

// Makes every control once, as a child of the window; later methods show, hide and fill them.
// Several share a place because they are not shown together: BSprawdz, the first answer and
// LTabela all start at y = 222, and BDalej lies where the two end-of-round buttons go. A control
// moved here has to be checked against the others that use its place.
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
    // The & in the text makes an Alt shortcut, and the buddy is the control that receives the
    // focus when it is pressed.
    auto caption = [this](const QString& text, QRect geometry, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setGeometry(geometry);
        l->setBuddy(buddy);
        return l;
    };
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then click one
    // of them; here keys are handled by keyPressEvent.
    auto button = [this](const QString& text, QRect geometry) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(geometry);
        b->setAutoDefault(false);
        return b;
    };

    Tarcza = new ClockFace(this);
    Tarcza->setObjectName(QStringLiteral("Tarcza"));
    // Room for the minute figures, which stand outside the dial and may be
    // switched on at any time.
    Tarcza->setRoom(FacePart::MinuteFigures);
    Tarcza->setGeometry(ClockFace::layoutRect(FacePart::MinuteFigures));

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
    // The rows follow allTasks: task() uses the row as an index into that list, and openOn uses
    // the task's enum value as the row. The list and the enum must therefore keep the same order.
    for (Task t : exercise::allTasks)
        CBCwiczenie->addItem(exercise::taskName(t));
    caption(QStringLiteral("Ć&wiczenie:"), {panelLeft, 10, 80, 28}, CBCwiczenie);
    CBCwiczenie->setGeometry(panelLeft + 80, 10, panelWidth - 80, 28);

    CBPoziom = new QComboBox(this);
    name(CBPoziom, "CBPoziom", QStringLiteral("Poziom"));
    // The rows are made empty and named by refreshLevelNames below, which needs them to exist. Row
    // 0 is firstLevel.
    for (int l = exercise::firstLevel; l <= exercise::lastLevel; ++l)
        CBPoziom->addItem(QString());
    caption(QStringLiteral("&Poziom:"), {panelLeft, 44, 80, 28}, CBPoziom);
    CBPoziom->setGeometry(panelLeft + 80, 44, panelWidth - 80, 28);
    refreshLevelNames();

    CBZapis = new QComboBox(this);
    name(CBZapis, "CBZapis", QStringLiteral("Zapis godziny"));
    // As with the tasks, the row is both the index into allForms and the enum value of the form,
    // so the two orders must agree.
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
    // Every minute has its mark: level 5 asks for single minutes.
    Tarcza->setExtraParts(FacePart::MinuteMarks);

    CBMinuty = new QCheckBox(QStringLiteral("Minuty na tarczy"), this);
    name(CBMinuty, "CBMinuty", CBMinuty->text());
    CBMinuty->setGeometry(panelLeft, 136, panelWidth / 2, 24);

    CBGlos = new QCheckBox(QStringLiteral("z głosem"), this);
    name(CBGlos, "CBGlos", CBGlos->text());
    CBGlos->setGeometry(panelLeft + panelWidth / 2, 136, panelWidth / 2, 24);
    // Asked once: a device that cannot be opened now leaves the voice off.
    CBGlos->setChecked(soundAvailable());

    // Below the answers, so the rows above keep their places.
    CB24 = new QCheckBox(QStringLiteral("24 godziny"), this);
    name(CB24, "CB24", CB24->text());
    CB24->setGeometry(panelLeft, 406, panelWidth, 24);
    {
        // A damaged remembered value is off.
        CB24->setChecked(m_services.progress->settings().exerciseClock24());
    }

    LPoraDnia = new QLabel(this);
    name(LPoraDnia, "LPoraDnia", QStringLiteral("Pora dnia"));
    // In the free corner of the face's square, beside the dial.
    LPoraDnia->setGeometry(452, 84, 64, 64);
    LPoraDnia->setScaledContents(true);
    LPoraDnia->hide();

    // Two rows of three, in the order of the day.
    for (exercise::DayButton d : exercise::allDayButtons) {
        // With six buttons perRow is 3 and a column is 275 / 3 = 91 wide. Button 4 falls in column
        // 4 % 3 = 1 and row 4 / 3 = 1, so it stands at x = 560 + 91 = 651 and y = 314 + 44 = 358,
        // and is 87 wide, which leaves a gap of 4.
        const int i = static_cast<int>(d);
        constexpr int perRow = static_cast<int>(exercise::allDayButtons.size()) / 2;
        auto* b = button(QString(), {panelLeft + i % perRow * (panelWidth / perRow), 314 + i / perRow * 44,
                                     panelWidth / perRow - 4, 40});
        b->setObjectName(QStringLiteral("BPora%1").arg(i + 1));
        b->setAccessibleName(exercise::dayButtonName(d));
        b->setToolTip(exercise::dayButtonName(d));
        // Drawn at 96 pixels though shown at 32, so the icon has detail to spare when it is
        // displayed larger.
        b->setIcon(QIcon(dayPicturePixmap(buttonPicture(d), 96)));
        b->setIconSize({32, 32});
        b->setCheckable(true);
        b->hide();
        BPora[static_cast<std::size_t>(i)] = b;
    }

    LElektroniczny = new QLabel(this);
    name(LElektroniczny, "LElektroniczny", t(lang::Text::ElectronicLabel));
    // This overlaps the day buttons and BPosluchaj; showTask shows the display just for setting
    // the face in the electronic task, where both of those are hidden.
    LElektroniczny->setGeometry(panelLeft + 40, 276, panelWidth - 80, 72);
    LElektroniczny->setAlignment(Qt::AlignCenter);
    {
        QFont digits(QStringLiteral("DejaVu Sans Mono"));
        digits.setPixelSize(48);
        digits.setBold(true);
        LElektroniczny->setFont(digits);
    }
    LElektroniczny->setStyleSheet(QStringLiteral("background-color:#1e281e; color:#78ff78; border-radius:8px"));
    makeReadable(LElektroniczny);
    LElektroniczny->hide();

    LZadanie = new QLabel(this);
    name(LZadanie, "LZadanie", QStringLiteral("Zadanie"));
    LZadanie->setGeometry(panelLeft, 164, panelWidth, 56);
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
    // The tops are 222, 268, 314 and 360, so the last button ends at 400, just above the 24-hour
    // box at 406.
    for (int i = 0; i < 4; ++i) {
        BOdp[i] = button(QString(), {panelLeft, 222 + i * 46, panelWidth, 40});
        BOdp[i]->setObjectName(QStringLiteral("BOdp%1").arg(i + 1));
        BOdp[i]->setFont(answerFont);
        BOdp[i]->setToolTip(QStringLiteral("Klawisz %1").arg(i + 1));
    }
    // An icon beside each word, for a child who does not read it yet.
    BSprawdz = button(QStringLiteral("✓ Sprawdź"), {panelLeft, 222, panelWidth, 40});
    name(BSprawdz, "BSprawdz", QStringLiteral("Sprawdź"));
    BSprawdz->setFont(answerFont);
    BPosluchaj = button(QStringLiteral("▶ Posłuchaj jeszcze raz"), {panelLeft, 268, panelWidth, 40});
    name(BPosluchaj, "BPosluchaj", QStringLiteral("Posłuchaj jeszcze raz"));

    LTabela = new QLabel(t(lang::Text::StarsTable), this);
    name(LTabela, "LTabela", QStringLiteral("Gwiazdki za punkty"));
    LTabela->setGeometry(panelLeft, 222, panelWidth, 90);
    LTabela->setWordWrap(true);
    LTabela->setFont(answerFont);
    LTabela->setAccessibleDescription(LTabela->text());
    LTabela->hide();

    LOcena = new QLabel(this);
    name(LOcena, "LOcena", QStringLiteral("Ocena"));
    LOcena->setGeometry(panelLeft, 432, panelWidth, 170);
    LOcena->setWordWrap(true);
    LOcena->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont feedbackFont = LOcena->font();
    feedbackFont.setPixelSize(20);
    LOcena->setFont(feedbackFont);
    makeReadOnly(LOcena);

    BDalej = button(QStringLiteral("→ Dalej"), {panelLeft, 606, panelWidth, 36});
    name(BDalej, "BDalej", QStringLiteral("Dalej"));
    BJeszczeRaz = button(QStringLiteral("Jeszcze raz"), {panelLeft, 606, panelWidth / 2 - 4, 36});
    name(BJeszczeRaz, "BJeszczeRaz", BJeszczeRaz->text());
    BNastepnyPoziom = button(QStringLiteral("Następny poziom"),
                             {panelLeft + panelWidth / 2 + 4, 606, panelWidth / 2 - 4, 36});
    name(BNastepnyPoziom, "BNastepnyPoziom", BNastepnyPoziom->text());

    // Under the face: which hands are the child's and which are right.
    LLegenda = new QLabel(this);
    name(LLegenda, "LLegenda", QStringLiteral("Legenda"));
    LLegenda->setGeometry(40, 562, 480, 26);
    LLegenda->setAlignment(Qt::AlignCenter);
    LLegenda->setTextFormat(Qt::RichText);
    LLegenda->setText(QStringLiteral("<span style='font-size:18px'><span style='color:rgba(0,128,0,80)'>▬</span> %1"
                                     "&nbsp;&nbsp;&nbsp;<span style='color:#008000'>▬</span> %2</span>")
                          .arg(t(lang::Text::LegendYours), t(lang::Text::LegendRight)));
    LLegenda->setAccessibleDescription(t(lang::Text::LegendYours) + QStringLiteral(": jasne wskazówki, ") +
                                       t(lang::Text::LegendRight) + QStringLiteral(": ciemne wskazówki"));
    LLegenda->hide();

    LPostepy = new QLabel(m_services.progress->problem(), this);
    LPostepy->setTextFormat(Qt::PlainText);  // a file name or a child's name, never markup
    name(LPostepy, "LPostepy", QStringLiteral("Postępy"));
    LPostepy->setGeometry(panelLeft, 648, panelWidth, 36);
    LPostepy->setWordWrap(true);
    LPostepy->setVisible(m_services.progress->failed());
    LPostepy->setAccessibleDescription(LPostepy->text());

    // Tab goes down the panel, then to the face and the round's summary.
    const QList<QWidget*> order{CBCwiczenie, CBPoziom, CBZapis, CBKolory, CBMinuty, CBGlos, LZadanie, BOdp[0], BOdp[1], BOdp[2],
                                BOdp[3],     BSprawdz, BPosluchaj, LElektroniczny, BPora[0], BPora[1], BPora[2], BPora[3], BPora[4], BPora[5], CB24,
                                LOcena, BDalej, BJeszczeRaz, BNastepnyPoziom,
                                Tarcza,      LKropki,  LWynik};
    // Each call puts the second widget right after the first, so the pairs have to be linked from
    // front to back; out of sequence, a later call could break a link already made.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Connects the controls once, after they have their first values. The handlers that start a round
// check isVisible first: while the window is hidden a change just alters the choice, and openOn
// starts the round when the window is opened.
void TFCwiczenia::wireEvents()
{
    // A new choice is a new round, and the window says so.
    const std::pair<QComboBox*, lang::Text> choices[] = {
        {CBCwiczenie, lang::Text::NewRoundTask}, {CBPoziom, lang::Text::NewRoundLevel}, {CBZapis, lang::Text::NewRoundForm}};
    for (const auto& [combo, why] : choices)
        connect(combo, &QComboBox::currentIndexChanged, this, [this, why] {
            if (isVisible())
                startNewRound(why);
        });
    connect(CBKolory, &QCheckBox::toggled, this, [this](bool on) { Tarcza->setShowsRimColours(on); });
    connect(CBMinuty, &QCheckBox::toggled, this, [this](bool on) {
        // Zero means that applyMinuteFigures is setting the box itself; such a change is shown on
        // the face but not stored as the child's choice.
        if (m_shownLevel != 0)
            m_services.progress->settings().setMinuteFigures(m_shownLevel, on);
        Tarcza->setExtraParts(FacePart::MinuteMarks | (on ? FacePart::MinuteFigures : FacePart{}));
    });
    for (int i = 0; i < 4; ++i)
        connect(BOdp[i], &QPushButton::clicked, this, [this, i] { BOdpClick(i); });
    connect(BSprawdz, &QPushButton::clicked, this, [this] { BSprawdzClick(); });
    for (int i = 0; i < static_cast<int>(BPora.size()); ++i)
        connect(BPora[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { BPoraClick(i); });
    connect(CB24, &QCheckBox::toggled, this, [this](bool on) {
        // Stored even while the window is hidden; just the new round waits for a visible window.
        m_services.progress->settings().setExerciseClock24(on);
        if (isVisible())
            startNewRound(lang::Text::NewRoundTask);
    });
    connect(BPosluchaj, &QPushButton::clicked, this, [this] { BPosluchajClick(); });
    connect(BDalej, &QPushButton::clicked, this, [this] { BDalejClick(); });
    connect(BJeszczeRaz, &QPushButton::clicked, this, [this] { BJeszczeRazClick(); });
    connect(BNastepnyPoziom, &QPushButton::clicked, this, [this] { BNastepnyPoziomClick(); });
}

// An empty selection gives index -1, which is read as the first task, so this has an answer at any
// moment once the list is filled.
Task TFCwiczenia::task() const
{
    return exercise::allTasks.at(static_cast<std::size_t>(std::max(0, CBCwiczenie->currentIndex())));
}

// Turns the row into a level number; no selection counts as the first level.
int TFCwiczenia::level() const
{
    return exercise::firstLevel + std::max(0, CBPoziom->currentIndex());
}

// A tick on a disabled box does not count. The tick itself stays, so a child who goes down to
// level 1 and back to level 2 gets the 24-hour clock again without asking for it.
bool TFCwiczenia::clock24() const
{
    return CB24->isChecked() && CB24->isEnabled();
}

// Has to run before clock24() is read for a new round, since that looks at whether the box is
// enabled for the level now chosen.
void TFCwiczenia::apply24HourOption()
{
    CB24->setEnabled(level() >= firstClock24Level);
}

Form TFCwiczenia::form() const
{
    return exercise::allForms.at(static_cast<std::size_t>(std::max(0, CBZapis->currentIndex())));
}

// A function given in the services decides alone, whatever the player says; otherwise there must
// be a player and it must report itself available. Compare voiceOn, which asks for the child's
// tick and a player, but not whether the device is available.
bool TFCwiczenia::soundAvailable() const
{
    if (m_services.soundAvailable)
        return m_services.soundAvailable();
    return m_services.player != nullptr && m_services.player->available();
}

bool TFCwiczenia::voiceOn() const
{
    return CBGlos->isChecked() && m_services.player;
}

// Sets the box and the face for the level now chosen, from the stored choice or, where there is
// none, the default.
void TFCwiczenia::applyMinuteFigures()
{
    // On at start on the level of single minutes, off below; each level
    // remembers the child's choice.
    m_shownLevel = 0;
    const int l = level();
    const bool on = m_services.progress->settings().minuteFigures(l, l == exercise::lastLevel);
    CBMinuty->setChecked(on);
    // Repeated here because toggled is not emitted when the box already had this value, and the
    // face would then miss the setting.
    Tarcza->setExtraParts(FacePart::MinuteMarks | (on ? FacePart::MinuteFigures : FacePart{}));
    // Set last: from here on a change of the box is the child's own and is stored for this level.
    m_shownLevel = l;
}

// Shows the window on a task. If it is already open on that task, the round goes on where it was,
// or its final score stays on screen; in other cases a new round begins. The test comes before the
// list is changed, since afterwards task() would equal t every time.
void TFCwiczenia::openOn(Task t)
{
    const bool sameRound = isVisible() && m_round && task() == t;
    {
        // Without the blocker a change in an open window would start a round through the list's
        // signal, and StartRound below would start a second one.
        const QSignalBlocker blocker(CBCwiczenie);
        CBCwiczenie->setCurrentIndex(static_cast<int>(t));
    }
    if (!sameRound)
        StartRound();
    show();
    raise();
    activateWindow();
}

// Opens the task at a given level. A change of level needs a new round, but the other openOn
// compares tasks alone and would keep the old one.
void TFCwiczenia::openOn(Task t, int l)
{
    if (level() != l) {
        const QSignalBlocker blocker(CBPoziom);
        CBPoziom->setCurrentIndex(l - exercise::firstLevel);
        // Started here just when the window is open on this same task; otherwise openOn below sees
        // a closed window, no round or another task and starts the round itself, so there is one
        // start in each case.
        if (isVisible() && m_round && task() == t)
            StartRound();
    }
    openOn(t);
}

// Writes the best stars for the chosen task into the level names. They depend on both the task and
// the record, so this runs at the start of a round and again after the stars of a finished one are
// recorded.
void TFCwiczenia::refreshLevelNames()
{
    const Task t = task();
    for (int l = exercise::firstLevel; l <= exercise::lastLevel; ++l) {
        const int stars = m_services.progress->bestStars(t, l);
        const int row = l - exercise::firstLevel;
        // The first arg fills %1 with the number; the second call fills %2 and %3 together, so a
        // percent sign inside a name is not taken for a marker.
        CBPoziom->setItemText(row, QStringLiteral("%1. %2  %3").arg(l).arg(exercise::levelName(l),
                                                                       exercise::starsText(stars)));
        // A screen reader gets the stars in words instead of a row of symbols.
        CBPoziom->setItemData(row, QStringLiteral("%1. %2, najlepiej: %3")
                                       .arg(l)
                                       .arg(exercise::levelName(l), exercise::starsSpoken(stars)),
                              Qt::AccessibleTextRole);
    }
}

// Replaces the current round with a new one from the panel's choices and shows its first question.
// The form and the 24-hour box are put in order before the Round is made, because it is built from
// what form() and clock24() return at that moment. No stars are recorded for a round dropped here.
void TFCwiczenia::StartRound()
{
    refreshLevelNames();
    applyMinuteFigures();
    // Digits and the electronic reading sound the same: listening offers the
    // two spoken forms only.
    auto* forms = qobject_cast<QStandardItemModel*>(CBZapis->model());
    const bool listening = task() == Task::ListenAndSet;
    if (forms)
        forms->item(static_cast<int>(Form::Digits))->setEnabled(!listening);
    if (listening && form() == Form::Digits) {
        // Blocked, as the list's signal would start another round from inside this one. The form
        // is not changed back when the child leaves the listening task.
        const QSignalBlocker blocker(CBZapis);
        CBZapis->setCurrentIndex(static_cast<int>(Form::Digital));
    }
    apply24HourOption();
    m_round = std::make_unique<exercise::Round>(task(), level(), form(), m_services.random, clock24());
    showTask();
}

// Used when a choice changes in the open window. Whether the round was under way is worked out
// first, because StartRound replaces it, and the reason is written last, because showTask clears
// the feedback line.
void TFCwiczenia::startNewRound(lang::Text why)
{
    // Mid-round the child is told why the dots start again.
    const bool midRound = m_round && !m_round->finished() && (m_round->index() > 0 || m_round->attempt() > 1);
    StartRound();
    if (midRound)
        showText(LOcena, t(why));
}

// Puts the whole window into the state of the round's current question, whatever was shown before:
// answers, hints and marks are cleared, then the controls for reading or setting are shown. Needs
// a round that is not finished. ruleTask() tells whether this question is read or set, while
// task() is the exercise chosen; the electronic clock can ask in either way.
void TFCwiczenia::showTask()
{
    m_answered = false;
    const exercise::Round& r = *m_round;
    const DialTime asked = r.asked();
    const bool reading = r.ruleTask() == Task::ReadClock;
    const bool electronic = r.task() == Task::ElectronicClock;
    m_shownRuleTask = r.ruleTask();

    showText(LPodpowiedz, {});
    showText(LOcena, {});
    BDalej->hide();
    BJeszczeRaz->hide();
    BNastepnyPoziom->hide();
    LTabela->hide();
    LLegenda->hide();
    Tarcza->setChildTime(std::nullopt);
    // The last argument below is false in one case alone: a listening task with no sound to play
    // it.
    const bool sound = r.task() == Task::ListenAndSet && soundAvailable();
    const bool day = r.clock24();
    showText(LZadanie, day ? exercise::dayTaskText(r.task(), r.askedOfDay(), r.form(),
                                                   sound || r.task() != Task::ListenAndSet)
                           : exercise::taskText(r.task(), asked, r.form(), sound || r.task() != Task::ListenAndSet));
    if (electronic)
        showText(LZadanie, t(reading ? lang::Text::ElectronicPickDisplay : lang::Text::ElectronicSetFace));
    if (electronic && !reading)
        showText(LElektroniczny, exercise::electronicText(r.askedOfDay()));
    LElektroniczny->setVisible(electronic && !reading);
    // A read face of the whole day shows its time of day; a set one asks
    // for it with the four picture buttons.
    if (day && reading) {
        const lang::DayTime dt = lang::dayTime(r.askedOfDay().hour, r.askedOfDay().minute);
        LPoraDnia->setPixmap(dayPicturePixmap(dayPictureOf(dt), 128));
        LPoraDnia->setAccessibleDescription(lang::dayTimeWords(dt));
    }
    LPoraDnia->setVisible(day && reading);
    // -1 means no time of day has been picked yet; BSprawdzClick refuses the answer until one is.
    m_chosenPora = -1;
    for (QPushButton* b : BPora) {
        b->setChecked(false);
        b->setEnabled(true);
        b->setVisible(day && !reading && !electronic);
    }

    // Below the last level the minute hand moves in steps of five minutes; on the last one, in
    // single minutes.
    Tarcza->setSnapMinutes(r.level() < exercise::lastLevel ? 5 : 1);
    // A face that is read must not tell its time before the answer.
    Tarcza->setRevealsTime(!reading);
    // A clock to be read shows the time asked for; one to be set begins at the round's starting
    // time, and the child moves it from there.
    Tarcza->setTime(reading ? asked : r.start());
    Tarcza->setInteractive(!reading);

    // Kept while the task is open: the round moves on after its last try.
    m_shownChoices = r.choices();
    m_shownDayChoices = r.dayChoices();
    for (int i = 0; i < 4; ++i) {
        const DialTime a = r.choices().answers[static_cast<std::size_t>(i)];
        const TimeOfDay ad = r.dayChoices().answers[static_cast<std::size_t>(i)];
        // When the face is to be set the hidden buttons are emptied too, so they keep no text from
        // an earlier question.
        const QString text = !reading ? QString()
                             : day    ? exercise::dayWrittenTime(ad, r.form())
                                      : lang::exerciseWrittenTime(a.hour, a.minute, r.form());
        BOdp[i]->setText(text);
        BOdp[i]->setAccessibleName(text);
        // Removes the style a button was given while the last question was answered.
        BOdp[i]->setStyleSheet(QString());
        BOdp[i]->setVisible(reading);
        BOdp[i]->setEnabled(true);
    }
    BSprawdz->setVisible(!reading);
    BSprawdz->setEnabled(true);
    BPosluchaj->setVisible(sound);
    showDots();
    showText(LWynik, exercise::scoreText(r.score(), r.total()));

    // Starts timing the first try; takeOutcome reads it.
    m_taskClock.start();
    if (sound)
        // Once the task has been painted.
        QTimer::singleShot(50, this, [this] { speakTask(); });
}

// Says the time asked for, both after a new question is painted and at BPosluchaj. The timer
// leaves 50 ms in which the window may be closed or the question answered, so the state is checked
// again here and not just where the timer is set.
void TFCwiczenia::speakTask()
{
    if (!m_round || m_round->finished() || m_answered || !m_services.player)
        return;
    const DialTime asked = m_round->asked();
    QList<lang::Recording> recordings;
    // A child who cannot read hears what to do before the time.
    if (voiceOn())
        recordings << embedded("EX_USTAW");
    if (m_round->clock24()) {
        const TimeOfDay d = m_round->askedOfDay();
        recordings << lang::recordings(d, true, lang::exerciseConvention(d.minute, m_round->form()));
    } else {
        recordings << lang::exerciseRecordings(asked.hour, asked.minute, m_round->form());
    }
    say(recordings);
}

// Does nothing without a player. The queue is made with the first words and kept for the later
// ones.
void TFCwiczenia::say(const QList<lang::Recording>& recordings)
{
    if (!m_services.player)
        return;
    // Said without holding up the window; the next words cut these short.
    if (!m_speech)
        m_speech = std::make_unique<SpeechQueue>(*m_services.player);
    m_speech->play(soundRequests(recordings));
}

void TFCwiczenia::showDots()
{
    const exercise::Round& r = *m_round;
    practice::showDots(LKropki, r.points(), r.index(), r.total(), r.score());
}

// For answers that are a time on the dial. button is the answer button pressed, or -1 when the
// face was set.
void TFCwiczenia::takeAnswer(DialTime answered, int button)
{
    takeOutcome(m_round->answer(answered), button);
}

// The common end of every try. The time is written into the record before the signal goes out, so
// that listeners receive it complete, and the clock starts again for a possible next try. With
// tries at 4.2 s and 9.2 s after the question appeared, the records get 4.2 and 5.0 seconds.
void TFCwiczenia::takeOutcome(exercise::Round::Outcome outcome, int button)
{
    outcome.record.seconds = m_taskClock.elapsed() / 1000.0;
    m_taskClock.start();
    emit this->answered(outcome.record);
    if (outcome.taskOver)
        showAnswer(outcome.record, button);
    else
        showHint(outcome, button);
}

void TFCwiczenia::showHint(const exercise::Round::Outcome& outcome, int button)
{
    // Only the kind's hint: the child looks again and tries once more.
    showText(LOcena, exercise::hintText(outcome.record.mistake));
    // A wrong button is marked as chosen and not right; a setting on the face passes -1 and has no
    // button to mark.
    if (button >= 0) {
        QPushButton* b = BOdp[static_cast<std::size_t>(button)];
        practice::markAnswer(b, b->text(), false, true);
    }
    if (voiceOn())
        say({embedded("EX_JESZCZE")});
    // Moving the focus to the feedback lets a screen reader read it out.
    LOcena->setFocus(Qt::OtherFocusReason);
}

// Closes the question and shows the right answer. By now the round has already moved on, so the
// question comes from the record and the m_shown members; just the points and the dots are taken
// from the round. m_answered is set first and blocks further answers and repeats until Dalej.
void TFCwiczenia::showAnswer(const exercise::AnswerRecord& record, int button)
{
    m_answered = true;
    const exercise::Round& r = *m_round;
    const DialTime asked = record.asked;
    const bool right = record.mistake == exercise::Mistake::None;
    showText(LOcena, record.clock24 ? exercise::dayFeedbackText(m_shownRuleTask, record.askedOfDay, record.answeredOfDay,
                                                               record.form, record.attempt)
                                    : exercise::feedbackText(record.task, record.level, asked, record.answered,
                                                             record.form, record.attempt));
    for (QPushButton* b : BPora)
        b->setEnabled(false);
    Tarcza->setInteractive(false);
    // The question is over, so the face may tell its time to assistive technology again, and it
    // turns to the right time even if the child set another.
    Tarcza->setRevealsTime(true);
    Tarcza->setTime(asked);
    // A wrong setting stays on the face, faded, under the right hands.
    const bool setting = m_shownRuleTask != Task::ReadClock;
    Tarcza->setChildTime(setting && !right ? std::optional<DialTime>(record.answered) : std::nullopt);
    LLegenda->setVisible(setting && !right);
    showText(LPodpowiedz, record.clock24 ? exercise::electronicText(record.askedOfDay)
                                         : lang::digitsText(asked.hour, asked.minute));
    if (m_shownRuleTask == Task::ReadClock && record.clock24) {
        const exercise::DayChoices& c = m_shownDayChoices;
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = BOdp[static_cast<std::size_t>(i)];
            const TimeOfDay a = c.answers[static_cast<std::size_t>(i)];
            // Compared as times of day and not on the dial, where 3:00 and 15:00 look alike and
            // both could be marked right.
            practice::markAnswer(b, exercise::dayWrittenTime(a, record.form), a == record.askedOfDay, i == button);
        }
    } else if (m_shownRuleTask == Task::ReadClock) {
        // The chosen answer marked, the right one ticked, the rest greyed.
        const exercise::Choices& c = m_shownChoices;
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = BOdp[static_cast<std::size_t>(i)];
            const DialTime a = c.answers[static_cast<std::size_t>(i)];
            practice::markAnswer(b, lang::exerciseWrittenTime(a.hour, a.minute, record.form), a == asked, i == button);
        }
    }
    BSprawdz->setEnabled(false);
    BDalej->show();
    showDots();
    showText(LWynik, exercise::scoreText(r.score(), r.maxScore()));
    if (right && voiceOn())
        say({embedded("EX_BRAWO")});
    LOcena->setFocus(Qt::OtherFocusReason);
}

// Handles a picked answer, with index from 0 to 3. The value is taken from the choices kept by
// showTask, so it is the one written on the button.
void TFCwiczenia::BOdpClick(int index)
{
    if (!m_round || m_answered || m_round->ruleTask() != Task::ReadClock)
        return;
    QPushButton* b = BOdp[static_cast<std::size_t>(index)];
    // A disabled answer counts for nothing, however this handler is reached.
    if (!b->isEnabled())
        return;
    if (m_round->clock24())
        takeOutcome(m_round->answerOfDay(m_shownDayChoices.answers[static_cast<std::size_t>(index)]), index);
    else
        takeAnswer(m_shownChoices.answers[static_cast<std::size_t>(index)], index);
}

// Hands in the time set on the face. In a 24-hour round it goes together with the chosen day
// button, except for the electronic clock, which shows no day buttons and is answered by the dial
// alone.
void TFCwiczenia::BSprawdzClick()
{
    if (!m_round || m_answered || m_round->ruleTask() == Task::ReadClock)
        return;
    if (m_round->clock24() && m_round->task() != Task::ElectronicClock) {
        // The dial alone is half the answer: the child is asked for the
        // time of day before anything is counted.
        if (m_chosenPora < 0) {
            // Leaves before the round is told, so no try is used up and the clock for this try
            // keeps running.
            showText(LOcena, t(lang::Text::DayPickButton));
            return;
        }
        takeOutcome(m_round->answerSet(Tarcza->time(), exercise::allDayButtons.at(std::size_t(m_chosenPora))), -1);
        return;
    }
    takeAnswer(Tarcza->time(), -1);
}

// Just remembers the choice, which can be changed until Sprawdź. A click on the button already
// chosen would untick it, since the buttons are checkable; the loop ticks it again and clears the
// others.
void TFCwiczenia::BPoraClick(int index)
{
    if (!m_round || m_answered || !m_round->clock24() || m_round->ruleTask() == Task::ReadClock)
        return;
    m_chosenPora = index;
    for (int i = 0; i < static_cast<int>(BPora.size()); ++i)
        BPora[static_cast<std::size_t>(i)]->setChecked(i == index);
}

void TFCwiczenia::BPosluchajClick()
{
    speakTask();
}

// Works once for each answer: showTask and showEnd both reset m_answered, so a repeated call
// cannot skip a question or record the stars twice.
void TFCwiczenia::BDalejClick()
{
    if (!m_round || !m_answered)
        return;
    if (m_round->finished())
        showEnd();
    else
        showTask();
}

// Records the stars and turns the window into the round's summary. The finished round is kept, so
// choosing the same task again from the menu brings this summary back instead of starting over.
void TFCwiczenia::showEnd()
{
    m_answered = false;
    const exercise::Round& r = *m_round;
    const int stars = exercise::starsForPoints(r.score());
    // Recorded before the level names and the problem line are refreshed below, so that both show
    // the new result.
    m_services.progress->record(r.task(), r.level(), stars);
    // The stars also go to the current child's store when there is one.
    if (ProgressKeeper* keeper = m_services.keeper; keeper && keeper->store())
        keeper->store()->recordStars(keeper->currentChild(), progress::exerciseKey(r.task()), r.level(), stars);
    refreshLevelNames();
    showProgressLine();

    practice::showRoundScore(LWynik, r.score(), r.maxScore(), stars);
    showText(LZadanie, t(lang::Text::RoundEnd));
    showText(LOcena, exercise::endOfRoundText(stars));
    showText(LPodpowiedz, {});
    LTabela->show();
    LLegenda->hide();
    Tarcza->setChildTime(std::nullopt);
    if (voiceOn())
        say({endOfRoundRecording(stars)});
    BDalej->hide();
    BSprawdz->hide();
    BPosluchaj->hide();
    for (QPushButton* b : BOdp)
        b->hide();
    for (QPushButton* b : BPora)
        b->hide();
    LPoraDnia->hide();
    LElektroniczny->hide();
    // Comes after BDalej is hidden, because the buttons for the next round lie in the same place.
    practice::offerNextRound(BJeszczeRaz, BNastepnyPoziom, r.level(), exercise::lastLevel, stars);
}

void TFCwiczenia::BJeszczeRazClick()
{
    StartRound();
}

void TFCwiczenia::BNastepnyPoziomClick()
{
    // The guard matters: a row past the end would leave the list with no selection, and level()
    // would read that as the first level.
    if (level() < exercise::lastLevel)
        CBPoziom->setCurrentIndex(CBPoziom->currentIndex() + 1);  // starts the round
}

// Keys that answer or move on are tried first; m_answered is passed along because the same key may
// mean something else once the answer is shown.
void TFCwiczenia::keyPressEvent(QKeyEvent* event)
{
    if (practice::takeKey(*this, event->key(), BDalej, BSprawdz, BOdp, m_answered))
        return;
    // Not the dialog's keys: Escape does not close the window mid-round.
    QWidget::keyPressEvent(event);
}

// An unfinished round earns no stars, though its answers were already sent out one by one. With
// the round gone openOn starts a new one, and a spoken question still waiting on its timer stays
// silent.
void TFCwiczenia::closeEvent(QCloseEvent* event)
{
    // Closing ends the round; the next opening starts a new one.
    m_round.reset();
    m_answered = false;
    QDialog::closeEvent(event);
}

// Builds the exercises menu and returns it. The actions keep plain pointers to the bar, the main
// window and the player, so these must live as long as the menu can be used.
QMenu* addExerciseMenu(QMenuBar* bar, QWidget* mainWindow, SoundPlayer* player)
{
    QMenu* menu = bar->addMenu(QStringLiteral("Ćwiczenia"));
    menu->setObjectName(QStringLiteral("MenuCwiczenia"));
    // The one exercise window, made at the first item chosen; the main
    // window owns it.
    auto window = std::make_shared<QPointer<TFCwiczenia>>();
    // Returns the exercise window, making it when there is none. The handlers share one QPointer,
    // which turns null if the window is deleted, so the next item chosen makes a new one instead
    // of using a dead pointer.
    auto exerciseWindow = [bar, mainWindow, player, window]() -> TFCwiczenia* {
        if (!*window) {
            ExerciseServices services;
            services.player = player;
            services.keeper = progressKeeper();
            *window = new TFCwiczenia(std::move(services), mainWindow);
            // Over the main window's client area, so the face stays where the child saw it.
            (*window)->move(mainWindow->geometry().topLeft() + QPoint(0, bar->height()));
        }
        return *window;
    };
    for (Task t : exercise::allTasks) {
        QAction* item = menu->addAction(exercise::taskName(t));
        QObject::connect(item, &QAction::triggered, mainWindow, [exerciseWindow, t] { exerciseWindow()->openOn(t); });
    }
    menu->addSeparator();
    // Adds the calculations item and returns the function that opens it at a level, used below
    // from the progress window.
    const auto openCalculations = addCalculationItem(menu, mainWindow, player);

    // For the adults: who practises, and how they are doing.
    menu->addSeparator();
    QAction* who = menu->addAction(QStringLiteral("Kto ćwiczy?…"));
    who->setObjectName(QStringLiteral("MenuKtoCwiczy"));
    // The modal dialogs run after the menu's action returns (queued), so that
    // assistive technology triggering the item gets its answer at once.
    QObject::connect(who, &QAction::triggered, mainWindow, [mainWindow] {
        // The keeper is looked up when the item is chosen and not when the menu is built; without
        // one the item does nothing.
        if (ProgressKeeper* keeper = progressKeeper())
            chooseChild(*keeper, mainWindow);
    }, Qt::QueuedConnection);
    QAction* progressItem = menu->addAction(QStringLiteral("Postępy…"));
    progressItem->setObjectName(QStringLiteral("MenuPostepy"));
    QObject::connect(progressItem, &QAction::triggered, mainWindow, [mainWindow, exerciseWindow, openCalculations] {
        ProgressKeeper* keeper = progressKeeper();
        if (!keeper)
            return;
        // Lets the progress window start an exercise from its stored key and a level. The key is
        // tried as a task of this window first, then as the calculations; an unknown key opens
        // nothing. The captures are copies, so it does not depend on this handler still running.
        const auto practise = [exerciseWindow, openCalculations](const QString& exercise, int level) {
            if (const auto task = progress::taskForKey(exercise))
                exerciseWindow()->openOn(*task, level);
            else if (exercise == progress::calculationsKey())
                openCalculations(level);
        };
        QString error;
        if (!openProgressWindow(*keeper, mainWindow, practise, &error)) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Postępy"), error, QMessageBox::Ok, mainWindow);
            runModal(box);
        }
    });
    QAction* pdf = menu->addAction(QStringLiteral("Zapisz raport PDF…"));
    pdf->setObjectName(QStringLiteral("MenuRaportPdf"));
    QObject::connect(pdf, &QAction::triggered, mainWindow, [mainWindow] {
        // The last argument chooses the format: false for the PDF here, true for the CSV below.
        if (ProgressKeeper* keeper = progressKeeper())
            saveReport(*keeper, mainWindow, false);
    }, Qt::QueuedConnection);
    QAction* csv = menu->addAction(QStringLiteral("Eksportuj CSV…"));
    csv->setObjectName(QStringLiteral("MenuEksportCsv"));
    QObject::connect(csv, &QAction::triggered, mainWindow, [mainWindow] {
        if (ProgressKeeper* keeper = progressKeeper())
            saveReport(*keeper, mainWindow, true);
    }, Qt::QueuedConnection);
    // A school's server, for a computer room.
    QAction* school = menu->addAction(QStringLiteral("Ustawienia szkoły…"));
    school->setObjectName(QStringLiteral("MenuUstawieniaSzkoly"));
    QObject::connect(school, &QAction::triggered, mainWindow, [mainWindow] {
        if (SchoolLink* link = schoolLink())
            editSchoolSettings(*link, mainWindow);
    }, Qt::QueuedConnection);
    addRecordVoiceItem(menu, mainWindow, player);
    return menu;
}

}  // namespace tikotak
