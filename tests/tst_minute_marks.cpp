// The 60 minute marks wherever a face is painted with them: the face itself,
// the exercise window's face, a worksheet's face and the main window with and
// without "Kreski minutowe"; sampled at every mark and between the marks.
#include "window_support.h"
#include "app/clock_face.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "render/face.h"
#include "worksheet/sheet.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

using namespace tikotak;
using tikotak::test::onScreen;

namespace {

// Reads a layout pixel of some painted face.
using Sampler = std::function<QColor(QPointF layout)>;

// Where the samples are taken: on every mark just inside its outer end, which
// both the short and the long marks cover, and halfway between two marks.
constexpr double sampleReach = face::markOuter - 3;

// The darkest of the 3x3 layout pixels around `at`: an antialiased 2-pixel
// mark need not cover the one pixel it is centred on.
int darkest(const Sampler& sample, QPointF at)
{
    int dark = 255;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            dark = std::min(dark, sample(at + QPointF(dx, dy)).lightness());
    return dark;
}

// Every mark is there and nothing lies between them; or, for a face without
// marks, the dial is bare at all of those places.
void verifyMarks(const Sampler& sample, bool marks)
{
    for (int m = 0; m < 60; ++m) {
        const int dark = darkest(sample, minutePoint(m, sampleReach));
        if (marks)
            QVERIFY2(dark < 90, qPrintable(QStringLiteral("no mark at minute %1 (lightness %2)").arg(m).arg(dark)));
        else
            QVERIFY2(dark > 200, qPrintable(QStringLiteral("a mark at minute %1 on a plain dial").arg(m)));

        // Halfway to the next mark: the point of minute m turned by 3 degrees.
        const QPointF c(face::dialCentre);
        const QPointF p = minutePoint(m, sampleReach) - c;
        const double a = 3.0 * std::numbers::pi / 180.0;
        const QPointF between =
            c + QPointF(p.x() * std::cos(a) - p.y() * std::sin(a), p.x() * std::sin(a) + p.y() * std::cos(a));
        const int darkBetween = darkest(sample, between);
        QVERIFY2(darkBetween > 200, qPrintable(QStringLiteral("ink between minutes %1 and %2").arg(m).arg(m + 1)));
    }
}

// The long marks reach further in than the short ones.
void verifyFiveMinuteMarksLonger(const Sampler& sample)
{
    const double reach = face::markOuter - (face::minuteMarkLength + face::fiveMarkLength) / 2;
    for (int m = 0; m < 60; ++m) {
        const int dark = darkest(sample, minutePoint(m, reach));
        if (m % 5 == 0)
            QVERIFY2(dark < 90, qPrintable(QStringLiteral("short five-minute mark at %1").arg(m)));
        else
            QVERIFY2(dark > 200, qPrintable(QStringLiteral("long minute mark at %1").arg(m)));
    }
}

QImage paintedFace(FaceParts parts, DialTime time, qreal scale)
{
    QImage image(QSize(600, 640) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    paintFace(p, time, parts);
    return image;
}

Sampler imageSampler(const QImage& image, qreal scale, QPointF origin = {})
{
    return [image, scale, origin](QPointF layout) {
        return image.pixelColor(((layout - origin + QPointF(0.5, 0.5)) * scale).toPoint());
    };
}

}  // namespace

class TestMinuteMarks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void faceWithMarks_data();
    void faceWithMarks();
    void marksArePaintedOnlyWhenAsked();
    void minuteFiguresLieOutsideTheDial();
    void exerciseFace();
    void worksheetFace_data();
    void worksheetFace();
    void mainWindow();

private:
    QTemporaryDir m_dir;
};

void TestMinuteMarks::initTestCase()
{
    // The main window remembers "Kreski minutowe": never in the user's own settings.
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
}

void TestMinuteMarks::faceWithMarks_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<DialTime>("time");
    QTest::newRow("layout pixels") << qreal(1) << DialTime{12, 0};
    QTest::newRow("a zoomed window") << qreal(2) << DialTime{3, 16};
    QTest::newRow("hands pointing at marks") << qreal(1.5) << DialTime{9, 45};
}

void TestMinuteMarks::faceWithMarks()
{
    QFETCH(qreal, scale);
    QFETCH(DialTime, time);
    const FaceParts parts = FacePart::Dial | FacePart::Numbers | FacePart::Hands | FacePart::MinuteMarks;
    const Sampler sample = imageSampler(paintedFace(parts, time, scale), scale);
    verifyMarks(sample, true);
    verifyFiveMinuteMarksLonger(sample);
}

void TestMinuteMarks::marksArePaintedOnlyWhenAsked()
{
    // Without the part the dial is exactly today's: pixel for pixel.
    const FaceParts plain = FacePart::Dial | FacePart::Numbers | FacePart::Hands | FacePart::RimColours;
    const QImage before = paintedFace(plain, {7, 50}, 1);
    verifyMarks(imageSampler(before, 1), false);
    QImage styled(before.size(), QImage::Format_RGB32);
    styled.fill(Qt::white);
    QPainter p(&styled);
    paintFace(p, {7, 50}, plain, FaceStyle{});
    p.end();
    QCOMPARE(styled, before);
}

