#include "app/exercise_window.h"

#include "app/clock_face.h"
#include "app/practice.h"
#include "app/progress_keeper.h"
#include "app/zoom.h"
#include "exercise/levels.h"
#include "lang/readings.h"
#include "lang/spoken.h"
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
    Zoom* zoom = finishSetUp();
    m_face->setZoom(zoom);
    // On a wide screen the panel takes the width beside the face.
    zoom->setFullScreenBand({panelLeft, clientSize.width()});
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

    m_face = new ClockFace(this);
    m_face->setObjectName(QStringLiteral("Tarcza"));
    // Room for the minute figures, which stand outside the dial and may be
    // switched on at any time.
    m_face->setRoom(FacePart::MinuteFigures);
    m_face->setGeometry(ClockFace::layoutRect(FacePart::MinuteFigures));
    // Its room for the figures reaches under the panel and the round's dots:
    // below them, so that it covers none of their text.
    m_face->lower();
    m_face->setFaceStyle(FaceStyle{.teachingHands = true});
    m_face->setOverlay([this](QPainter& p) {
        if (m_marks.halfHourBefore)
            hint_marks::paintHalfHourBefore(p, *m_marks.halfHourBefore);
        if (m_marks.fives > 0)
            hint_marks::paintFiveCount(p, m_marks.fives);
        if (m_marks.outline)
            hint_marks::paintHandOutline(p, m_face->time(), *m_marks.outline, m_face->faceStyle());
    });
    m_fivesTimer = new QTimer(this);
    m_fivesTimer->setInterval(600);
    connect(m_fivesTimer, &QTimer::timeout, this, &ExerciseWindow::countNextFive);

    m_hint = new QLabel(this);
    name(m_hint, "LPodpowiedz", QStringLiteral("Podpowiedź"));
    // Centred over the face as before, leaving its corner to "Czytaj mi".
    m_hint->setGeometry(164, 8, 232, 64);
    practice::setPixelFont(m_hint, 52, true);
    m_hint->setAlignment(Qt::AlignCenter);
    QPalette hintPalette = m_hint->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_hint->setPalette(hintPalette);

    // The round's summary under the face.
    m_dots->setGeometry(40, 590, 480, 40);
    m_dots->setAlignment(Qt::AlignCenter);
    practice::setPixelFont(m_dots, 26);
    m_score->setGeometry(40, 632, 480, 44);
    practice::setPixelFont(m_score, 30);

    m_exercise = new QComboBox(this);
    name(m_exercise, "CBCwiczenie", QStringLiteral("Ćwiczenie"));
    for (Task t : exercise::allTasks)
        m_exercise->addItem(exercise::taskName(t));
    caption(QStringLiteral("Ć&wiczenie:"), {panelLeft, 10, 80, 28}, m_exercise);
    m_exercise->setGeometry(panelLeft + 80, 10, panelWidth - 80, 28);

    m_levelCaption->setGeometry(panelLeft, 44, 80, 28);
    m_level->setGeometry(panelLeft + 80, 44, panelWidth - 80, 28);

    m_form = new QComboBox(this);
    name(m_form, "CBZapis", QStringLiteral("Zapis godziny"));
    for (Form f : exercise::allForms)
        m_form->addItem(lang::formLabel(f));
    m_form->setCurrentIndex(static_cast<int>(Form::Colloquial));
    // A short caption: the list's longest form ("słownie – jak zegar
    // elektroniczny") is shown whole.
    caption(QStringLiteral("&Zapis:"), {panelLeft, 78, 40, 28}, m_form);
    m_form->setGeometry(panelLeft + 40, 78, panelWidth - 40, 28);

    m_rimColours = new QCheckBox(QStringLiteral("2 kolory na obrysie tarczy"), this);
    name(m_rimColours, "CBKolory", m_rimColours->text());
    m_rimColours->setGeometry(panelLeft, 112, panelWidth, 24);
    m_rimColours->setChecked(true);
    m_face->setShowsRimColours(true);
    // Every minute has its mark: level 5 asks for single minutes.
    m_face->setExtraParts(FacePart::MinuteMarks);

    m_minuteFigures = new QCheckBox(QStringLiteral("Minuty na tarczy"), this);
    name(m_minuteFigures, "CBMinuty", m_minuteFigures->text());
    m_minuteFigures->setGeometry(panelLeft, 136, panelWidth / 2, 24);
    m_voice->setGeometry(panelLeft + panelWidth / 2, 136, panelWidth / 2, 24);

    // Below the answers, so the rows above keep their places; a damaged
    // remembered value is off.
    m_clock24 = new QCheckBox(QStringLiteral("24 godziny"), this);
    name(m_clock24, "CB24", m_clock24->text());
    m_clock24->setGeometry(panelLeft, 446, panelWidth / 2, 24);
    // Above the face, where a child looks first: "Czytaj mi" and the speaker.
    m_readAloud->setGeometry(40, 10, 118, 26);
    m_repeat->setGeometry(40, 40, 48, 36);
    m_clock24->setChecked(m_services.settings->exerciseClock24());
    // Beside it; the tasks, answers and explanations are those of the Arabic dial.
    m_roman = new QCheckBox(QStringLiteral("Cyfry rzymskie"), this);
    name(m_roman, "CBCyfryRzymskie", m_roman->text());
    m_roman->setGeometry(panelLeft + panelWidth / 2, 446, panelWidth / 2, 24);
    m_roman->setChecked(m_services.settings->romanNumerals(Settings::Window::Exercise));
    m_face->setExtraParts(m_face->extraParts() | romanPart());

    m_dayPicture = new QLabel(this);
    name(m_dayPicture, "LPoraDnia", QStringLiteral("Pora dnia"));
    // In the free corner of the face's square, beside the dial.
    m_dayPicture->setGeometry(452, 84, 64, 64);
    m_dayPicture->setScaledContents(true);
    m_dayPicture->hide();

    // Two rows of three, in the order of the day.
    for (exercise::DayButton d : exercise::allDayButtons) {
        const int i = static_cast<int>(d);
        constexpr int perRow = static_cast<int>(exercise::allDayButtons.size()) / 2;
        auto* b = new QPushButton(this);
        b->setGeometry(panelLeft + i % perRow * (panelWidth / perRow), 356 + i / perRow * 44, panelWidth / perRow - 4,
                       40);
        b->setAutoDefault(false);
        b->setObjectName(QStringLiteral("BPora%1").arg(i + 1));
        b->setAccessibleName(exercise::dayButtonName(d));
        b->setToolTip(exercise::dayButtonName(d));
        b->setIcon(QIcon(dayPicturePixmap(buttonPicture(d), 96)));
        b->setIconSize({32, 32});
        b->setCheckable(true);
        b->hide();
        m_dayButtons[static_cast<std::size_t>(i)] = b;
    }

    m_display = new QLabel(this);
    name(m_display, "LElektroniczny", t(lang::Text::ElectronicLabel));
    m_display->setGeometry(panelLeft + 40, 312, panelWidth - 80, 72);
    m_display->setAlignment(Qt::AlignCenter);
    {
        QFont digits(QStringLiteral("DejaVu Sans Mono"));
        digits.setPixelSize(48);
        digits.setBold(true);
        m_display->setFont(digits);
    }
    m_display->setStyleSheet(QStringLiteral("background-color:#1e281e; color:#78ff78; border-radius:8px"));
    makeReadable(m_display);
    m_display->hide();

    // Five lines: a 24-hour task with its time of day ("…Wybierz też porę
    // dnia."), written out because no sound can be played.
    m_taskText->setGeometry(panelLeft, 164, panelWidth, 100);
    practice::setPixelFont(m_taskText, 16, true);

    // An answer too long for one line ("za kwadrans dwunasta przed
    // południem") takes two.
    const QFont answerFont = placeAnswers({panelLeft, 268, panelWidth, 42}, 44, 14);
    // An icon beside each word, for a child who does not read it yet.
    m_check->setText(QStringLiteral("✓ Sprawdź"));
    m_check->setGeometry(panelLeft, 268, panelWidth, 40);
    m_check->setFont(answerFont);
    m_listen = new QPushButton(QStringLiteral("▶ Posłuchaj jeszcze raz"), this);
    name(m_listen, "BPosluchaj", QStringLiteral("Posłuchaj jeszcze raz"));
    m_listen->setGeometry(panelLeft, 312, panelWidth, 40);
    m_listen->setAutoDefault(false);

    m_starsTable = new QLabel(t(lang::Text::StarsTable), this);
    name(m_starsTable, "LTabela", QStringLiteral("Gwiazdki za punkty"));
    m_starsTable->setGeometry(panelLeft, 268, panelWidth, 90);
    m_starsTable->setWordWrap(true);
    m_starsTable->setFont(answerFont);
    m_starsTable->setAccessibleDescription(m_starsTable->text());
    m_starsTable->hide();

    m_feedback->setGeometry(panelLeft, 474, panelWidth, 128);
    m_feedback->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    practice::setPixelFont(m_feedback, 20);

    m_next->setText(QStringLiteral("→ Dalej"));
    m_next->setGeometry(panelLeft, 606, panelWidth, 36);
    m_again->setGeometry(panelLeft, 606, panelWidth / 2 - 4, 36);
    m_nextLevel->setGeometry(panelLeft + panelWidth / 2 + 4, 606, panelWidth / 2 - 4, 36);

    // Under the face: which hands are the child's and which are right.
    m_legend = new QLabel(this);
    name(m_legend, "LLegenda", QStringLiteral("Legenda"));
    m_legend->setGeometry(40, 562, 480, 26);
    m_legend->setAlignment(Qt::AlignCenter);
    m_legend->setTextFormat(Qt::RichText);
    // In the label's own font, which the zoom scales with the window.
    practice::setPixelFont(m_legend, 18);
    m_legend->setText(QStringLiteral("<span style='color:rgba(0,128,0,80)'>▬</span> %1"
                                     "&nbsp;&nbsp;&nbsp;<span style='color:#008000'>▬</span> %2")
                          .arg(t(lang::Text::LegendYours), t(lang::Text::LegendRight)));
    m_legend->setAccessibleDescription(t(lang::Text::LegendYours) + QStringLiteral(": jasne wskazówki, ") +
                                       t(lang::Text::LegendRight) + QStringLiteral(": ciemne wskazówki"));
    m_legend->hide();

    m_progressLine->setGeometry(panelLeft, 648, panelWidth, 36);

    // Tab goes down the panel, then to the face and the round's summary.
    QList<QWidget*> order{m_readAloud,     m_repeat, m_exercise, m_level,      m_form,       m_rimColours,
                          m_minuteFigures, m_voice,  m_taskText, m_answers[0], m_answers[1], m_answers[2],
                          m_answers[3],    m_check,  m_listen,   m_display};
    order.append(QList<QWidget*>(m_dayButtons.begin(), m_dayButtons.end()));
    order << m_clock24 << m_roman << m_feedback << m_next << m_again << m_nextLevel << m_face << m_dots << m_score;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void ExerciseWindow::wireEvents()
{
    // A new choice is a new round, and the window says so.
    const std::pair<QComboBox*, lang::Text> choices[] = {{m_exercise, lang::Text::NewRoundTask},
                                                         {m_level, lang::Text::NewRoundLevel},
                                                         {m_form, lang::Text::NewRoundForm}};
    for (const auto& [combo, why] : choices)
        connect(combo, &QComboBox::currentIndexChanged, this, [this, why] {
            if (isVisible())
                startNewRound(why);
        });
    connect(m_rimColours, &QCheckBox::toggled, this, [this](bool on) { m_face->setShowsRimColours(on); });
    connect(m_minuteFigures, &QCheckBox::toggled, this, [this](bool on) {
        if (m_shownLevel != 0)
            m_services.settings->setMinuteFigures(m_shownLevel, on);
        m_face->setExtraParts(FacePart::MinuteMarks | (on ? FacePart::MinuteFigures : FacePart{}) | romanPart());
    });
    connect(m_roman, &QCheckBox::toggled, this, [this](bool on) {
        m_services.settings->setRomanNumerals(Settings::Window::Exercise, on);
        m_face->setExtraParts(on ? m_face->extraParts() | FacePart::RomanNumerals
                                 : m_face->extraParts() & ~FaceParts(FacePart::RomanNumerals));
    });
    for (int i = 0; i < static_cast<int>(m_dayButtons.size()); ++i) {
        connect(m_dayButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { dayButtonClicked(i); });
        sayOnFocus(m_dayButtons[static_cast<std::size_t>(i)]);
    }
    connect(m_clock24, &QCheckBox::toggled, this, [this](bool on) {
        m_services.settings->setExerciseClock24(on);
        if (isVisible())
            startNewRound(lang::Text::NewRoundTask);
    });
    connect(m_listen, &QPushButton::clicked, this, [this] { listenClicked(); });
    // Every answer to the progress store, for the child practising.
    if (ProgressKeeper* keeper = m_services.keeper)
        connect(this, &ExerciseWindow::answered, keeper, &ProgressKeeper::keepRecord);
}

