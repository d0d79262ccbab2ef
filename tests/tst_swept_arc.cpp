// The swept-arc aid painted off screen: the rim is coloured between the start
// and the end minute and nowhere else, the full turns are counted beside the
// face, and the time line marks the full hours passed.
#include "render/swept_arc.h"

#include "render/face.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using tikotak::DialTime;
namespace sweep = tikotak::sweep;

namespace {

QImage blank()
{
    QImage image(600, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixel on the rim's middle at a minute (fractions allowed), 0 at 12, clockwise.
QColor rimPixel(const QImage& image, double minute)
{
    const double angle = minute * 6.0 * M_PI / 180.0;
    const QPoint c = tikotak::face::dialCentre;
    const int x = static_cast<int>(std::lround(c.x() + 240.0 * std::sin(angle)));
    const int y = static_cast<int>(std::lround(c.y() - 240.0 * std::cos(angle)));
    return image.pixelColor(x, y);
}

bool isArc(QColor c)
{
    return std::abs(c.red() - sweep::arc.red()) < 40 && std::abs(c.green() - sweep::arc.green()) < 40 &&
           std::abs(c.blue() - sweep::arc.blue()) < 40;
}

bool anyArcPixel(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isArc(image.pixelColor(x, y)))
                return true;
    return false;
}

}  // namespace

class SweptArcTest : public QObject {
    Q_OBJECT

private slots:
    // Every minute's middle on the rim: coloured exactly when the minute hand
    // swept it, also across 12 and past full turns.
    void arcBetweenStartAndEnd_data()
    {
        QTest::addColumn<int>("startMinute");
        QTest::addColumn<int>("minutes");
        QTest::newRow("within the hour") << 10 << 20;
        QTest::newRow("across 12: 7:40 to 8:10") << 40 << 30;
        QTest::newRow("one minute") << 59 << 1;
        QTest::newRow("an hour and a quarter: the quarter") << 40 << 75;
        QTest::newRow("five hours and 55") << 5 << 355;
    }

    void arcBetweenStartAndEnd()
    {
        QFETCH(int, startMinute);
        QFETCH(int, minutes);
        QImage image = blank();
        {
            QPainter p(&image);
            tikotak::paintSweptArc(p, DialTime{7, startMinute}, minutes);
        }
        const int rest = minutes % 60;
        for (int m = 0; m < 60; ++m) {
            const bool swept = (m - startMinute + 60) % 60 < rest;
            QVERIFY2(isArc(rimPixel(image, m + 0.5)) == swept,
                     qPrintable(QStringLiteral("minute %1 from %2 for %3").arg(m).arg(startMinute).arg(minutes)));
        }
        // Nothing off the rim, but for the label: the dial's inside is untouched.
        QVERIFY(!anyArcPixel(image, QRect(120, 160, 320, 320)));
        QVERIFY(tikotak::sweptArcExtent().contains(QRect(40, 80, 480, 480)));
    }

    // Full hours: no arc (the minute hand ends where it started) but the turns counted.
    void fullTurns_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("under an hour") << 59 << QString();
        QTest::newRow("an hour") << 60 << QStringLiteral("+1 h");
        QTest::newRow("an hour and a half") << 90 << QStringLiteral("+1 h");
        QTest::newRow("twelve hours") << 720 << QStringLiteral("+12 h");
        QTest::newRow("out of range") << 721 << QString();
    }

    void fullTurns()
    {
        QFETCH(int, minutes);
        QFETCH(QString, label);
        QCOMPARE(tikotak::fullTurnsText(minutes), label);
    }

    void fullHoursPaintOnlyTheLabel()
    {
        QImage image = blank();
        {
            QPainter p(&image);
            tikotak::paintSweptArc(p, DialTime{3, 0}, 120);
        }
        for (int m = 0; m < 60; ++m)
            QVERIFY2(!isArc(rimPixel(image, m + 0.5)), qPrintable(QString::number(m)));
        // The label is painted within the extent, outside the dial's disc.
        QVERIFY(anyArcPixel(image, tikotak::sweptArcExtent().intersected(image.rect())));
    }

    // Outside 1..720 nothing is painted, and the painter comes back as it was handed.
    void invalidPaintsNothingAndStateIsKept()
    {
        QImage image = blank();
        const QImage before = image;
        QPainter p(&image);
        p.setPen(QPen(Qt::green, 3));
        p.setBrush(Qt::yellow);
        p.translate(5, 7);
        tikotak::paintSweptArc(p, DialTime{7, 10}, 0);
        tikotak::paintSweptArc(p, DialTime{7, 10}, 721);
        QCOMPARE(p.pen(), QPen(Qt::green, 3));
        tikotak::paintSweptArc(p, DialTime{7, 10}, 95);
        tikotak::paintTimeLine(p, QRect(0, 580, 600, 50), 7 * 60 + 40, 95);
        QCOMPARE(p.pen(), QPen(Qt::green, 3));
        QCOMPARE(p.brush(), QBrush(Qt::yellow));
        QCOMPARE(p.transform(), QTransform::fromTranslate(5, 7));
        p.end();
        QVERIFY(image != before);
    }

    // The time line: the full hours passed are ticked in the arc's colour,
    // the hours at the ends are not.
    void timeLineMarksFullHoursPassed()
    {
        const QRect box(20, 580, 560, 50);
        const int start = 7 * 60 + 40;
        const int minutes = 150;  // 7:40 to 10:10: 8:00, 9:00 and 10:00 passed
        QImage image = blank();
        {
            QPainter p(&image);
            tikotak::paintTimeLine(p, box, start, minutes);
        }
        const int lineY = box.top() + box.height() / 3;
        const auto tickColoured = [&](int minuteOfDay) {
            const int x = tikotak::timeLineX(box, start, minutes, minuteOfDay);
            return isArc(image.pixelColor(x, lineY - 8));  // above the line, where only the tick is
        };
        QVERIFY(!tickColoured(7 * 60));
        QVERIFY(tickColoured(8 * 60));
        QVERIFY(tickColoured(9 * 60));
        QVERIFY(tickColoured(10 * 60));
        QVERIFY(!tickColoured(11 * 60));
        QCOMPARE(tikotak::timeLineX(box, start, minutes, 7 * 60), box.left());
        QCOMPARE(tikotak::timeLineX(box, start, minutes, 11 * 60), box.right());
    }
};

QTEST_MAIN(SweptArcTest)
#include "tst_swept_arc.moc"
