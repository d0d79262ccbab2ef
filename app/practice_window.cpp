/*
 * Runs the common course of a practice window, while the subclass supplies the round and its
 * tasks. The subclass calls makeSharedControls() first, then finishSetUp(), which connects those
 * controls. A task goes from beginTask(), perhaps through showRetry(), to showAnswered(), which
 * sets m_answered; nextClicked() then asks roundState() whether showTask() or showEnd() follows.
 * Speech goes through say(), with m_afterSpeech holding the words that wait their turn. Stars are
 * kept for this run in m_runStars and also handed to the keeper when there is one.
 */
#include "app/practice_window.h"

#include "app/caption_lines.h"
#include "app/practice.h"
#include "app/progress_keeper.h"
#include "app/zoom.h"
#include "exercise/round.h"
#include "lang/spoken.h"
#include "lang/texts.h"
#include "progress/store.h"
#include "voice/announcement.h"
#include "voice/player.h"
#include "voice/speech_queue.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace tikotak {

using practice::showText;

// Fills in a missing generator and missing settings, so later code uses both unchecked. The player
// and the keeper may stay null and are tested where they are used.
PracticeWindow::PracticeWindow(const Kind& kind, ExerciseServices services, QWidget* parent)
    : QDialog(parent),
      m_services(std::move(services)),
      m_kind(kind)
{
    practice::showAsFrame(staticMetaObject);
    // bounded() leaves out the bound itself: a bound of 4 gives 0 to 3.
    if (!m_services.random)
        m_services.random = [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(bound)); };
    if (!m_services.settings)
        m_services.settings = std::make_shared<Settings>();
    setObjectName(QString::fromLatin1(kind.objectName));
    setWindowTitle(kind.title);
    setAccessibleName(windowTitle());
    resize(kind.clientSize);
    setMinimumSize(kind.clientSize);
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::makeSharedControls()
{
    const auto name = practice::setNames;
    auto button = [this, &name](const QString& text, const char* objectName, const QString& accessibleName) {
        auto* b = new QPushButton(text, this);
        // Buttons in a QDialog are auto-default from the start, and Return would press the focused
        // one by itself. Turned off, the key reaches keyPressEvent(), where takeKey() decides.
        b->setAutoDefault(false);
        name(b, objectName, accessibleName);
        return b;
    };

    m_level = new QComboBox(this);
    name(m_level, "CBPoziom", QStringLiteral("Poziom"));
    // Only empty rows, one for each level; refreshLevelNames() writes their texts and counts on
    // row 0 being the first level.
    for (int l = m_kind.firstLevel; l <= m_kind.lastLevel; ++l)
        m_level->addItem(QString());
    m_levelCaption = new QLabel(QStringLiteral("&Poziom:"), this);
    // The buddy makes the caption's shortcut, Alt+P, move the focus to the list.
    m_levelCaption->setBuddy(m_level);

    m_voice = new QCheckBox(QStringLiteral("z głosem"), this);
    name(m_voice, "CBGlos", m_voice->text());
    // Asked once: a device that cannot be opened now leaves the voice off.
    m_voice->setChecked(soundAvailable());

    m_taskText = new QLabel(this);
    name(m_taskText, "LZadanie", QStringLiteral("Zadanie"));
    m_taskText->setWordWrap(true);
    QFont taskFont = m_taskText->font();
    taskFont.setPixelSize(20);
    taskFont.setBold(true);
    m_taskText->setFont(taskFont);
    practice::makeReadable(m_taskText);

    for (int i = 0; i < 4; ++i) {
        m_answers[i] = new QPushButton(this);
        m_answers[i]->setAutoDefault(false);
        m_answers[i]->setObjectName(QStringLiteral("BOdp%1").arg(i + 1));
        m_answers[i]->setToolTip(QStringLiteral("Klawisz %1").arg(i + 1));
    }
    m_check = button(QStringLiteral("Sprawdź"), "BSprawdz", QStringLiteral("Sprawdź"));

    m_feedback = new QLabel(this);
    name(m_feedback, "LOcena", QStringLiteral("Ocena"));
    m_feedback->setWordWrap(true);
    practice::makeReadOnly(m_feedback);

    m_next = button(QStringLiteral("Dalej"), "BDalej", QStringLiteral("Dalej"));
    m_again = button(QStringLiteral("Jeszcze raz"), "BJeszczeRaz", QStringLiteral("Jeszcze raz"));
    m_nextLevel = button(QStringLiteral("Następny poziom"), "BNastepnyPoziom", QStringLiteral("Następny poziom"));

    m_dots = new QLabel(this);
    name(m_dots, "LKropki", QStringLiteral("Przebieg rundy"));
    m_dots->setTextFormat(Qt::RichText);
    practice::makeReadable(m_dots);

    m_score = new QLabel(this);
    name(m_score, "LWynik", QStringLiteral("Wynik"));
    m_score->setAlignment(Qt::AlignCenter);
    practice::makeReadable(m_score);

    m_progressLine = new QLabel(this);
    m_progressLine->setTextFormat(Qt::PlainText);  // a file name or a child's name, never markup
    name(m_progressLine, "LPostepy", QStringLiteral("Postępy"));
    m_progressLine->setWordWrap(true);
    m_progressLine->hide();

    m_readAloud = new QCheckBox(QStringLiteral("Czytaj mi"), this);
    name(m_readAloud, "CBCzytaj", QStringLiteral("Czytaj mi"));
    m_readAloud->setToolTip(QStringLiteral("Zadania, odpowiedzi i podpowiedzi czytane na głos"));
    m_repeat = button(QStringLiteral("🔊"), "BPowtorz", QStringLiteral("Powtórz zadanie"));
    m_repeat->setToolTip(QStringLiteral("Powtórz zadanie (klawisz R)"));
    m_repeat->hide();
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(QStringLiteral("🔈"), "", QStringLiteral("posłuchaj odpowiedzi %1").arg(i + 1));
        b->setObjectName(QStringLiteral("BPosluchajOdp%1").arg(i + 1));
        b->setToolTip(QStringLiteral("posłuchaj"));
        // Keeps these out of the Tab order, so the keyboard goes straight from answer to answer.
        b->setFocusPolicy(Qt::ClickFocus);
        b->hide();
        m_listenAnswer[static_cast<std::size_t>(i)] = b;
    }
}

