// Every caption fits its control at every zoom step, in both windows: the
// controls' own captions and every answer "Która godzina?" can offer, in each
// written form; and the exercise face's minute figures reach the screen whole. Measured with the control's font against
// the rectangle its style gives the text.
#include "app/clock_face.h"
#include "app/modal.h"
#include "app/exercise_window.h"
#include "app/main_window.h"
#include "app/zoom.h"
#include "exercise/settings.h"
#include "lang/form.h"
#include "render/face.h"
#include "render/words.h"

#include "support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tikotak;

namespace {

// Where the style puts the text of button `b`.
QRect textRect(const QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b))
        element = QStyle::SE_RadioButtonContents;
    return b->style()->subElementRect(element, &option, b);
}

// What does not fit: a caption wider or taller than its text's place, or a
// control that reaches over the frame or title of the group it stands in.
QStringList misfits(QWidget* window, int percent)
{
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty())
            continue;
        const QFontMetrics m(b->font());
        const QRect place = textRect(b);
        const QSize need(m.horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))), m.height());
        if (need.width() > place.width() || need.height() > place.height())
            out << QStringLiteral("%1%: %2 „%3” needs %4x%5 in %6x%7")
                       .arg(percent)
                       .arg(b->objectName(), b->text())
                       .arg(need.width())
                       .arg(need.height())
                       .arg(place.width())
                       .arg(place.height());
        // What is painted - the tick and the caption, centred in the
        // control's height - stays off the group's frame and title.
        const auto* group = qobject_cast<const QGroupBox*>(b->parentWidget());
        if (group && !qobject_cast<const QPushButton*>(b)) {
            QStyleOptionButton option;
            option.initFrom(b);
            const QRect tick = b->style()->subElementRect(
                qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                &option, b);
            const QRect caption(place.left(), place.center().y() - need.height() / 2, need.width(), need.height());
            const QRect painted = (tick | caption).translated(b->pos());
            if (!group->contentsRect().contains(painted))
                out << QStringLiteral("%1%: %2 crosses the frame of „%3”: %4 in %5")
                           .arg(percent)
                           .arg(b->objectName(), group->title(), QDebug::toString(painted),
                                QDebug::toString(group->contentsRect()));
        }
    }
    return out;
}

}  // namespace

class TstCaptionsFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindow();
    void exerciseWindow_data();
    void exerciseWindow();
    void exerciseMinuteFigures();
    void mainWindowWords_data();
    void mainWindowWords();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

void TstCaptionsFit::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    setModalRunner([](QDialog&) {});
    // Every step must be reachable in a window.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(zoom::largestFittingStep(QSize(850, 690), QSize(0, 60), screen) == zoom::steps.back(),
             "run with a screen of at least 3840 x 3200");
}

void TstCaptionsFit::cleanupTestCase()
{
    setModalRunner({});
    QDir::setCurrent(m_previous);
}

void TstCaptionsFit::mainWindow()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Zoom* zoom = Zoom::of(&w);
    QStringList out;
    for (int percent : zoom::steps) {
        zoom->setPercent(percent);
        QCOMPARE(zoom->percent(), percent);
        out << misfits(&w, percent);
    }
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
}

void TstCaptionsFit::exerciseWindow_data()
{
    QTest::addColumn<lang::Form>("form");
    for (lang::Form f : lang::allForms)
        QTest::newRow(qPrintable(lang::formLabel(f))) << f;
}

