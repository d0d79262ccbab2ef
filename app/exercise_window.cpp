#include "app/exercise_window.h"

#include "app/clock_face.h"
#include "app/practice.h"
#include "app/progress_keeper.h"
#include "app/zoom.h"
#include "exercise/levels.h"
#include "lang/readings.h"
#include "progress/answer.h"
#include "render/day_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>

namespace tikotak {

using exercise::Form;
using exercise::Task;

namespace {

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
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintDayPicture(painter, QRect(0, 0, side, side), picture);
    return pixmap;
}

DayPicture buttonPicture(exercise::DayButton button)
{
    return dayPictureOf(exercise::dayButtonTime(button));
}

using practice::embedded;
using practice::makeReadable;
using practice::makeReadOnly;
using practice::showText;

}  // namespace

ExerciseWindow::ExerciseWindow(ExerciseServices services, QWidget* parent)
    : RoundWindow({QStringLiteral("Tikotak – ćwiczenia"), "FCwiczenia", clientSize, Settings::Window::Exercise,
                      exercise::firstLevel, exercise::lastLevel, exercise::levelName},
                     std::move(services), parent)
{
    makeSharedControls();
    buildControls();
    wireEvents();
    Tarcza->setZoom(finishSetUp());
}

void ExerciseWindow::buildControls()
{
    const auto name = practice::setNames;
    auto caption = [this](const QString& text, QRect geometry, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setGeometry(geometry);
        l->setBuddy(buddy);
        return l;
    };

    Tarcza = new ClockFace(ClockFace::Drawing::Own, this);
    Tarcza->setObjectName(QStringLiteral("Tarcza"));
    // Room for the minute figures, which stand outside the dial and may be
    // switched on at any time.
    Tarcza->setRoom(FacePart::MinuteFigures);
    Tarcza->setGeometry(ClockFace::layoutRect(FacePart::MinuteFigures));

    LPodpowiedz = new QLabel(this);
    name(LPodpowiedz, "LPodpowiedz", QStringLiteral("Podpowiedź"));
    LPodpowiedz->setGeometry(40, 8, 480, 64);
    practice::setPixelFont(LPodpowiedz, 52, true);
    LPodpowiedz->setAlignment(Qt::AlignCenter);
    QPalette hintPalette = LPodpowiedz->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    LPodpowiedz->setPalette(hintPalette);

    // The round's summary under the face.
    LKropki->setGeometry(40, 590, 480, 40);
    LKropki->setAlignment(Qt::AlignCenter);
    LWynik->setGeometry(40, 632, 480, 44);
    practice::setPixelFont(LWynik, 30);

    CBCwiczenie = new QComboBox(this);
    name(CBCwiczenie, "CBCwiczenie", QStringLiteral("Ćwiczenie"));
    for (Task t : exercise::allTasks)
        CBCwiczenie->addItem(exercise::taskName(t));
    caption(QStringLiteral("Ć&wiczenie:"), {panelLeft, 10, 80, 28}, CBCwiczenie);
    CBCwiczenie->setGeometry(panelLeft + 80, 10, panelWidth - 80, 28);

    m_levelCaption->setGeometry(panelLeft, 44, 80, 28);
    CBPoziom->setGeometry(panelLeft + 80, 44, panelWidth - 80, 28);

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
    // Every minute has its mark: level 5 asks for single minutes.
    Tarcza->setExtraParts(FacePart::MinuteMarks);

    CBMinuty = new QCheckBox(QStringLiteral("Minuty na tarczy"), this);
    name(CBMinuty, "CBMinuty", CBMinuty->text());
    CBMinuty->setGeometry(panelLeft, 136, panelWidth / 2, 24);
    CBGlos->setGeometry(panelLeft + panelWidth / 2, 136, panelWidth / 2, 24);

    // Below the answers, so the rows above keep their places; a damaged
    // remembered value is off.
    CB24 = new QCheckBox(QStringLiteral("24 godziny"), this);
    name(CB24, "CB24", CB24->text());
    CB24->setGeometry(panelLeft, 406, panelWidth, 24);
    CB24->setChecked(m_services.settings->exerciseClock24());

    LPoraDnia = new QLabel(this);
    name(LPoraDnia, "LPoraDnia", QStringLiteral("Pora dnia"));
    // In the free corner of the face's square, beside the dial.
    LPoraDnia->setGeometry(452, 84, 64, 64);
    LPoraDnia->setScaledContents(true);
    LPoraDnia->hide();

    // Two rows of three, in the order of the day.
    for (exercise::DayButton d : exercise::allDayButtons) {
        const int i = static_cast<int>(d);
        constexpr int perRow = static_cast<int>(exercise::allDayButtons.size()) / 2;
        auto* b = new QPushButton(this);
        b->setGeometry(panelLeft + i % perRow * (panelWidth / perRow), 314 + i / perRow * 44, panelWidth / perRow - 4,
                       40);
        b->setAutoDefault(false);
        b->setObjectName(QStringLiteral("BPora%1").arg(i + 1));
        b->setAccessibleName(exercise::dayButtonName(d));
        b->setToolTip(exercise::dayButtonName(d));
        b->setIcon(QIcon(dayPicturePixmap(buttonPicture(d), 96)));
        b->setIconSize({32, 32});
        b->setCheckable(true);
        b->hide();
        BPora[static_cast<std::size_t>(i)] = b;
    }

    LElektroniczny = new QLabel(this);
    name(LElektroniczny, "LElektroniczny", t(lang::Text::ElectronicLabel));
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

    LZadanie->setGeometry(panelLeft, 164, panelWidth, 56);

    // The longest answer ("dwadzieścia dziewięć po pierwszej") fits the button
    // with room to spare at every zoom step.
    const QFont answerFont = placeAnswers({panelLeft, 222, panelWidth, 40}, 46, 14);
    // An icon beside each word, for a child who does not read it yet.
    BSprawdz->setText(QStringLiteral("✓ Sprawdź"));
    BSprawdz->setGeometry(panelLeft, 222, panelWidth, 40);
    BSprawdz->setFont(answerFont);
    BPosluchaj = new QPushButton(QStringLiteral("▶ Posłuchaj jeszcze raz"), this);
    name(BPosluchaj, "BPosluchaj", QStringLiteral("Posłuchaj jeszcze raz"));
    BPosluchaj->setGeometry(panelLeft, 268, panelWidth, 40);
    BPosluchaj->setAutoDefault(false);

    LTabela = new QLabel(t(lang::Text::StarsTable), this);
    name(LTabela, "LTabela", QStringLiteral("Gwiazdki za punkty"));
    LTabela->setGeometry(panelLeft, 222, panelWidth, 90);
    LTabela->setWordWrap(true);
    LTabela->setFont(answerFont);
    LTabela->setAccessibleDescription(LTabela->text());
    LTabela->hide();

    LOcena->setGeometry(panelLeft, 432, panelWidth, 170);
    LOcena->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    practice::setPixelFont(LOcena, 20);

    BDalej->setText(QStringLiteral("→ Dalej"));
    BDalej->setGeometry(panelLeft, 606, panelWidth, 36);
    BJeszczeRaz->setGeometry(panelLeft, 606, panelWidth / 2 - 4, 36);
    BNastepnyPoziom->setGeometry(panelLeft + panelWidth / 2 + 4, 606, panelWidth / 2 - 4, 36);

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

    LPostepy->setGeometry(panelLeft, 648, panelWidth, 36);

    // Tab goes down the panel, then to the face and the round's summary.
    QList<QWidget*> order{CBCwiczenie, CBPoziom, CBZapis,  CBKolory,   CBMinuty,      CBGlos,
                          LZadanie,    BOdp[0],  BOdp[1],  BOdp[2],    BOdp[3],       BSprawdz,
                          BPosluchaj,  LElektroniczny};
    order.append(QList<QWidget*>(BPora.begin(), BPora.end()));
    order << CB24 << LOcena << BDalej << BJeszczeRaz << BNastepnyPoziom << Tarcza << LKropki << LWynik;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void ExerciseWindow::wireEvents()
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
        if (m_shownLevel != 0)
            m_services.settings->setMinuteFigures(m_shownLevel, on);
        Tarcza->setExtraParts(FacePart::MinuteMarks | (on ? FacePart::MinuteFigures : FacePart{}));
    });
    for (int i = 0; i < static_cast<int>(BPora.size()); ++i)
        connect(BPora[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { dayButtonClicked(i); });
    connect(CB24, &QCheckBox::toggled, this, [this](bool on) {
        m_services.settings->setExerciseClock24(on);
        if (isVisible())
            startNewRound(lang::Text::NewRoundTask);
    });
    connect(BPosluchaj, &QPushButton::clicked, this, [this] { listenClicked(); });
    // Every answer to the progress store, for the child practising.
    if (ProgressKeeper* keeper = m_services.keeper)
        connect(this, &ExerciseWindow::answered, keeper, &ProgressKeeper::keepRecord);
}

