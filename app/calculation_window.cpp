/*
 * Runs rounds of sums with clock times. A round deals the tasks; showTask() copies one into m_task
 * and sets up the faces, the digits and the answer controls from it. Answers from the buttons, the
 * typed fields or a face all pass through takeAnswer(), which reports them and then shows a retry
 * or the solution. The arc and the time line hold no state: they ask shownMinutes() and its
 * neighbours for the span while painting, so a change to the faces or the task has to be followed
 * by showAids(). A round must exist before showTask() runs.
 */
#include "app/calculation_window.h"

#include "app/clock_face.h"
#include "app/practice.h"
#include "app/progress_keeper.h"
#include "app/zoom.h"
#include "exercise/round.h"
#include "lang/durations.h"
#include "lang/texts.h"
#include "progress/answer.h"
#include "render/swept_arc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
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

constexpr int faceTop = 70;
// The middle column is centred in the 1000 pixels of the layout: 323 on the left, 354 for the
// column, 323 on the right.
constexpr int middleLeft = 323;
constexpr int middleWidth = 354;

// One number serves as both width and height of a face, and as the width of the caption above it.
int faceSide()
{
    return qRound(ClockFace::layoutRect().width() * CalculationWindow::faceScale);
}

// Minutes since twelve on the dial. Hour 12 counts as 0, so 12:30 gives 30 and 7:40 gives 460.
int dialMinutes(DialTime t)
{
    return (t.hour % 12) * 60 + t.minute;
}

// The time line under the faces, painted from the window's span.
class TimeLine : public QWidget {
public:
    explicit TimeLine(const CalculationWindow* window, QWidget* parent) : QWidget(parent), m_window(window) { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int minutes = m_window->shownMinutes();
        if (minutes < 1)
            return;
        QPainter p(this);
        // A window without a zoom is painted at its plain size.
        const qreal s = Zoom::of(this) ? Zoom::of(this)->scale() : 1.0;
        p.scale(s, s);
        // The size is divided by the scale because the painter multiplies by it again: at 1.5 a
        // widget 1470 pixels wide is still laid out as 980.
        paintTimeLine(p, QRect(QPoint(0, 0), (QSizeF(size()) / s).toSize()), m_window->shownStartOfDay(), minutes,
                      m_window->shownInDayHours() ? LineHours::Day : LineHours::Dial);
    }

private:
    // Not owned; the window is also this widget's parent and deletes it.
    const CalculationWindow* m_window;
};

}  // namespace

CalculationWindow::CalculationWindow(ExerciseServices services, QWidget* parent)
    : RoundWindow({QStringLiteral("Tikotak – obliczenia zegarowe"), "FObliczenia", clientSize,
                   Settings::Window::Calculation, exercise::firstCalculationLevel, exercise::lastCalculationLevel,
                   exercise::calculationLevelName},
                  std::move(services), parent)
{
    // The order matters: buildControls() places the shared controls made here, wireEvents()
    // connects both kinds, and the faces need the zoom that finishSetUp() returns.
    makeSharedControls();
    buildControls();
    wireEvents();
    Zoom* zoom = finishSetUp();
    // The faces scale their drawing and their mouse positions by this zoom themselves. Without it
    // they would keep drawing at the layout's size inside a larger window.
    m_startFace->setZoom(zoom);
    m_endFace->setZoom(zoom);
    // On a wide screen the story between the faces takes the width.
    zoom->setFullScreenBand({middleLeft, middleLeft + middleWidth});
}

