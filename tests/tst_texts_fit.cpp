// Every text of the practice windows, the clock calculations, the progress
// window and the report is shown whole: each fits its box, lies inside its
// window and the screen, and is not covered by another control; the report's
// texts lie inside their sheet, none cut with "…" and none over another.
// The windows are tried at every zoom step their screen allows and in full
// screen, on a small and on a large screen (the test runs on both), with the
// texts their tasks can show. Measured with the control's own font against
// the place its style gives the text.
#include "app/caption_lines.h"
#include "app/calculation_window.h"
#include "app/clock_face.h"
#include "app/exercise_window.h"
#include "app/modal.h"
#include "app/progress_module.h"
#include "app/progress_view.h"
#include "app/zoom.h"
#include "exercise/calculation.h"
#include "exercise/day.h"
#include "exercise/levels.h"
#include "exercise/settings.h"
#include "lang/durations.h"
#include "lang/form.h"
#include "progress/answer.h"
#include "render/swept_arc.h"
#include "report/report.h"
#include "support.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLibrary>
#include <QPaintDevice>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTextItem>

#include <memory>

using namespace tikotak;

namespace {

// A paint device that keeps every text drawn on it, where it was drawn.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF rect;  // in the device's pixels
    };

    explicit TextRecorder(QSize size) : m_size(size), m_engine(this) { }

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<Text>& texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 3000;
        case PdmHeightMM:
            return m_size.height() * 254 / 3000;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 300;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return 1 * QPaintDevice::devicePixelRatioFScale();
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), m_device(device) { }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            const QRectF local(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            m_device->m_texts.push_back({item.text(), painter()->combinedTransform().mapRect(local)});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* m_device;
    };

    QSize m_size;
    mutable Engine m_engine;
    QList<Text> m_texts;
};

// Where the style puts the text of button `b`, less its icon.
QRect buttonTextRect(const QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b))
        element = QStyle::SE_CheckBoxContents;
    QRect r = b->style()->subElementRect(element, &option, b);
    if (!b->icon().isNull() && !qobject_cast<const QCheckBox*>(b))
        r.setWidth(r.width() - b->iconSize().width() - 4);
    return r;
}

// The size `text` takes in `font`, line by line ('\n' breaks a line).
QSize linesSize(const QFont& font, const QString& text)
{
    const QFontMetrics m(font);
    int width = 0;
    const QStringList lines = QString(text).remove(QLatin1Char('&')).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        width = std::max(width, m.horizontalAdvance(line));
    return {width, m.height() + (static_cast<int>(lines.size()) - 1) * m.lineSpacing()};
}

// Whether `text` shown in `label` fits the label's contents; empty when it does.
QString labelMisfit(const QLabel* label, const QString& text)
{
    const QRect room = label->contentsRect();
    QSize need;
    if (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(label->font());
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    } else if (label->wordWrap()) {
        const QFontMetrics m(label->font());
        need = m.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | label->alignment(), text).size();
    } else {
        need = linesSize(label->font(), text);
    }
    if (need.width() <= room.width() && need.height() <= room.height())
        return {};
    return QStringLiteral("needs %1x%2 in %3x%4")
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