Task ExerciseWindow::task() const
{
    return exercise::allTasks.at(static_cast<std::size_t>(std::max(0, CBCwiczenie->currentIndex())));
}

bool ExerciseWindow::clock24() const
{
    return CB24->isChecked() && CB24->isEnabled();
}

void ExerciseWindow::apply24HourOption()
{
    CB24->setEnabled(level() >= firstClock24Level);
}

Form ExerciseWindow::form() const
{
    return exercise::allForms.at(static_cast<std::size_t>(std::max(0, CBZapis->currentIndex())));
}

void ExerciseWindow::applyMinuteFigures()
{
    // On at start on the level of single minutes, off below; each level
    // remembers the child's choice.
    m_shownLevel = 0;
    const int l = level();
    const bool on = m_services.settings->minuteFigures(l, l == exercise::lastLevel);
    CBMinuty->setChecked(on);
    Tarcza->setExtraParts(FacePart::MinuteMarks | (on ? FacePart::MinuteFigures : FacePart{}));
    m_shownLevel = l;
}

void ExerciseWindow::openOn(Task t)
{
    const bool sameRound = isVisible() && m_round && task() == t;
    {
        const QSignalBlocker blocker(CBCwiczenie);
        CBCwiczenie->setCurrentIndex(static_cast<int>(t));
    }
    if (!sameRound)
        startRound();
    show();
    raise();
    activateWindow();
}