void CalculationWindow::buildControls()
{
    using practice::setPixelFont;
    const auto name = practice::setNames;
    auto label = [this](QRect geometry, int pixels, bool bold) {
        auto* l = new QLabel(this);
        l->setGeometry(geometry);
        setPixelFont(l, pixels, bold);
        return l;
    };

    m_levelCaption->setGeometry(10, 10, 70, 28);
    m_level->setGeometry(80, 10, 380, 28);
    m_voice->setGeometry(480, 12, 120, 24);

    m_arc = new QCheckBox(QStringLiteral("Pokaż na tarczy"), this);
    name(m_arc, "CBLuk", m_arc->text());
    m_arc->setGeometry(620, 12, 200, 24);
    m_roman = new QCheckBox(QStringLiteral("Cyfry rzymskie"), this);
    name(m_roman, "CBCyfryRzymskie", m_roman->text());
    m_roman->setGeometry(830, 12, 160, 24);
    // Set before wireEvents() connects the box, so loading the setting does not write it back. The
    // faces made below read the box for their numerals.
    m_roman->setChecked(m_services.settings->romanNumerals(Settings::Window::Calculation));

    const int side = faceSide();
    m_startCaption = label({10, 40, side, 28}, 20, true);
    name(m_startCaption, "LPoczatek", QStringLiteral("Początek"));
    m_startCaption->setText(QStringLiteral("Początek"));
    m_startCaption->setAlignment(Qt::AlignCenter);
    m_endCaption = label({clientSize.width() - 10 - side, 40, side, 28}, 20, true);
    name(m_endCaption, "LKoniec", QStringLiteral("Koniec"));
    m_endCaption->setText(QStringLiteral("Koniec"));
    m_endCaption->setAlignment(Qt::AlignCenter);

    // The tuples hold the addresses of the two members, so one loop creates and configures both
    // faces alike. The end face keeps the same 10 pixels from the right edge as the start face
    // from the left.
    for (auto [face, objectName, x] : {std::tuple{&m_startFace, "TPoczatek", 10},
                                       std::tuple{&m_endFace, "TKoniec", clientSize.width() - 10 - side}}) {
        *face = new ClockFace(this);
        (*face)->setObjectName(QString::fromLatin1(objectName));
        (*face)->setFaceScale(faceScale);
        (*face)->setGeometry(x, faceTop, side, side);
        (*face)->setExtraParts(FacePart::MinuteMarks | (m_roman->isChecked() ? FacePart::RomanNumerals : FacePart{}));
        (*face)->setShowsRimColours(false);
        (*face)->setFaceStyle(FaceStyle{.teachingHands = true});
    }
    m_startFace->setAccessibleName(QStringLiteral("Tarcza zegara: początek"));
    m_endFace->setAccessibleName(QStringLiteral("Tarcza zegara: koniec"));

    // Above the question, between the faces' captions: "Czytaj mi" and the speaker.
    m_readAloud->setGeometry(middleLeft, 38, 200, 28);
    m_repeat->setGeometry(middleLeft + middleWidth - 48, 38, 48, 30);
    m_taskText->setGeometry(middleLeft, faceTop, middleWidth, 112);
    m_taskText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_digits = label({middleLeft, faceTop + 116, middleWidth, 40}, 28, true);
    name(m_digits, "LCyfry", QStringLiteral("Zadanie w cyfrach"));
    m_digits->setAlignment(Qt::AlignCenter);

    // The font that comes back is shared with the typed fields and the check button below.
    const QFont answerFont = placeAnswers({middleLeft, 232, middleWidth, 40}, 44, 18);

    // Typed as hours and minutes: nothing beyond 12 hours can be entered.
    m_hours = new QSpinBox(this);
    name(m_hours, "SEGodziny", QStringLiteral("Godziny"));
    m_hours->setRange(0, lang::longestDuration / 60);
    m_hours->setSuffix(QStringLiteral(" h"));
    m_hours->setGeometry(middleLeft, 412, 90, 36);
    m_hours->setFont(answerFont);
    m_minutes = new QSpinBox(this);
    name(m_minutes, "SEMinuty", QStringLiteral("Minuty"));
    // wireEvents() cuts this range to 0 while the hours stand at their maximum, which also drops
    // minutes already entered. Going from 12 h to 11 h restores the range, not the minutes.
    m_minutes->setRange(0, 59);
    m_minutes->setSuffix(QStringLiteral(" min"));
    m_minutes->setGeometry(middleLeft + 96, 412, 100, 36);
    m_minutes->setFont(answerFont);
    m_check->setGeometry(middleLeft + 202, 412, middleWidth - 202, 36);
    m_check->setFont(answerFont);

    m_timeLine = new TimeLine(this, this);
    name(m_timeLine, "OsCzasu", QStringLiteral("Oś czasu"));
    m_timeLine->setGeometry(10, 462, clientSize.width() - 20, 64);

    m_feedback->setGeometry(10, 532, clientSize.width() - 20, 84);
    setPixelFont(m_feedback, 18);
    m_feedback->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The round's summary along the bottom, its buttons on the right.
    m_dots->setGeometry(10, 622, 400, 44);
    setPixelFont(m_dots, 26);
    m_score->setGeometry(420, 622, 250, 44);
    setPixelFont(m_score, 28);
    m_next->setGeometry(690, 626, 300, 36);
    // This pair takes exactly the place of m_next, 146 + 8 + 146 = 300 pixels, so it would overlap
    // that button if both were visible.
    m_again->setGeometry(690, 626, 146, 36);
    m_nextLevel->setGeometry(844, 626, 146, 36);
    m_progressLine->setGeometry(10, 672, clientSize.width() - 20, 36);

    // The keyboard order is chained pair by pair, so every control listed must already exist here.
    // A new control belongs in this list at the place where Tab should reach it.
    const QList<QWidget*> order{m_level,    m_voice,      m_arc,        m_roman,      m_readAloud,  m_repeat,
                                m_taskText, m_answers[0], m_answers[1], m_answers[2], m_answers[3], m_startFace,
                                m_endFace,  m_hours,      m_minutes,    m_check,      m_feedback,   m_next,
                                m_again,    m_nextLevel,  m_dots,       m_score};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The arc on the end face: from the start's minute over the span the faces show.
    m_endFace->setOverlay([this](QPainter& p) {
        // Evaluated on each repaint of the end face, in layout pixels, so the arc follows the box
        // and the hands without being told.
        if (m_arc->isChecked() && shownMinutes() >= 1)
            paintSweptArc(p, m_startFace->time(), shownMinutes());
    });
}