QString buttonMisfit(const QAbstractButton* b, const QString& text)
{
    const QRect room = buttonTextRect(b);
    const QSize need = linesSize(b->font(), text);
    if (need.width() <= room.width() && need.height() <= room.height())
        return {};
    return QStringLiteral("needs %1x%2 in %3x%4")
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

bool showsText(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() && l->pixmap().isNull();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

// Texts a control may show besides the one it shows now, by object name.
using Candidates = QHash<QString, QStringList>;

// The candidates with `answers` on the four answer buttons, as `button`
// breaks them in its font of the moment (kept per font and width).
Candidates withAnswers(const Candidates& candidates, const QStringList& answers, const QPushButton* button)
{
    static QHash<QString, QStringList> broken;
    const QString key =
        QStringLiteral("%1|%2|%3").arg(button->font().key()).arg(button->width()).arg(qHash(answers.join(u'\n')));
    auto it = broken.find(key);
    if (it == broken.end()) {
        QStringList shown;
        for (const QString& a : answers)
            shown << captionLines(button, a);
        it = broken.insert(key, shown);
    }
    Candidates now = candidates;
    for (int i = 1; i <= 4; ++i)
        now[QStringLiteral("BOdp%1").arg(i)] = *it;
    return now;
}

// What does not fit in `window` as it stands: a text wider or taller than
// its place (the control's own or any of its candidates), a control outside
// the window, a text under another control, the window outside the screen.
QStringList windowMisfits(QWidget* window, const QString& state, const Candidates& candidates, bool onScreen)
{
    QStringList out;
    const auto note = [&](const QString& what) { out << state + QStringLiteral(": ") + what; };
    // In full screen the window is the screen's, frame and all.
    const bool full = Zoom::of(window) && Zoom::of(window)->isFullScreen();
    const QRect frame = full ? window->geometry() : window->frameGeometry();
    const QRect screen = full ? window->screen()->geometry() : window->screen()->availableGeometry();
    if (onScreen && !screen.contains(frame))
        note(QStringLiteral("the window %1 is off the screen %2")
                 .arg(QDebug::toString(frame), QDebug::toString(screen)));
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->isWindow() || !w->isVisibleTo(window) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        // What stands in a scrolling area is reached by scrolling.
        bool scrolls = false;
        for (QWidget* up = w->parentWidget(); up && up != window && !scrolls; up = up->parentWidget())
            scrolls = qobject_cast<QAbstractScrollArea*>(up->parentWidget()) != nullptr;
        if (!scrolls && (showsText(w) || !candidates.value(w->objectName()).isEmpty()) &&
            !window->rect().contains(inWindow))
            note(QStringLiteral("%1 %2 reaches out of the window %3")
                     .arg(w->objectName(), QDebug::toString(inWindow), QDebug::toString(window->rect())));
        QStringList texts = candidates.value(w->objectName());
        // The same candidates in the same font and place were tried already
        // (the four answers, a state seen at the same zoom).
        if (!texts.isEmpty()) {
            const QString key =
                QStringLiteral("%1|%2|%3x%4|%5")
                    .arg(QString(w->objectName()).remove(QRegularExpression(QStringLiteral("\\d+$"))), w->font().key())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(qHash(texts.join(QLatin1Char('\n'))));
            static QSet<QString> tried;
            if (tried.contains(key))
                texts.clear();
            else
                tried.insert(key);
        }
        if (const auto* l = qobject_cast<const QLabel*>(w); l && showsText(l)) {
            texts.prepend(l->text());
            for (const QString& t : std::as_const(texts))
                if (const QString why = labelMisfit(l, t); !why.isEmpty()) {
                    note(QStringLiteral("%1 „%2” %3").arg(w->objectName(), t, why));
                    break;
                }
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && (showsText(b) || !texts.isEmpty())) {
            if (showsText(b))
                texts.prepend(b->text());
            for (const QString& t : std::as_const(texts))
                if (const QString why = buttonMisfit(b, t); !why.isEmpty()) {
                    note(QStringLiteral("%1 „%2” %3").arg(w->objectName(), t, why));
                    break;
                }
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(c);
            option.editable = c->isEditable();
            const QRect room =
                c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
            for (int i = 0; i < c->count(); ++i)
                if (QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)) > room.width()) {
                    note(QStringLiteral("%1 „%2” needs %3 in %4")
                             .arg(w->objectName(), c->itemText(i))
                             .arg(QFontMetrics(c->font()).horizontalAdvance(c->itemText(i)))
                             .arg(room.width()));
                    break;
                }
        }
        // A text under a control that stands over it: a later sibling.
        if (!showsText(w) || !w->parentWidget())
            continue;
        const QList<QObject*> siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* other = qobject_cast<QWidget*>(siblings[i]);
            if (!other || other->isWindow() || !other->isVisibleTo(window) || other->objectName().isEmpty())
                continue;
            if (other->geometry().intersects(w->geometry()))
                note(QStringLiteral("%1 %2 is under %3 %4")
                         .arg(w->objectName(), QDebug::toString(w->geometry()), other->objectName(),
                              QDebug::toString(other->geometry())));
        }
    }
    return out;
}