Zoom* PracticeWindow::finishSetUp()
{
    refreshLevelNames();
    for (int i = 0; i < 4; ++i)
        connect(m_answers[i], &QPushButton::clicked, this, [this, i] { answerClicked(i); });
    connect(m_check, &QPushButton::clicked, this, [this] { checkClicked(); });
    connect(m_next, &QPushButton::clicked, this, [this] { nextClicked(); });
    connect(m_again, &QPushButton::clicked, this, [this] { againClicked(); });
    connect(m_nextLevel, &QPushButton::clicked, this, [this] { nextLevelClicked(); });
    for (int i = 0; i < 4; ++i) {
        // Lets eventFilter() see when the focus comes to an answer.
        m_answers[static_cast<std::size_t>(i)]->installEventFilter(this);
        // The accessible name holds the answer's plain words; the caption may have been broken
        // into lines to fit the button.
        connect(m_listenAnswer[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { readAloud({m_answers[static_cast<std::size_t>(i)]->accessibleName()}); });
    }
    connect(m_repeat, &QPushButton::clicked, this, [this] { sayTask(); });
    // The child's own choice is the window's next time.
    connect(m_readAloud, &QCheckBox::toggled, this, [this](bool on) {
        m_services.settings->setReadAloud(m_kind.settings, on);
        layoutAnswers();
        // The offered answers' captions broken anew for their new width.
        if (!taskOver())
            for (QPushButton* b : m_answers)
                if (b->isVisible() && b->isEnabled())
                    b->setText(captionLines(b, b->accessibleName()));
        if (on && roundState())
            sayTask();
    });
    chooseReadAloud();
    // Each window's zoom and full screen, kept apart from the main window's.
    Zoom* zoom = Zoom::install(this, this, m_kind.clientSize, m_kind.settings);
    if (ProgressKeeper* keeper = m_services.keeper) {
        // Another child: its name in the title and its stars in the list.
        connect(keeper, &ProgressKeeper::currentChildChanged, this, [this] {
            showChild();
            refreshLevelNames();
            chooseReadAloud();
        });
        connect(keeper, &ProgressKeeper::problemChanged, this, &PracticeWindow::showProgressLine);
        // The signals tell only of later changes, so the present child and problem are shown once
        // by hand.
        showChild();
        showProgressLine();
    }
    return zoom;
}

// The name of the child practising in the title, where the child and
// assistive technology find it; the unnamed child leaves the title as it was.
void PracticeWindow::showChild()
{
    setWindowTitle(practice::titleWithChild(m_kind.title, m_services.keeper));
    setAccessibleName(windowTitle());
}

// One line under the window when the stars or the answers cannot be kept.
void PracticeWindow::showProgressLine()
{
    const QString line = m_services.keeper ? m_services.keeper->problem() : QString();
    showText(m_progressLine, line);
    m_progressLine->setVisible(!line.isEmpty());
}

int PracticeWindow::level() const
{
    // currentIndex() is -1 while no row is chosen, and that counts as the first level. With a
    // first level of 1, row 2 is level 3.
    return m_kind.firstLevel + std::max(0, m_level->currentIndex());
}

// Takes the better of this run's stars and the store's, so a result the store could not keep still
// shows: 2 in this run and 1 in the store give 2. Without a keeper, child 0 stands for whoever
// practises.
int PracticeWindow::bestStars(int level) const
{
    ProgressKeeper* keeper = m_services.keeper;
    const qint64 child = keeper ? keeper->currentChild() : 0;
    const auto run = m_runStars.find({child, progressKey(), level});
    const int thisRun = run == m_runStars.end() ? 0 : run->second;
    return std::max(thisRun, keeper ? keeper->bestStars(progressKey(), level) : 0);
}

void PracticeWindow::keepStars(int level, int stars)
{
    ProgressKeeper* keeper = m_services.keeper;
    // A missing entry starts at 0, and the maximum keeps a weaker round from lowering it: 3 stars
    // followed by 1 stay 3. The keeper is handed this round's stars, not the best.
    int& best = m_runStars[{keeper ? keeper->currentChild() : 0, progressKey(), level}];
    best = std::max(best, stars);
    if (keeper)
        keeper->keepStars(progressKey(), level, stars);
}

void PracticeWindow::refreshLevelNames()
{
    for (int l = m_kind.firstLevel; l <= m_kind.lastLevel; ++l) {
        const int stars = bestStars(l);
        const int row = l - m_kind.firstLevel;
        const QString name = m_kind.levelName(l);
        m_level->setItemText(row, QStringLiteral("%1. %2  %3").arg(l).arg(name, exercise::starsText(stars)));
        // The screen reader gets the stars in words instead of the signs shown in the list.
        m_level->setItemData(row,
                             QStringLiteral("%1. %2, najlepiej: %3").arg(l).arg(name, exercise::starsSpoken(stars)),
                             Qt::AccessibleTextRole);
    }
}

bool PracticeWindow::soundAvailable() const
{
    // A function given from outside decides alone, even when there is no player.
    if (m_services.soundAvailable)
        return m_services.soundAvailable();
    return m_services.player != nullptr && m_services.player->available();
}

bool PracticeWindow::voiceOn() const
{
    // The box can be ticked without a player, for instance when a given soundAvailable says yes,
    // so both are checked.
    return m_voice->isChecked() && m_services.player;
}

void PracticeWindow::say(const QList<lang::Recording>& recordings)
{
    if (!m_services.player)
        return;
    if (!m_speech) {
        m_speech = std::make_unique<SpeechQueue>(*m_services.player);
        connect(m_speech.get(), &SpeechQueue::finished, this, [this] {
            // Empties the waiting list before playing it, so the same words are not said again
            // when they finish in their turn.
            const QList<lang::Recording> next = std::exchange(m_afterSpeech, {});
            if (!next.isEmpty())
                m_speech->play(soundRequests(next));
        });
    }
    // What waited belonged to the words now being cut short; left in the list, it would be said
    // after the new ones.
    m_afterSpeech.clear();
    m_speech->play(soundRequests(recordings));
}

bool PracticeWindow::readAloudOn() const
{
    return m_readAloud->isChecked() && m_services.player;
}

void PracticeWindow::readAloud(const QStringList& shown, bool after)
{
    QList<lang::Recording> recordings;
    for (const QString& sentence : shown) {
        if (sentence.isEmpty())
            continue;
        // A sentence no recording says is left out whole, never said in part.
        if (const auto said = lang::spokenRecordings(sentence))
            recordings << *said;
        else
            qWarning("Czytaj mi: no recordings say \"%s\"", qUtf8Printable(sentence));
    }
    // Going on to say() with nothing to say would still drop the words that wait.
    if (recordings.isEmpty())
        return;
    // Words may wait only while something is being said, since only the end of that speech
    // releases them. With the queue idle they are said at once.
    if (after && m_speech && m_speech->busy())
        m_afterSpeech << recordings;
    else
        say(recordings);
}

QStringList PracticeWindow::taskSentences() const
{
    return {m_taskText->text()};
}

void PracticeWindow::sayTask()
{
    if (m_services.player)
        readAloud(taskSentences());
}

void PracticeWindow::chooseReadAloud()
{
    // Either choice is enough: reading is off only when both the window's settings and the child's
    // profile, if there is a store, say so.
    bool on = m_services.settings->readAloud(m_kind.settings);
    if (ProgressKeeper* keeper = m_services.keeper)
        if (progress::Store* store = keeper->store())
            on = on || store->readAloud(keeper->currentChild());
    {
        // The profile's choice is not the window's own to remember.
        const QSignalBlocker quiet(m_readAloud);
        m_readAloud->setChecked(on);
    }
    // The blocked signal would have led here through the toggled handler, so the layout has to be
    // brought up to date by hand.
    layoutAnswers();
}

void PracticeWindow::layoutAnswers()
{
    const bool listen = m_readAloud->isChecked();
    constexpr int listenWidth = 26;  // the answer keeps room for its words on one line
    m_repeat->setVisible(listen);
    // In the layout's pixels, handed to the window's zoom, which places
    // them at its scale and on a board; only a place that changed.
    Zoom* zoom = Zoom::of(this);
    const auto place = [this, zoom](QWidget* w, const QRect& layout) {
        // A widget not placed before gets a null rectangle here, which differs from any real row,
        // so its first placing always goes through.
        QRect& placed = m_answerPlaces[w];
        if (placed == layout)
            return;
        placed = layout;
        if (zoom)
            zoom->setPlace(w, layout);
        else
            w->setGeometry(layout);
    };
    for (int i = 0; i < 4; ++i) {
        QPushButton* answer = m_answers[static_cast<std::size_t>(i)];
        QPushButton* button = m_listenAnswer[static_cast<std::size_t>(i)];
        // The row is empty until placeAnswers() has given the first place and the step; until then
        // nothing is moved.
        const QRect row = m_firstAnswer.translated(0, i * m_answerStep);
        if (row.isEmpty())
            continue;
        // With reading on, a row from x 20, 300 wide, gives the answer 300 - 28 = 272 pixels, so
        // it ends at 291. The listening button starts at 319 - 26 + 1 = 294 and ends with the row
        // at 319, which leaves a gap of 2 pixels.
        place(answer, listen ? row.adjusted(0, 0, -(listenWidth + 2), 0) : row);
        place(button, QRect(row.right() - listenWidth + 1, row.top(), listenWidth, row.height()));
        // Follows the answer's own visibility, so whoever shows or hides the answers has to call
        // this method again afterwards.
        button->setVisible(listen && answer->isVisible());
    }
}

void PracticeWindow::sayOnFocus(QWidget* button)
{
    // Both steps are needed: the filter delivers the focus event, and the list tells eventFilter()
    // that this button is one to say.
    button->installEventFilter(this);
    m_saidOnFocus << button;
}

bool PracticeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The answer the focus comes to is said, after the task being read.
    if (event->type() == QEvent::FocusIn && readAloudOn()) {
        QList<QWidget*> said(m_answers.begin(), m_answers.end());
        said << m_saidOnFocus;
        for (QWidget* b : said)
            if (watched == b && b->isVisible()) {
                // Only the latest button waits: moving quickly from the first answer to the third
                // while the task is being read says just the third after it.
                m_afterSpeech.clear();
                readAloud({b->accessibleName()}, true);
            }
    }
    return QDialog::eventFilter(watched, event);
}