void CalculationWindow::wireEvents()
{
    // Every answer to the progress store, for the child practising.
    if (ProgressKeeper* keeper = m_services.keeper)
        connect(this, &CalculationWindow::answered, keeper, &ProgressKeeper::keepCalculation);
    // A level chosen while the window is hidden starts nothing; openRound() starts the round when
    // the window is opened.
    connect(m_level, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            startRound();
    });
    connect(m_arc, &QCheckBox::toggled, this, [this] { showAids(); });
    // setExtraParts() replaces the whole set, so the minute marks have to be named again along
    // with the numerals.
    connect(m_roman, &QCheckBox::toggled, this, [this](bool on) {
        m_services.settings->setRomanNumerals(Settings::Window::Calculation, on);
        for (ClockFace* face : {m_startFace, m_endFace})
            face->setExtraParts(FacePart::MinuteMarks | (on ? FacePart::RomanNumerals : FacePart{}));
    });
    // A drag reports each move, then the snapped time on release, or the old time when cancelled,
    // and all three can change the span. Setting a time from code emits none of them, which is why
    // showTask() and showAnswer() call showAids() themselves.
    for (ClockFace* f : {m_startFace, m_endFace}) {
        connect(f, &ClockFace::timeDragged, this, [this] { showAids(); });
        connect(f, &ClockFace::timeSet, this, [this] { showAids(); });
        connect(f, &ClockFace::dragCancelled, this, [this] { showAids(); });
    }
    // 12 hours is the longest span: no minutes beyond it.
    connect(m_hours, &QSpinBox::valueChanged, this,
            [this](int hours) { m_minutes->setMaximum(hours * 60 >= lang::longestDuration ? 0 : 59); });
}

QString CalculationWindow::progressKey() const
{
    return progress::calculationsKey();
}

void CalculationWindow::openRound()
{
    // A visible window with a round keeps it. Otherwise the new task is in place before the window
    // appears.
    if (!isVisible() || !m_round)
        startRound();
    show();
    raise();
    activateWindow();
}

void CalculationWindow::openRound(int l)
{
    // A level out of range, or the one already chosen, falls through to the plain openRound().
    if (l >= exercise::firstCalculationLevel && l <= exercise::lastCalculationLevel && level() != l) {
        // Unblocked, the change of index would start a round in a visible window, and the check
        // below would start a second one.
        const QSignalBlocker blocker(m_level);
        m_level->setCurrentIndex(l - exercise::firstCalculationLevel);
        // In a hidden window, or one without a round, the call at the end does the starting, so
        // just one round begins.
        if (isVisible() && m_round)
            startRound();
    }
    openRound();
}

void CalculationWindow::startRound()
{
    refreshLevelNames();
    // Replaces the previous round, finished or not; showTask() reads the new one at once.
    m_round = std::make_unique<exercise::CalculationRound>(level(), m_services.random);
    showTask();
}