void ExerciseWindow::openOn(Task t, int l)
{
    if (level() != l) {
        const QSignalBlocker blocker(CBPoziom);
        CBPoziom->setCurrentIndex(l - exercise::firstLevel);
        if (isVisible() && m_round && task() == t)
            startRound();
    }
    openOn(t);
}

QString ExerciseWindow::progressKey() const
{
    return progress::exerciseKey(task());
}

void ExerciseWindow::startRound()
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
        const QSignalBlocker blocker(CBZapis);
        CBZapis->setCurrentIndex(static_cast<int>(Form::Digital));
    }
    apply24HourOption();
    m_round = std::make_unique<exercise::Round>(task(), level(), form(), m_services.random, clock24());
    showTask();
}

void ExerciseWindow::startNewRound(lang::Text why)
{
    // Mid-round the child is told why the dots start again.
    const bool midRound = m_round && !m_round->finished() && (m_round->index() > 0 || m_round->attempt() > 1);
    startRound();
    if (midRound)
        showText(LOcena, t(why));
}

void ExerciseWindow::showTask()
{
    const exercise::Round& r = *m_round;
    const DialTime asked = r.asked();
    const bool reading = r.ruleTask() == Task::ReadClock;
    const bool electronic = r.task() == Task::ElectronicClock;
    m_shownRuleTask = r.ruleTask();

    showText(LPodpowiedz, {});
    LTabela->hide();
    LLegenda->hide();
    Tarcza->setChildTime(std::nullopt);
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
    m_chosenPora = -1;
    for (QPushButton* b : BPora) {
        b->setChecked(false);
        b->setEnabled(true);
        b->setVisible(day && !reading && !electronic);
    }

    Tarcza->setSnapMinutes(r.level() < exercise::lastLevel ? 5 : 1);
    // A face that is read must not tell its time before the answer.
    Tarcza->setRevealsTime(!reading);
    Tarcza->setTime(reading ? asked : r.start());
    Tarcza->setInteractive(!reading);

    // Kept while the task is open: the round moves on after its last try.
    m_shownChoices = r.choices();
    m_shownDayChoices = r.dayChoices();
    QStringList answers;
    for (std::size_t i = 0; reading && i < 4; ++i) {
        const DialTime a = r.choices().answers[i];
        answers << (day ? exercise::dayWrittenTime(r.dayChoices().answers[i], r.form())
                        : lang::exerciseWrittenTime(a.hour, a.minute, r.form()));
    }
    beginTask(answers);
    BSprawdz->setVisible(!reading);
    BPosluchaj->setVisible(sound);
    showRoundProgress();

    if (sound)
        // Once the task has been painted.
        QTimer::singleShot(50, this, [this] { speakTask(); });
}