QFont PracticeWindow::placeAnswers(QRect first, int step, int pixels)
{
    QFont font = m_taskText->font();
    font.setBold(false);
    font.setPixelSize(pixels);
    // Set before layoutAnswers(), which works out the rows from these two. A first top of 100 and
    // a step of 40 put the answers at 100, 140, 180 and 220.
    m_firstAnswer = first;
    m_answerStep = step;
    for (int i = 0; i < 4; ++i) {
        m_answers[static_cast<std::size_t>(i)]->setGeometry(first.translated(0, i * step));
        m_answers[static_cast<std::size_t>(i)]->setFont(font);
    }
    layoutAnswers();
    return font;
}

void PracticeWindow::beginTask(const QStringList& answers)
{
    m_answered = false;
    showText(m_feedback, {});
    m_next->hide();
    m_again->hide();
    m_nextLevel->hide();
    // The answers' widths first: their captions break to fit them.
    layoutAnswers();
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = m_answers[static_cast<std::size_t>(i)];
        // value() gives an empty string past the end of the list, so a short or empty list needs
        // no check of its own.
        const QString text = answers.value(i);
        b->setText(captionLines(b, text));
        b->setAccessibleName(text);
        // The same four buttons serve task after task, so the marks and the disabling left from
        // the last one are undone here.
        b->setStyleSheet(QString());
        b->setVisible(!answers.isEmpty());
        b->setEnabled(true);
    }
    m_check->setEnabled(true);
    // Needed a second time, now that the answers are shown or hidden: the listening buttons take
    // their visibility from them.
    layoutAnswers();
    m_taskClock.start();
    if (readAloudOn())
        // Once the window has written the whole task.
        QTimer::singleShot(0, this, [this] {
            // The child may have answered before this runs; reading the task then would cut the
            // feedback short.
            if (!taskOver())
                sayTask();
        });
}

