// The swept-arc aid painted off screen: the rim is coloured between the start
// and the end minute and nowhere else, the full turns are counted beside the
// face, and the time line marks the full hours passed.
#include "render/swept_arc.h"

#include "render/face.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(tikotak::LineHours)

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
        tikotak::paintTimeLine(p, QRect(0, 580, 600, 50), 7 * 60 + 40, 95, tikotak::LineHours::Dial);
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
            tikotak::paintTimeLine(p, box, start, minutes, tikotak::LineHours::Dial);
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
    }

    // The hours under the line are written as the question writes its times,
    // and the ones at the ends whole inside the box, however narrow or
    // wherever the span lies in the day.
    void timeLineLabels_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<tikotak::LineHours>("hours");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("a bare question past noon: the dial's hours")
            << 12 * 60 + 40 << 95 << tikotak::LineHours::Dial << 600 << QStringList{"12:00", "1:00", "2:00", "3:00"};
        QTest::newRow("a story: the day's hours")
            << 15 * 60 + 30 << 45 << tikotak::LineHours::Day << 600 << QStringList{"15:00", "16:00", "17:00"};
        QTest::newRow("across midnight on the dial")
            << 23 * 60 + 50 << 20 << tikotak::LineHours::Dial << 600 << QStringList{"11:00", "12:00", "1:00"};
        QTest::newRow("twelve hours in a narrow box: every hour ticked, some written")
            << 60 << 720 << tikotak::LineHours::Dial << 320
            << QStringList{"1:00", "2:00", "3:00",  "4:00",  "5:00",  "6:00", "7:00",
                           "8:00", "9:00", "10:00", "11:00", "12:00", "1:00"};
    }

    void timeLineLabels()
    {
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(tikotak::LineHours, hours);
        QFETCH(int, width);
        QFETCH(QStringList, labels);
        const QRect box(10, 500, width, 64);
        QStringList got;
        const QFontMetrics metrics(tikotak::timeLineFont());
        QRect previous;
        for (const tikotak::TimeLineLabel& l : tikotak::timeLineLabels(box, start, minutes, hours)) {
            got << l.text;
            QVERIFY2(box.contains(l.rect), qPrintable(l.text + QDebug::toString(l.rect)));
            QVERIFY(l.rect.width() >= metrics.horizontalAdvance(l.text));
            QVERIFY2(!l.rect.intersects(previous), qPrintable(l.text));
            previous = l.rect;
        }
        // Every hour in a wide box; in a narrow one some left out, but never
        // the ends.
        if (width >= 600) {
            QCOMPARE(got, labels);
        } else {
            QVERIFY(got.size() < labels.size());
            QCOMPARE(got.first(), labels.first());
            QCOMPARE(got.last(), labels.last());
        }
        // And what is painted stays in the box: no ink in the columns beside it.
        QImage image(box.right() + 20, box.bottom() + 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            tikotak::paintTimeLine(p, box, start, minutes, hours);
        }
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x : {box.left() - 1, box.right() + 1})
                QVERIFY2(image.pixelColor(x, y) == QColor(Qt::white),
                         qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }
};

QTEST_MAIN(SweptArcTest)
#include "tst_swept_arc.moc"