// The window at every zoom step its screen shows whole, and in full screen:
// what does not fit, by state.
QStringList everyZoom(QWidget* window, const QString& state, const std::function<Candidates()>& candidates)
{
    Zoom* zoom = Zoom::of(window);
    if (!zoom)
        return {state + QStringLiteral(": no zoom")};
    QStringList out;
    // As it opened: whole on the screen.
    out << windowMisfits(window, QStringLiteral("%1 at %2 %").arg(state).arg(zoom->percent()), candidates(), true);
    const int opened = zoom->percent();
    const QSize chrome = window->frameGeometry().size() - zoom::scaledSize(zoom->layoutSize(), zoom->scale());
    const int largest = std::max(
        opened, zoom::largestFittingStep(zoom->layoutSize(), chrome, window->screen()->availableGeometry().size()));
    for (int percent : zoom::steps) {
        if (percent > largest)
            break;  // larger than the screen shows
        zoom->setPercent(percent);
        out << windowMisfits(window, QStringLiteral("%1 at %2 %").arg(state).arg(percent), candidates(), false);
    }
    zoom->setPercent(opened);
    zoom->setFullScreen(true);
    out << windowMisfits(window, QStringLiteral("%1 in full screen").arg(state), candidates(), true);
    zoom->setFullScreen(false);
    return out;
}

QString where(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x(), 0, 'f', 0)
        .arg(r.y(), 0, 'f', 0)
        .arg(r.width(), 0, 'f', 0)
        .arg(r.height(), 0, 'f', 0);
}

// What is wrong with the texts of one sheet: outside it, cut, or over another.
QStringList sheetMisfits(const QList<TextRecorder::Text>& texts, const QRectF& sheet, int number)
{
    QStringList out;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto& t = texts[i];
        if (!sheet.contains(t.rect))
            out << QStringLiteral("sheet %1: „%2” at %3 outside the sheet").arg(number).arg(t.text, where(t.rect));
        if (t.text.contains(QChar(0x2026)))
            out << QStringLiteral("sheet %1: „%2” cut").arg(number).arg(t.text);
        for (qsizetype j = 0; j < i; ++j) {
            // A pixel of the antialiased edge may touch; more is one text over another.
            const QRectF both = t.rect.intersected(texts[j].rect).adjusted(1, 1, -1, -1);
            if (both.isValid() && !both.isEmpty())
                out << QStringLiteral("sheet %1: „%2” over „%3”").arg(number).arg(t.text, texts[j].text);
        }
    }
    return out;
}

}  // namespace

class TstTextsFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportChildPage_data();
    void reportChildPage();
    void reportOverview_data();
    void reportOverview();
    void exerciseWindow_data();
    void exerciseWindow();
    void calculationWindow_data();
    void calculationWindow();
    void progressWindow();

private:
    ExerciseServices services(const QString& name) const;

    QTemporaryDir m_dir;
};

void TstTextsFit::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    setModalRunner([](QDialog&) {});
}

ExerciseServices TstTextsFit::services(const QString& name) const
{
    ExerciseServices services;
    services.soundAvailable = [] { return false; };
    services.random = exercise::seededRandom(11);
    services.settings = std::make_shared<Settings>(m_dir.filePath(name + QStringLiteral(".ini")));
    return services;
}

void TstTextsFit::exerciseWindow_data()
{
    QTest::addColumn<exercise::Task>("task");
    QTest::addColumn<lang::Form>("form");
    QTest::addColumn<bool>("clock24");
    for (exercise::Task task : exercise::allTasks)
        for (lang::Form form : lang::allForms)
            for (bool day : {false, true}) {
                if (task == exercise::Task::ElectronicClock && !day)
                    continue;  // always of the whole day
                QTest::addRow("%s, %s%s", qPrintable(exercise::taskName(task)), qPrintable(lang::formLabel(form)),
                              day ? ", 24 godziny" : "")
                    << task << form << day;
            }
}