// Needs the clock started by beginTask(). Reading it also restarts it, so a second try is timed
// from the first one: 3500 milliseconds come back as 3.5, and the next count begins at 0.
double PracticeWindow::takeSeconds()
{
    const double seconds = m_taskClock.elapsed() / 1000.0;
    m_taskClock.start();
    return seconds;
}

// Leaves m_answered false, so the task stays open and "Dalej" has no effect yet.
void PracticeWindow::showRetry(const QString& hint, int button)
{
    // Only the kind's hint: the child looks again and tries once more.
    showText(m_feedback, hint);
    // `button` counts from 0 to 3; a negative number means that no offered answer was pressed, and
    // nothing is marked.
    if (button >= 0) {
        QPushButton* b = m_answers[static_cast<std::size_t>(button)];
        practice::markAnswer(b, b->accessibleName(), false, true);
    }
    // One or the other, not both: each goes through say(), so the second would cut the first
    // short.
    if (readAloudOn())
        readAloud({hint});
    else if (voiceOn())
        say({practice::embedded("EX_JESZCZE")});
    m_feedback->setFocus(Qt::OtherFocusReason);
}

// The caller writes the feedback first, as its text is read aloud from the label here. Without
// reading aloud, a wrong answer is met with silence and only a right one gets its recording.
void PracticeWindow::showAnswered(bool right)
{
    // From here on nextClicked() goes forward and takeKey() is told that the feedback waits.
    m_answered = true;
    m_check->setEnabled(false);
    m_next->show();
    showRoundProgress();
    if (readAloudOn())
        readAloud({m_feedback->text()});
    else if (right && voiceOn())
        say({practice::embedded("EX_BRAWO")});
    m_feedback->setFocus(Qt::OtherFocusReason);
}