void ExerciseWindow::speakTask()
{
    if (!m_round || m_round->finished() || taskOver() || !m_services.player)
        return;
    const DialTime asked = m_round->asked();
    QList<lang::Recording> recordings;
    // A child who cannot read hears what to do before the time.
    if (voiceOn())
        recordings << embedded("EX_USTAW");
    if (m_round->clock24()) {
        const TimeOfDay d = m_round->askedOfDay();
        recordings << lang::recordings24(d.hour, d.minute, lang::exerciseConvention(d.minute, m_round->form()));
    } else {
        recordings << lang::exerciseRecordings(asked.hour, asked.minute, m_round->form());
    }
    say(recordings);
}

void ExerciseWindow::takeAnswer(DialTime answered, int button)
{
    takeOutcome(m_round->answer(answered), button);
}

void ExerciseWindow::takeOutcome(exercise::Round::Outcome outcome, int button)
{
    outcome.record.seconds = takeSeconds();
    emit this->answered(outcome.record);
    if (outcome.taskOver)
        showAnswer(outcome.record, button);
    else
        showRetry(exercise::hintText(outcome.record.mistake), button);
}

void ExerciseWindow::showAnswer(const exercise::AnswerRecord& record, int button)
{
    const DialTime asked = record.asked;
    const bool right = record.mistake == exercise::Mistake::None;
    showText(LOcena, record.clock24 ? exercise::dayFeedbackText(m_shownRuleTask, record.askedOfDay, record.answeredOfDay,
                                                               record.form, record.attempt)
                                    : exercise::feedbackText(record.task, record.level, asked, record.answered,
                                                             record.form, record.attempt));
    for (QPushButton* b : BPora)
        b->setEnabled(false);
    Tarcza->setInteractive(false);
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
    showAnswered(right);
}

void ExerciseWindow::answerClicked(int index)
{
    if (!m_round || taskOver() || m_round->ruleTask() != Task::ReadClock)
        return;
    QPushButton* b = BOdp[static_cast<std::size_t>(index)];
    if (!b->isEnabled())
        return;
    if (m_round->clock24())
        takeOutcome(m_round->answerOfDay(m_shownDayChoices.answers[static_cast<std::size_t>(index)]), index);
    else
        takeAnswer(m_shownChoices.answers[static_cast<std::size_t>(index)], index);
}

void ExerciseWindow::checkClicked()
{
    if (!m_round || taskOver() || m_round->ruleTask() == Task::ReadClock)
        return;
    if (m_round->clock24() && m_round->task() != Task::ElectronicClock) {
        // The dial alone is half the answer: the child is asked for the
        // time of day before anything is counted.
        if (m_chosenPora < 0) {
            showText(LOcena, t(lang::Text::DayPickButton));
            return;
        }
        takeOutcome(m_round->answerSet(Tarcza->time(), exercise::allDayButtons.at(std::size_t(m_chosenPora))), -1);
        return;
    }
    takeAnswer(Tarcza->time(), -1);
}

void ExerciseWindow::dayButtonClicked(int index)
{
    if (!m_round || taskOver() || !m_round->clock24() || m_round->ruleTask() == Task::ReadClock)
        return;
    m_chosenPora = index;
    for (int i = 0; i < static_cast<int>(BPora.size()); ++i)
        BPora[static_cast<std::size_t>(i)]->setChecked(i == index);
}

void ExerciseWindow::listenClicked()
{
    speakTask();
}

void ExerciseWindow::hideTaskControls()
{
    showText(LPodpowiedz, {});
    LTabela->show();
    LLegenda->hide();
    Tarcza->setChildTime(std::nullopt);
    BPosluchaj->hide();
    for (QPushButton* b : BPora)
        b->hide();
    LPoraDnia->hide();
    LElektroniczny->hide();
}

}  // namespace tikotak