// The window on its task, then with the feedback after two wrong tries;
// every task text, answer and feedback the task's times can give is tried
// in the controls that show them.
void TstTextsFit::exerciseWindow()
{
    QFETCH(exercise::Task, task);
    QFETCH(lang::Form, form);
    QFETCH(bool, clock24);
    ExerciseWindow w(services(QStringLiteral("exercise")));
    test::control<QCheckBox>(w, "CB24")->setChecked(clock24);
    test::control<QComboBox>(w, "CBZapis")
        ->setCurrentIndex(
            static_cast<int>(std::find(lang::allForms.begin(), lang::allForms.end(), form) - lang::allForms.begin()));
    w.openOn(task, exercise::lastLevel);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The form the task takes it in ("Zegar elektroniczny" in digits, a
    // spoken task in words).
    form = w.round()->form();
    const bool day = w.round()->clock24();
    QCOMPARE(day, clock24 || task == exercise::Task::ElectronicClock);
    const QList<QPushButton*> answerButtons = test::row<QPushButton>(w, "BOdp");
    QCOMPARE(answerButtons.size(), 4);

    // Every time the round could ask, in the form.
    Candidates c;
    QStringList answers, feedback;
    const int times = day ? 24 * 60 : 12 * 60;
    for (int m = 0; m < times; ++m) {
        const TimeOfDay t = TimeOfDay::fromMinutes(day ? m : m + 60);
        const DialTime dial = t.dial();
        const DialTime off{dial.hour, (dial.minute + 25) % 60};
        const exercise::Task rule = exercise::ruleTask(task, 0);
        if (day) {
            c[QStringLiteral("LZadanie")] << exercise::dayTaskText(task, t, form, false);
            answers << exercise::dayWrittenTime(t, form);
            for (TimeOfDay answered : {t, exercise::otherHalfOfDay(t)})
                feedback << exercise::dayFeedbackText(rule, t, answered, form, 2);
        } else {
            c[QStringLiteral("LZadanie")] << exercise::taskText(task, dial, form, false);
            answers << lang::exerciseWrittenTime(dial.hour, dial.minute, form);
            for (DialTime answered :
                 {dial, off, DialTime{dial.minute / 5 == 0 ? 12 : dial.minute / 5, dial.hour * 5 % 60}})
                feedback << exercise::feedbackText(rule, exercise::lastLevel, dial, answered, form, 2);
        }
    }
    // Marked once answered: "✓" on the right one, "✗" on the one chosen.
    for (const QString& a : QStringList(answers))
        answers << QStringLiteral("✓ ") + a;
    c[QStringLiteral("LOcena")] = feedback;
    // The answers as the buttons break them, in the buttons' font of the moment.
    const auto candidates = [&] { return withAnswers(c, answers, answerButtons[0]); };

    QStringList out = everyZoom(&w, QStringLiteral("task"), candidates);
    // Answered wrong twice: the feedback and "Dalej".
    QPushButton* next = test::control<QPushButton>(w, "BDalej");
    for (int attempt = 0; attempt < 2 && !next->isVisible(); ++attempt) {
        if (answerButtons[0]->isVisible()) {
            const int right = w.round()->ruleTask() == exercise::Task::ReadClock && day ? w.round()->dayChoices().right
                                                                                        : w.round()->choices().right;
            w.answerClicked(right == 0 ? 1 : 0);
        } else {
            w.dayButtonClicked(0);
            w.checkClicked();
        }
    }
    out << everyZoom(&w, QStringLiteral("answered"), candidates);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
}

void TstTextsFit::calculationWindow_data()
{
    QTest::addColumn<int>("level");
    for (int level = exercise::firstCalculationLevel; level <= exercise::lastCalculationLevel; ++level)
        QTest::addRow("level %d", level) << level;
}

// The calculations at a level: the questions, durations and feedback of many
// rounds tried in their controls, and the time line's hours whole, written
// as the question writes its times.
void TstTextsFit::calculationWindow()
{
    QFETCH(int, level);
    CalculationWindow w(services(QStringLiteral("calculations")));
    w.openRound(level);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    test::control<QCheckBox>(w, "CBLuk")->setChecked(true);
    const QList<QPushButton*> answerButtons = test::row<QPushButton>(w, "BOdp");
    QCOMPARE(answerButtons.size(), 4);
    Candidates c;
    for (unsigned seed = 1; seed <= 30; ++seed)
        for (const exercise::CalculationTask& t : exercise::calculationRound(level, exercise::seededRandom(seed))) {
            c[QStringLiteral("LZadanie")] << exercise::questionText(t);
            for (exercise::CalcMistake k :
                 {exercise::CalcMistake::None, exercise::CalcMistake::HourMissed, exercise::CalcMistake::WrongWay,
                  exercise::CalcMistake::ToGoForGone, exercise::CalcMistake::Other})
                c[QStringLiteral("LOcena")] << exercise::feedbackText(t, k, true);
            const exercise::DurationChoices d = exercise::durationChoices(t, exercise::seededRandom(seed));
            for (const auto& a : d.answers)
                c[QStringLiteral("BOdp")] << QStringLiteral("✓ ") + lang::durationWords(a.minutes);
        }
    const auto candidates = [&] { return withAnswers(c, c[QStringLiteral("BOdp")], answerButtons[0]); };
    QStringList out = everyZoom(&w, QStringLiteral("task"), candidates);
    // Answered right: the feedback, and the time line of the task's own span.
    const exercise::CalculationTask t = w.round()->task();
    if (t.asked == exercise::Asked::Duration) {
        w.answerClicked(w.round()->choices().right);
    } else {
        test::control<ClockFace>(w, t.asked == exercise::Asked::Start ? "TPoczatek" : "TKoniec")
            ->setTime(t.askedTime());
        w.checkClicked();
    }
    out << everyZoom(&w, QStringLiteral("answered"), candidates);
    // The time line: its hours inside it, in the question's clock.
    QWidget* line = w.findChild<QWidget*>(QStringLiteral("OsCzasu"));
    QVERIFY(line && line->isVisible());
    const qreal scale = Zoom::scaleOf(&w);
    const QRect box(QPoint(0, 0), (QSizeF(line->size()) / scale).toSize());
    const auto labels = timeLineLabels(box, w.shownStartOfDay(), w.shownMinutes(),
                                       w.shownInDayHours() ? LineHours::Day : LineHours::Dial);
    QVERIFY(!labels.empty());
    for (const auto& l : labels) {
        if (!box.contains(l.rect))
            out << QStringLiteral("time line „%1” %2 outside %3")
                       .arg(l.text, QDebug::toString(l.rect), QDebug::toString(box));
        if (!w.shownInDayHours() && l.text.section(QLatin1Char(':'), 0, 0).toInt() > 12)
            out << QStringLiteral("time line „%1” under a question on the dial: %2")
                       .arg(l.text, test::control<QLabel>(w, "LZadanie")->text());
    }
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
}

// "Postępy" of a child who has practised much: 16 levels, 10 mistake kinds,
// a suggestion; its own texts and the charts' labels, none cut.
void TstTextsFit::progressWindow()
{
    QLibrary library(progressLibraryPath());
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    const auto make = reinterpret_cast<view::MakeWindow>(library.resolve(view::makeWindowSymbol));
    QVERIFY(make);
    view::WindowInput input;
    input.children = {{1, QStringLiteral("Ola")}, {2, QStringLiteral("Maria Magdalena Wiśniewska-Kowalska")}};
    input.current = 1;
    input.view = [](qint64 child) {
        view::ChildView v;
        v.name = child == 1 ? QStringLiteral("Ola") : QStringLiteral("Maria Magdalena Wiśniewska-Kowalska");
        const QStringList exercises{QStringLiteral("Która godzina?"), QStringLiteral("Ustaw zegar"),
                                    QStringLiteral("Posłuchaj i ustaw"), QStringLiteral("Obliczenia zegarowe")};
        for (int i = 0; i < 16; ++i)
            v.levels.push_back({exercises[i / 5 % exercises.size()], i % 5 + 1, 100 + i, QStringLiteral("83 %"), i % 4,
                                QStringLiteral("30.12.2026")});
        v.today = QDate(2027, 1, 3);
        v.firstDay = v.today.addDays(-27);
        for (int d = 0; d < 20; d += 2)
            v.days.push_back({v.today.addDays(-d), 0.5 + d / 50.0, 10});
        const QStringList keys = progress::mistakeKeys();
        for (int i = 0; i < 10; ++i)
            v.mistakes.push_back({progress::mistakeName(keys[i]), report::mistakeExplanation(keys[i]), 40 - i});
        v.next = report::suggestionText({QStringLiteral("zegar_elektroniczny"), 4});
        return v;
    };
    std::unique_ptr<QDialog> w(make(input, nullptr));
    QVERIFY(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QStringList out = windowMisfits(w.get(), QStringLiteral("Postępy"), {}, true);
    // The charts' own texts: Qt Charts writes "…" for what it cuts.
    for (QGraphicsView* chart : w->findChildren<QGraphicsView*>()) {
        if (!chart->scene())
            continue;
        for (QGraphicsItem* item : chart->scene()->items()) {
            QString text;
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
                text = t->toPlainText();
            else if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                text = t->text();
            if (item->isVisible() && (text.contains(QChar(0x2026)) || text.contains(QLatin1String("..."))))
                out << QStringLiteral("%1: „%2” cut").arg(chart->objectName(), text);
        }
    }
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
}

void TstTextsFit::reportChildPage_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QString>("name");
    QTest::newRow("a new child") << 0 << 0 << QStringLiteral("Ola");
    QTest::newRow("a few levels") << 4 << 3 << QStringLiteral("Kuba");
    QTest::newRow("16 levels and 10 mistake kinds") << 16 << 10 << QStringLiteral("Ola");
    QTest::newRow("every level and every kind, a long name") << 22 << static_cast<int>(progress::mistakeKeys().size())
                                                             << QStringLiteral("Maria Magdalena Wiśniewska-Kowalska");
}

// The page on A4 at the report's own resolution, sheet by sheet: every text
// inside its sheet and whole, and the page ending with "Co ćwiczyć dalej".
void TstTextsFit::reportChildPage()
{
    QFETCH(int, levels);
    QFETCH(int, kinds);
    QFETCH(QString, name);
    report::ChildPage page;
    page.child = {1, name, progress::animalKeys().value(0)};
    const QStringList exercises{QStringLiteral("ktora_godzina"), QStringLiteral("ustaw_zegar"),
                                QStringLiteral("posluchaj_i_ustaw"), QStringLiteral("zegar_elektroniczny"),
                                progress::calculationsKey()};
    const QDateTime last(QDate(2026, 12, 30), QTime(17, 5));
    for (int i = 0; i < levels; ++i)
        page.levels.push_back(
            {exercises[i / 5 % exercises.size()], i % 5 + 1, 120 + i, 100, 100.0 / (120 + i), i % 4, last});
    const QStringList keys = progress::mistakeKeys();
    for (int i = 0; i < kinds; ++i)
        page.mistakes[keys[i]] = 40 - i;
    const QDate today(2027, 1, 3);
    for (int d = 0; d < 20; d += 2)
        page.days.push_back({today.addDays(-d), 10, 0.5 + d / 50.0});
    if (levels > 0)
        page.next = progress::Suggestion{QStringLiteral("zegar_elektroniczny"), 4};

    // A4 at 300 dpi, as the report is written.
    const QSize a4(2480, 3508);
    const QRectF area(QPointF(0, 0), a4);
    TextRecorder recorder(a4);
    const int sheets = report::childPageSheets(page, area);
    QVERIFY(sheets >= 1);
    QStringList out;
    QStringList all;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        recorder.clear();
        {
            QPainter p(&recorder);
            report::paintChildPage(p, area, page, today, sheet);
        }
        QVERIFY2(!recorder.texts().isEmpty(), qPrintable(QStringLiteral("sheet %1 is empty").arg(sheet)));
        out << sheetMisfits(recorder.texts(), area, sheet + 1);
        for (const auto& t : recorder.texts())
            all << t.text;
    }
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
    // Every part is there: the table's rows and the last line.
    const QString joined = all.join(QLatin1Char(' '));
    QVERIFY2(joined.contains(QStringLiteral("Co ćwiczyć dalej")), qPrintable(joined));
    for (const auto& l : page.levels)
        QVERIFY(all.contains(QString::number(l.answers)));
    if (levels <= 4)
        QCOMPARE(sheets, 1);
}