int CalculationWindow::shownMinutes() const
{
    if (!m_round && m_task.minutes < 1)
        return 0;
    // The faces' own span: the task's where neither is being set, else as
    // far as the hands are now (a full 12 hours when they coincide).
    if (m_task.asked == Asked::Duration || taskOver())
        return m_task.minutes;
    // Adding 720 keeps the difference from going negative when the span passes twelve: from 11:40
    // (700) to 12:10 (10) it is 10 - 700 + 720 = 30.
    const int span = (dialMinutes(m_endFace->time()) - dialMinutes(m_startFace->time()) + 720) % 720;
    return span;
}

int CalculationWindow::shownStartOfDay() const
{
    if (m_task.asked != Asked::Start || taskOver())
        return m_task.startOfDay;
    // With the start asked for, the end is the fixed point and the start is counted back from it,
    // since a dial cannot tell morning from afternoon. An end at 8:10 (490) with a span of 30
    // gives 460, which is 7:40; adding a day first covers a start before midnight.
    return (m_task.endOfDay() - shownMinutes() + exercise::minutesPerDay) % exercise::minutesPerDay;
}

bool CalculationWindow::shownInDayHours() const
{
    // A negative story number marks a task without one.
    return m_task.story >= 0;
}

void CalculationWindow::showAids()
{
    m_timeLine->setVisible(m_arc->isChecked());
    m_timeLine->update();
    // The arc is painted by this face's overlay, so showing or hiding it takes a repaint here; the
    // start face carries no aid.
    m_endFace->update();
}

void CalculationWindow::showTask()
{
    const exercise::CalculationRound& r = *m_round;
    // A copy, because the answer is still explained from it once the round has moved on.
    m_task = r.task();
    const bool duration = m_task.asked == Asked::Duration;
    // The step applies to the hands and to the arrows of the minutes field: five minutes below the
    // last level, single minutes on it.
    const int snap = r.level() < exercise::lastCalculationLevel ? 5 : 1;

    showText(m_taskText, exercise::questionText(m_task));
    // The question in digits: what is known, and a mark for what is asked.
    const QString start = exercise::timeText(m_task, m_task.startOfDay);
    const QString end = exercise::timeText(m_task, m_task.endOfDay());
    // Times stand in order around the arrow in each form. A duration task shows just its two
    // times; the others put the question mark where the missing time belongs.
    showText(m_digits,
             m_task.asked == Asked::Duration ? QStringLiteral("%1 → %2").arg(start, end)
                 : m_task.asked == Asked::End
                 ? QStringLiteral("%1 + %2 → ?").arg(start, lang::durationDigits(m_task.minutes))
                 : QStringLiteral("? + %1 → %2").arg(lang::durationDigits(m_task.minutes), end));

    // The face asked for starts at the other face's time, for the child to move on from.
    m_startFace->setSnapMinutes(snap);
    m_endFace->setSnapMinutes(snap);
    // Clears the faded hands that a wrong answer to the previous task may have left.
    m_startFace->setChildTime(std::nullopt);
    m_endFace->setChildTime(std::nullopt);
    m_startFace->setTime(m_task.asked == Asked::Start ? m_task.end() : m_task.start());
    m_endFace->setTime(m_task.asked == Asked::End ? m_task.start() : m_task.end());
    // At most one face can be turned, and none when a duration is asked for.
    m_startFace->setInteractive(m_task.asked == Asked::Start);
    m_endFace->setInteractive(m_task.asked == Asked::End);

    // Kept because a button reports just its index; answerClicked() and showAnswer() look up the
    // minutes here.
    m_shownChoices = r.choices();
    QStringList answers;
    for (const auto& choice : m_shownChoices.answers)
        if (duration)
            answers << lang::durationWords(choice.minutes);
    // The list stays empty for tasks answered by setting a face.
    beginTask(answers);
    m_hours->setVisible(duration);
    m_minutes->setVisible(duration);
    // showAnswer() disables both fields after a duration task.
    m_hours->setEnabled(true);
    m_minutes->setEnabled(true);
    // Taking the hours off their maximum also gives the minutes their full range back.
    m_hours->setValue(0);
    m_minutes->setValue(0);
    m_minutes->setSingleStep(snap);
    m_check->show();
    showRoundProgress();
    showAids();

    if (voiceOn())
        // Once the task has been painted.
        QTimer::singleShot(50, this, [this] { speakTask(); });
}