Task ExerciseWindow::task() const
{
    return exercise::allTasks.at(static_cast<std::size_t>(std::max(0, m_exercise->currentIndex())));
}

FaceParts ExerciseWindow::romanPart() const
{
    return m_roman && m_roman->isChecked() ? FaceParts(FacePart::RomanNumerals) : FaceParts();
}

bool ExerciseWindow::clock24() const
{
    return m_clock24->isChecked() && m_clock24->isEnabled();
}

void ExerciseWindow::apply24HourOption()
{
    m_clock24->setEnabled(level() >= firstClock24Level);
}

Form ExerciseWindow::form() const
{
    return exercise::allForms.at(static_cast<std::size_t>(std::max(0, m_form->currentIndex())));
}

void ExerciseWindow::applyMinuteFigures()
{
    // On at start on the level of single minutes, off below; each level
    // remembers the child's choice.
    m_shownLevel = 0;
    const int l = level();
    const bool on = m_services.settings->minuteFigures(l, l == exercise::lastLevel);
    m_minuteFigures->setChecked(on);
    m_face->setExtraParts(FacePart::MinuteMarks | (on ? FacePart::MinuteFigures : FacePart{}) | romanPart());
    m_shownLevel = l;
}

void ExerciseWindow::openOn(Task t)
{
    const bool sameRound = isVisible() && m_round && task() == t;
    {
        const QSignalBlocker blocker(m_exercise);
        m_exercise->setCurrentIndex(static_cast<int>(t));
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
        const QSignalBlocker blocker(m_level);
        m_level->setCurrentIndex(l - exercise::firstLevel);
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
    auto* forms = qobject_cast<QStandardItemModel*>(m_form->model());
    const bool listening = task() == Task::ListenAndSet;
    if (forms)
        forms->item(static_cast<int>(Form::Digits))->setEnabled(!listening);
    if (listening && form() == Form::Digits) {
        const QSignalBlocker blocker(m_form);
        m_form->setCurrentIndex(static_cast<int>(Form::Digital));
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
        showText(m_feedback, t(why));
}

void ExerciseWindow::showTask()
{
    const exercise::Round& r = *m_round;
    const DialTime asked = r.asked();
    const bool reading = r.ruleTask() == Task::ReadClock;
    const bool electronic = r.task() == Task::ElectronicClock;
    m_shownRuleTask = r.ruleTask();

    showText(m_hint, {});
    m_starsTable->hide();
    m_legend->hide();
    m_face->setChildTime(std::nullopt);
    clearHintMarks();
    const bool sound = r.task() == Task::ListenAndSet && soundAvailable();
    const bool day = r.clock24();
    showText(m_taskText,
             day ? exercise::dayTaskText(r.task(), r.askedOfDay(), r.form(), sound || r.task() != Task::ListenAndSet)
                 : exercise::taskText(r.task(), asked, r.form(), sound || r.task() != Task::ListenAndSet));
    if (electronic)
        showText(m_taskText, t(reading ? lang::Text::ElectronicPickDisplay : lang::Text::ElectronicSetFace));
    if (electronic && !reading)
        showText(m_display, exercise::electronicText(r.askedOfDay()));
    m_display->setVisible(electronic && !reading);
    // A read face of the whole day shows its time of day; a set one asks
    // for it with the four picture buttons.
    if (day && reading) {
        const lang::DayTime dt = lang::dayTime(r.askedOfDay().hour, r.askedOfDay().minute);
        m_dayPicture->setPixmap(dayPicturePixmap(dayPictureOf(dt), 128));
        m_dayPicture->setAccessibleDescription(lang::dayTimeWords(dt));
    }
    m_dayPicture->setVisible(day && reading);
    m_chosenPora = -1;
    for (QPushButton* b : m_dayButtons) {
        b->setChecked(false);
        b->setEnabled(true);
        b->setVisible(day && !reading && !electronic);
    }

    m_face->setSnapMinutes(r.level() < exercise::lastLevel ? 5 : 1);
    // A face that is read must not tell its time before the answer.
    m_face->setRevealsTime(!reading);
    m_face->setTime(reading ? asked : r.start());
    m_face->setInteractive(!reading);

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
    m_check->setVisible(!reading);
    m_listen->setVisible(sound);
    showRoundProgress();

    if (sound && !readAloudOn())
        // Once the task has been painted ("Czytaj mi" says it itself).
        QTimer::singleShot(50, this, [this] { speakTask(); });
}

QStringList ExerciseWindow::taskSentences() const
{
    QStringList shown{m_taskText->text()};
    if (m_display->isVisible())
        shown << m_display->text();
    return shown;
}

void ExerciseWindow::sayTask()
{
    // A listening task says its time, which the screen does not show.
    if (m_round && !m_round->finished() && m_round->task() == Task::ListenAndSet && soundAvailable())
        speakTask();
    else
        PracticeWindow::sayTask();
}

void ExerciseWindow::showHintMarks(const exercise::AnswerRecord& record)
{
    using exercise::Mistake;
    const Mistake kind = record.mistake;
    const DialTime asked = record.asked;
    // "Wpół do trzeciej" asked: the half hour before three.
    if (kind == Mistake::HalfToAsHalfPast ||
        (asked.minute == 30 && lang::exerciseConvention(asked.minute, record.form) == lang::Convention::Colloquial))
        m_marks.halfHourBefore = nextHour(asked.hour);
    switch (kind) {
    case Mistake::SwappedHands:
    case Mistake::HourOff:
    case Mistake::HalfToAsHalfPast:
        m_marks.outline = hint_marks::Hand::Hour;
        break;
    case Mistake::MinuteAsNumber:
    case Mistake::ToGoAsGone:
    case Mistake::Close:
    case Mistake::QuarterToAsQuarterPast:
        m_marks.outline = hint_marks::Hand::Minute;
        break;
    default:
        break;
    }
    if (m_marks.outline) {
        const int shown = ++m_outlineShown;
        QTimer::singleShot(1000, this, [this, shown] {
            if (shown != m_outlineShown)
                return;
            m_marks.outline.reset();
            m_face->update();
        });
    }
    if (kind == Mistake::MinuteAsNumber) {
        m_marks.fives = 0;
        m_marks.fivesTo = hint_marks::fiveCountLength(m_face->time().minute);
        if (m_marks.fivesTo > 0)
            m_fivesTimer->start();
    }
    m_face->update();
}

void ExerciseWindow::countNextFive()
{
    if (m_marks.fives >= m_marks.fivesTo) {
        m_fivesTimer->stop();
        return;
    }
    ++m_marks.fives;
    m_face->update();
    // Said after the hint, one five after the other.
    if (readAloudOn())
        readAloud({QString::number(5 * m_marks.fives)}, true);
}

void ExerciseWindow::clearHintMarks()
{
    m_fivesTimer->stop();
    m_marks = {};
    ++m_outlineShown;
    m_face->update();
}

void ExerciseWindow::speakTask()
{
    if (!m_round || m_round->finished() || taskOver() || !m_services.player)
        return;
    const DialTime asked = m_round->asked();
    QList<lang::Recording> recordings;
    // A child who cannot read hears what to do before the time: with
    // "Czytaj mi" what the task says, else its short instruction.
    const auto shown = readAloudOn() ? lang::spokenRecordings(m_taskText->text()) : std::nullopt;
    if (shown)
        recordings << *shown;
    else if (voiceOn())
        recordings << embedded("EX_USTAW");
    if (m_round->clock24()) {
        const TimeOfDay d = m_round->askedOfDay();
        recordings << lang::recordings(d, true, lang::exerciseConvention(d.minute, m_round->form()));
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
    else {
        showRetry(exercise::hintText(outcome.record, m_shownRuleTask), button);
        showHintMarks(outcome.record);
    }
}

void ExerciseWindow::showAnswer(const exercise::AnswerRecord& record, int button)
{
    const DialTime asked = record.asked;
    const bool right = record.mistake == exercise::Mistake::None;
    // The retry's marks spoke of the child's hands; the right ones follow.
    m_fivesTimer->stop();
    m_marks.fives = 0;
    m_marks.outline.reset();
    showText(m_feedback, exercise::feedbackText(record, m_shownRuleTask));
    for (QPushButton* b : m_dayButtons)
        b->setEnabled(false);
    m_face->setInteractive(false);
    m_face->setRevealsTime(true);
    m_face->setTime(asked);
    // A wrong setting stays on the face, faded, under the right hands.
    const bool setting = m_shownRuleTask != Task::ReadClock;
    m_face->setChildTime(setting && !right ? std::optional<DialTime>(record.answered) : std::nullopt);
    m_legend->setVisible(setting && !right);
    if (!right)
        showHintMarks(record);
    showText(m_hint,
             record.clock24 ? exercise::electronicText(record.askedOfDay) : lang::digitsText(asked.hour, asked.minute));
    if (m_shownRuleTask == Task::ReadClock && record.clock24) {
        const exercise::DayChoices& c = m_shownDayChoices;
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = m_answers[static_cast<std::size_t>(i)];
            const TimeOfDay a = c.answers[static_cast<std::size_t>(i)];
            practice::markAnswer(b, exercise::dayWrittenTime(a, record.form), a == record.askedOfDay, i == button);
        }
    } else if (m_shownRuleTask == Task::ReadClock) {
        // The chosen answer marked, the right one ticked, the rest greyed.
        const exercise::Choices& c = m_shownChoices;
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = m_answers[static_cast<std::size_t>(i)];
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
    QPushButton* b = m_answers[static_cast<std::size_t>(index)];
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
            showText(m_feedback, t(lang::Text::DayPickButton));
            return;
        }
        takeOutcome(m_round->answerSet(m_face->time(), exercise::allDayButtons.at(std::size_t(m_chosenPora))), -1);
        return;
    }
    takeAnswer(m_face->time(), -1);
}

void ExerciseWindow::dayButtonClicked(int index)
{
    if (!m_round || taskOver() || !m_round->clock24() || m_round->ruleTask() == Task::ReadClock)
        return;
    m_chosenPora = index;
    for (int i = 0; i < static_cast<int>(m_dayButtons.size()); ++i)
        m_dayButtons[static_cast<std::size_t>(i)]->setChecked(i == index);
}

void ExerciseWindow::listenClicked()
{
    speakTask();
}

void ExerciseWindow::hideTaskControls()
{
    showText(m_hint, {});
    m_starsTable->show();
    m_legend->hide();
    m_face->setChildTime(std::nullopt);
    m_listen->hide();
    for (QPushButton* b : m_dayButtons)
        b->hide();
    m_dayPicture->hide();
    m_display->hide();
}

}  // namespace tikotak