void TstTextsFit::reportOverview_data()
{
    QTest::addColumn<int>("children");
    QTest::newRow("a small group") << 3;
    QTest::newRow("a class") << 28;
    QTest::newRow("two classes together") << 60;
}

// The class overview on its A4 sheet: every child's row whole, the longest
// names and mistake names too.
void TstTextsFit::reportOverview()
{
    QFETCH(int, children);
    const QStringList names{QStringLiteral("Ola"), QStringLiteral("Maria Magdalena Wiśniewska-Kowalska"),
                            QStringLiteral("Bartłomiej Grzegorz Szczepański")};
    const QStringList keys = progress::mistakeKeys();
    std::vector<progress::OverviewRow> rows;
    for (int i = 0; i < children; ++i)
        rows.push_back({{i + 1, names[i % names.size()] + QString::number(i), progress::animalKeys().value(0)},
                        1000 + i,
                        0.75,
                        keys[i % keys.size()],
                        QDateTime(QDate(2026, 12, 30), QTime(9, 0))});
    const QSize a4(2480, 3508);
    const QRectF area(QPointF(0, 0), a4);
    TextRecorder recorder(a4);
    {
        QPainter p(&recorder);
        report::paintOverview(p, area, rows, QDate(2027, 1, 3));
    }
    const QStringList out = sheetMisfits(recorder.texts(), area, 1);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
    QStringList all;
    for (const auto& t : recorder.texts())
        all << t.text;
    for (const auto& r : rows)
        QVERIFY2(all.contains(r.child.name), qPrintable(r.child.name));
}

QTEST_MAIN(TstTextsFit)
#include "tst_texts_fit.moc"