void PracticeWindow::showRoundProgress()
{
    const std::optional<RoundState> r = roundState();
    if (!r)
        return;
    practice::showDots(m_dots, r->points, r->index, r->total, r->score);
    showText(m_score, exercise::scoreText(r->score, r->maxScore));
}

void PracticeWindow::showEnd()
{
    const std::optional<RoundState> r = roundState();
    if (!r)
        return;
    // Nothing waits for "Dalej" any more, so another nextClicked() returns without ending the
    // round twice.
    m_answered = false;
    const int stars = exercise::starsForPoints(r->score);
    // The stars are kept first: the level list is then written from them, and a problem met in
    // keeping them can show in the line below.
    keepStars(r->level, stars);
    refreshLevelNames();
    showProgressLine();

    practice::showRoundScore(m_score, r->score, r->maxScore, stars);
    showText(m_taskText, lang::text(lang::Text::RoundEnd));
    showText(m_feedback, exercise::endOfRoundText(stars));
    hideTaskControls();
    // Read from the labels, so both must already hold the words of the round's end.
    if (readAloudOn())
        readAloud({m_taskText->text(), m_feedback->text()});
    else if (voiceOn())
        say({practice::endOfRoundRecording(stars)});
    m_next->hide();
    m_check->hide();
    for (QPushButton* b : m_answers)
        b->hide();
    // With the answers hidden, this hides their listening buttons too.
    layoutAnswers();
    practice::offerNextRound(m_again, m_nextLevel, r->level, m_kind.lastLevel, stars);
}