void CalculationWindow::speakTask()
{
    // Checked again because this runs from a delayed call: in the meantime the task may have been
    // answered or the voice switched off.
    if (!m_round || m_round->finished() || taskOver() || !voiceOn())
        return;
    // "Początek: siódma czterdzieści. Koniec: ósma dziesięć. Ile czasu minęło?"
    auto time = [](int minuteOfDay) {
        // Brings a time past midnight back into the day: 1450 is read as 10, hour 0 and minute 10.
        const int m = minuteOfDay % exercise::minutesPerDay;
        return lang::recordings(dialHour(m / 60), m % 60, lang::Convention::Digital);
    };
    QList<lang::Recording> r;
    // The known facts are spoken first and the question last. When the start is asked for, the
    // known end opens the sentence.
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

void CalculationWindow::takeAnswer(const exercise::CalculationRound::Outcome& given, int button)
{
    // Copied so that the time taken can be filled in before the record is reported and shown.
    exercise::CalculationRound::Outcome outcome = given;
    outcome.record.seconds = takeSeconds();
    emit answered(outcome.record);
    if (outcome.taskOver)
        showAnswer(outcome.record, button);
    else
        showRetry(exercise::feedbackText(m_task, outcome.record.mistake, false), button);
}

// The button is the index of the one pressed, or -1 for an answer that was typed or set on a face.
void CalculationWindow::showAnswer(const exercise::CalculationAnswer& record, int button)
{
    const bool right = record.right();
    showText(m_feedback, exercise::feedbackText(m_task, record.mistake, !right));
    // Both faces at the task's times; a wrong time set stays faded under the right hands.
    const bool setting = m_task.asked != Asked::Duration;
    ClockFace* asked = m_task.asked == Asked::Start ? m_startFace : m_endFace;
    // Locking a face ends a drag still in progress and snaps its time, so it comes before the
    // right times are set; afterwards the snapping would act on the solution.
    m_startFace->setInteractive(false);
    m_endFace->setInteractive(false);
    m_startFace->setTime(m_task.start());
    m_endFace->setTime(m_task.end());
    // Given a value just for a wrong time set on a face; a right answer or a duration task clears
    // it.
    asked->setChildTime(setting && !right ? std::optional<DialTime>(record.answeredTime) : std::nullopt);
    if (m_task.asked == Asked::Duration) {
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = m_answers[static_cast<std::size_t>(i)];
            const int minutes = m_shownChoices.answers[static_cast<std::size_t>(i)].minutes;
            // The right button is found by its minutes. With -1 no button counts as pressed, so a
            // typed answer still gets the right one pointed out.
            practice::markAnswer(b, lang::durationWords(minutes), minutes == m_task.minutes, i == button);
        }
        m_hours->setEnabled(false);
        m_minutes->setEnabled(false);
    }
    showAids();
    showAnswered(right);
}

void CalculationWindow::answerClicked(int index)
{
    if (!m_round || taskOver() || m_task.asked != Asked::Duration)
        return;
    QPushButton* b = m_answers[static_cast<std::size_t>(index)];
    // The method is public and can be called without a click, so a disabled button is turned away
    // here too. The index has to be 0 to 3.
    if (!b->isEnabled())
        return;
    takeAnswer(m_round->answerDuration(m_shownChoices.answers[static_cast<std::size_t>(index)].minutes), index);
}

void CalculationWindow::checkClicked()
{
    if (!m_round || taskOver() || m_round->finished())
        return;
    // Typed fields are joined into minutes, so 1 h and 30 min are judged as 90. For the other
    // tasks the answer is whatever the movable face shows, even if it was not touched.
    if (m_task.asked == Asked::Duration)
        takeAnswer(m_round->answerDuration(m_hours->value() * 60 + m_minutes->value()), -1);
    else
        takeAnswer(m_round->answerTime((m_task.asked == Asked::Start ? m_startFace : m_endFace)->time()), -1);
}

void CalculationWindow::hideTaskControls()
{
    // showTask() brings all three back, by writing the digits anew and setting the visibility of
    // the two fields.
    showText(m_digits, {});
    m_hours->hide();
    m_minutes->hide();
}

}  // namespace tikotak