// The answers are every time the levels ask, written in the form; the
// widest are the ones that matter, but all are tried, as fonts differ.
void TstCaptionsFit::exerciseWindow()
{
    QFETCH(lang::Form, form);
    ExerciseServices services;
    services.soundAvailable = [] { return false; };
    services.settings = std::make_shared<Settings>(m_dir.filePath(QStringLiteral("stars.ini")));
    ExerciseWindow w(std::move(services));
    w.openOn(exercise::Task::ReadClock);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Zoom* zoom = Zoom::of(&w);
    QStringList answers;
    for (int hour = 1; hour <= 12; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            answers << lang::writtenTime(hour, minute, form);
    QStringList out;
    for (int percent : zoom::steps) {
        zoom->setPercent(percent);
        QCOMPARE(zoom->percent(), percent);
        out << misfits(&w, percent);
        for (int i = 0; i < 4; ++i) {
            const QPushButton* b = test::control<QPushButton>(w, test::numbered("BOdp", i));
            const QFontMetrics m(b->font());
            const int room = textRect(b).width();
            for (const QString& a : std::as_const(answers))
                if (m.horizontalAdvance(a) > room) {
                    out << QStringLiteral("%1%: %2 „%3” needs %4 in %5")
                               .arg(percent)
                               .arg(b->objectName(), a)
                               .arg(m.horizontalAdvance(a))
                               .arg(room);
                    break;
                }
        }
    }
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
}

// The figures stand outside the dial, beyond the plain face's own rectangle:
// each must reach the screen whole, at every zoom step. Sampled in the
// window's picture, where a face too small leaves the window's background.
void TstCaptionsFit::exerciseMinuteFigures()
{
    ExerciseServices services;
    services.soundAvailable = [] { return false; };
    services.settings = std::make_shared<Settings>(m_dir.filePath(QStringLiteral("figures.ini")));
    auto w = std::make_unique<ExerciseWindow>(std::move(services));
    w->openOn(exercise::Task::SetClock);
    test::control<QCheckBox>(*w, "CBMinuty")->setChecked(true);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    Zoom* zoom = Zoom::of(w.get());
    QVERIFY(zoom);
    const QPoint origin = ClockFace::layoutRect(test::control<ClockFace>(*w, "Tarcza")->room()).topLeft();
    QStringList missing;
    for (int percent : zoom::steps) {
        zoom->setPercent(percent);
        QCOMPARE(zoom->percent(), percent);
        const QImage image = w->grab().toImage();
        const qreal scale = zoom->scale() * image.devicePixelRatio();
        auto grey = [&](QPointF layout) {
            const QPointF local = (layout - QPointF(origin)) * zoom->scale();
            const QPoint at = (QPointF(test::control<ClockFace>(*w, "Tarcza")->mapTo(w.get(), QPoint(0, 0))) *
                                   image.devicePixelRatio() +
                               local * image.devicePixelRatio())
                                  .toPoint();
            if (!image.rect().contains(at))
                return false;
            const QColor c = image.pixelColor(at);
            return c.lightness() < 200 && c.hslSaturation() < 40;
        };
        for (int m = 5; m < 60; m += 5) {
            // Both ends of the figure across its centre, where the digits'
            // strokes are: "5" is one digit, the rest two.
            const QPointF c = minutePoint(m, face::figureReach);
            const double half = (m < 10 ? 3.0 : 7.0);
            int inked = 0;
            for (double dx = -half - 2; dx <= half + 2; dx += 1.0 / scale)
                for (double dy = -6; dy <= 6; dy += 1.0 / scale)
                    if (grey(c + QPointF(dx, dy)))
                        ++inked;
            int left = 0, right = 0;
            for (double dy = -6; dy <= 6; dy += 1.0 / scale)
                for (double d = 0; d <= 3; d += 1.0 / scale) {
                    left += grey(c + QPointF(-half - 1 + d, dy));
                    right += grey(c + QPointF(half + 1 - d, dy));
                }
            if (inked == 0 || left == 0 || right == 0)
                missing
                    << QStringLiteral("%1%: figure %2 (left %3, right %4)").arg(percent).arg(m).arg(left).arg(right);
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TstCaptionsFit::mainWindowWords_data()
{
    QTest::addColumn<bool>("dayClock");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("wordsFirst");
    // The widest readings: "… po jedenastej przed południem" and "dwudziesta
    // trzecia pięćdziesiąt dziewięć", each put first.
    QTest::newRow("12 hours, 7:29") << false << 7 << 29 << true;
    QTest::newRow("12 hours, 11:58") << false << 11 << 58 << false;
    QTest::newRow("24 hours, 11:29 in words first") << true << 11 << 29 << true;
    QTest::newRow("24 hours, 11:29 in digits first") << true << 11 << 29 << false;
    QTest::newRow("24 hours, 23:59") << true << 23 << 59 << false;
    QTest::newRow("24 hours, 17:37") << true << 17 << 37 << true;
}

// "Słownie" beside the main window's face: at a size a child of the first
// grades reads, with the 24-hour clock too, and never past its box.
void TstCaptionsFit::mainWindowWords()
{
    QFETCH(bool, dayClock);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, wordsFirst);
    const auto first = wordsFirst ? lang::Convention::Colloquial : lang::Convention::Digital;
    const int points = wordsPoints(words::place, dayClock);
    QVERIFY2(points >= 10, qPrintable(QStringLiteral("%1 pt").arg(points)));

    const QRect box = words::place;
    QImage page(box.adjusted(-20, -20, 20, 20).size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.translate(20 - box.left(), 20 - box.top());
        paintWords(p, box, {hour, minute}, dayClock, first, Qt::white);
    }
    const QRect inside = box.translated(20 - box.left(), 20 - box.top());
    int ink = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            QVERIFY2(
                inside.contains(x, y),
                qPrintable(QStringLiteral("ink at %1, %2 outside %3").arg(x).arg(y).arg(QDebug::toString(inside))));
            ++ink;
        }
    QVERIFY(ink > 0);
}

QTEST_MAIN(TstCaptionsFit)
#include "tst_captions_fit.moc"