void PracticeWindow::nextClicked()
{
    const std::optional<RoundState> r = roundState();
    // A task still unanswered cannot be skipped, and without a round there is nowhere to go.
    if (!r || !m_answered)
        return;
    if (r->finished)
        showEnd();
    else
        showTask();
}

void PracticeWindow::againClicked()
{
    startRound();
}

void PracticeWindow::nextLevelClicked()
{
    // On the last level nothing happens. Otherwise only the list moves on, and the change of level
    // does the rest.
    if (level() < m_kind.lastLevel)
        m_level->setCurrentIndex(m_level->currentIndex() + 1);  // starts the round
}

void PracticeWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare R repeats the task; with Ctrl, Shift or Alt the key goes on to takeKey().
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::NoModifier && readAloudOn()) {
        sayTask();
        return;
    }
    if (practice::takeKey(*this, event->key(), m_next, m_check, m_answers, m_answered))
        return;
    // Not the dialog's keys: Escape does not close the window mid-round.
    QWidget::keyPressEvent(event);
}

void PracticeWindow::closeEvent(QCloseEvent* event)
{
    // Closing ends the round; the next opening starts a new one.
    dropRound();
    m_answered = false;
    QDialog::closeEvent(event);
}

// Leaves the other services unset: the window's constructor supplies the generator and the
// settings, and soundAvailable() then asks the player itself.
ExerciseServices programServices(SoundPlayer* player)
{
    ExerciseServices services;
    services.player = player;
    services.keeper = progressKeeper();
    return services;
}

}  // namespace tikotak