void TestMinuteMarks::minuteFiguresLieOutsideTheDial()
{
    const FaceParts parts = FacePart::Dial | FacePart::MinuteMarks | FacePart::MinuteFigures;
    QVERIFY(faceExtent(parts).contains(faceExtent()));
    QVERIFY(faceExtent(parts) != faceExtent());
    QCOMPARE(faceExtent(FacePart::Dial | FacePart::MinuteMarks), faceExtent());

    const QImage image = paintedFace(parts, {}, 1);
    const QRect extent = faceExtent(parts);
    int inside = 0;
    int outsideTheDial = 0;
    int beyondTheExtent = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The figures' grey: neither the white paper nor the cream dial,
            // and without colour.
            if (c.lightness() > 235 || c.hslSaturation() > 40)
                continue;
            const double r = std::hypot(x + 0.5 - face::dialCentre.x(), y + 0.5 - face::dialCentre.y());
            if (r <= 246)
                ++inside;
            else if (extent.contains(x, y))
                ++outsideTheDial;
            else
                ++beyondTheExtent;
        }
    QVERIFY(inside > 0);  // the marks
    QVERIFY(outsideTheDial > 0);
    QCOMPARE(beyondTheExtent, 0);

    // 5 at the place of one o'clock, just outside the outline.
    const QPointF five = minutePoint(5, face::figureReach);
    int grey = 0;
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy)
            if (image.pixelColor((five + QPointF(dx, dy)).toPoint()).lightness() < 200)
                ++grey;
    QVERIFY(grey > 0);
}

void TestMinuteMarks::exerciseFace()
{
    ClockFace own;
    own.setTime({3, 16});
    own.setExtraParts(FacePart::MinuteMarks);
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    const QImage image = own.grab().toImage();
    const Sampler sample = imageSampler(image, own.devicePixelRatio(), ClockFace::layoutRect().topLeft());
    verifyMarks(sample, true);
    verifyFiveMinuteMarksLonger(sample);

    own.setExtraParts({});
    verifyMarks(imageSampler(own.grab().toImage(), own.devicePixelRatio(), ClockFace::layoutRect().topLeft()), false);
}

void TestMinuteMarks::worksheetFace_data()
{
    QTest::addColumn<bool>("withHands");
    QTest::addColumn<bool>("mono");
    QTest::newRow("with hands") << true << false;
    QTest::newRow("without hands") << false << false;
    QTest::newRow("black and white") << true << true;
}

void TestMinuteMarks::worksheetFace()
{
    QFETCH(bool, withHands);
    QFETCH(bool, mono);
    // A face as big as on a sheet of four printed at 300 dpi.
    const QRectF box(20, 20, 900, 900);
    QImage image(940, 940, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    worksheet::paintSheetFace(p, box, {12, 0}, withHands, mono);
    p.end();
    const double s = box.width() / (2 * (240 + face::outlineWidth / 2.0));
    const Sampler sample = [&](QPointF layout) {
        return image.pixelColor(
            (box.center() + (layout + QPointF(0.5, 0.5) - QPointF(face::dialCentre)) * s).toPoint());
    };
    verifyMarks(sample, true);
    verifyFiveMinuteMarksLonger(sample);
}

void TestMinuteMarks::mainWindow()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Zasoby"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    setModalRunner([](QDialog&) {});
    auto restore = qScopeGuard([&] {
        setModalRunner({});
        QDir::setCurrent(previous);
    });
    auto window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    const Sampler sample = [&](QPointF layout) {
        const QPoint at = layout.toPoint();
        return onScreen(*window).pixel(at.x(), at.y());
    };

    QAction* action = window->findChild<QAction*>(QStringLiteral("MenuKreskiMinutowe"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Kreski minutowe"));
    QVERIFY(action->isCheckable());
    QVERIFY(!action->isChecked());  // the plain dial at start
    verifyMarks(sample, false);

    action->trigger();
    QVERIFY(action->isChecked());
    verifyMarks(sample, true);
    verifyFiveMinuteMarksLonger(sample);

    // Remembered: the next window opens with the marks.
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    action = window->findChild<QAction*>(QStringLiteral("MenuKreskiMinutowe"));
    QVERIFY(action->isChecked());
    verifyMarks(sample, true);

    action->trigger();
    verifyMarks(sample, false);
    window = std::make_unique<MainWindow>();
    QVERIFY(!window->findChild<QAction*>(QStringLiteral("MenuKreskiMinutowe"))->isChecked());
}

QTEST_MAIN(TestMinuteMarks)
#include "tst_minute_marks.moc"
