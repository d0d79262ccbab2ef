// The 24-hour clock in the main window: "Zegar 24-godzinny" remembered (a
// damaged value is off), the inner ring 13..24 and the time-of-day picture
// painted and sampled, the 24-hour hint, words, voice and face description at
// 19:50, "Losowo" over the whole day, and everything gone again when it is
// unticked.
#include "window_support.h"
#include "app/clock_face.h"
#include "app/day_clock.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "exercise/day.h"
#include "exercise/settings.h"
#include "render/aids.h"
#include "render/day_picture.h"
#include "render/face.h"
#include "render/words.h"
#include "support.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <set>

using namespace tikotak;
using tikotak::test::child;
using tikotak::test::onScreen;
using tikotak::test::OnScreen;
using tikotak::test::Paper;

Q_DECLARE_METATYPE(tikotak::DayPicture)

namespace {

using Sampler = std::function<QColor(QPoint layout)>;

// Whether any pixel within 12 layout pixels of `at` is in the ring's blue:
// clearly more blue than red or green.
bool blueInkNear(const Sampler& sample, QPointF at)
{
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            const QColor c = sample(at.toPoint() + QPoint(dx, dy));
            if (c.blue() > 120 && c.blue() - c.red() > 80 && c.blue() - c.green() > 50)
                return true;
        }
    return false;
}

QPointF ringPlace(int dialHour)
{
    return minutePoint(dialHour * 5 % 60, face::dayHourReach);
}

template <typename A, typename B> bool sameRegion(const A& a, const B& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

template <typename Picture> bool regionIs(const Picture& c, const QRect& r, const QColor& colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (c.pixel(x, y) != colour)
                return false;
    return true;
}

const QRect hintPlace(520, 50, 300, 95);

}  // namespace

class TestDayClock : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rememberedOption_data();
    void rememberedOption();
    void ringOfDayHours();
    void picture_data();
    void picture();
    void pictureButtonAndWordsAgree_data();
    void pictureButtonAndWordsAgree();
    void windowAtEvening();
    void untickedWipesWhatItAdded();
    void losowoDrawsTheWholeDay();

private:
    std::unique_ptr<MainWindow> openWindow(Services services = {});

    QTemporaryDir m_dir;
    QString m_previous;
    test::RecordingPlayer m_player;
};

void TestDayClock::initTestCase()
{
    // Never the user's own settings; a working folder with the real voice.
    QVERIFY(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("work/Zasoby")));
    for (const char* name : {"za-10.wav", "h_08.wav", "wieczorem.wav"})
        QVERIFY(QFile::copy(QStringLiteral(TIKOTAK_SOURCE_DIR "/Zasoby/") + QLatin1String(name),
                            m_dir.filePath(QStringLiteral("work/Zasoby/")) + QLatin1String(name)));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir.filePath(QStringLiteral("work")));
    setModalRunner([](QDialog&) {});
}

void TestDayClock::init()
{
    Settings().setMainClock24(false);
    m_player.calls.clear();
}

void TestDayClock::cleanup()
{
    Settings().setMainClock24(false);
}

std::unique_ptr<MainWindow> TestDayClock::openWindow(Services services)
{
    auto w = std::make_unique<MainWindow>(std::move(services));
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    QCoreApplication::processEvents();
    return w;
}

void TestDayClock::rememberedOption_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::newRow("ticked before") << QByteArray("[FOperacje]\nclock24=true\n") << true;
    QTest::newRow("ticked in an earlier version") << QByteArray("[FOperacje]\ndayClock=true\n") << true;
    QTest::newRow("unticked before") << QByteArray("[FOperacje]\nclock24=false\n") << false;
    QTest::newRow("unticked now, ticked earlier") << QByteArray("[FOperacje]\nclock24=false\ndayClock=true\n") << false;
    QTest::newRow("never set") << QByteArray() << false;
    QTest::newRow("damaged: a word") << QByteArray("[FOperacje]\nclock24=tak\n") << false;
    QTest::newRow("damaged: a number") << QByteArray("[FOperacje]\nclock24=24\n") << false;
    QTest::newRow("damaged: empty") << QByteArray("[FOperacje]\nclock24=\n") << false;
    QTest::newRow("damaged: a list") << QByteArray("[FOperacje]\nclock24=true, true\n") << false;
}

void TestDayClock::rememberedOption()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    {
        QVERIFY(QDir().mkpath(QFileInfo(Settings::defaultPath()).absolutePath()));
        QFile f(Settings::defaultPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(file), file.size());
    }
    auto w = openWindow();
    QVERIFY(w);
    QAction* action = w->findChild<QAction*>(QStringLiteral("MenuZegar24"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Zegar 24-godzinny"));
    QVERIFY(action->isCheckable());
    QCOMPARE(action->isChecked(), on);
    QCOMPARE(w->clock().dayClock(), on);

    // Ticking or unticking it is what the next window opens with.
    action->trigger();
    w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->findChild<QAction*>(QStringLiteral("MenuZegar24"))->isChecked(), !on);
}

void TestDayClock::ringOfDayHours()
{
    // 13 .. 24 at the twelve places of the inner ring, and nothing there
    // without the part; painted at twice the size, as on a whiteboard.
    for (const bool ring : {false, true}) {
        QImage image(QSize(560, 600) * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        QPainter p(&image);
        FaceParts parts = FacePart::Dial | FacePart::Numbers;
        if (ring)
            parts |= FacePart::DayHours;
        paintFace(p, {}, parts);
        p.end();
        const Sampler sample = [&](QPoint at) { return image.pixelColor(at * 2); };
        for (int hour = 1; hour <= 12; ++hour)
            QVERIFY2(blueInkNear(sample, ringPlace(hour)) == ring,
                     qPrintable(QStringLiteral("at %1 o'clock").arg(hour)));
        // The ring lies inside the 1 .. 12 and clear of the dial's own numbers.
        QCOMPARE(image.pixelColor(face::dialCentre * 2), colours::cream);
    }
}

void TestDayClock::picture_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<DayPicture>("picture");
    QTest::newRow("0:00 północ") << 0 << 0 << DayPicture::Moon;
    QTest::newRow("4:59 w nocy") << 4 << 59 << DayPicture::Moon;
    QTest::newRow("5:00 rano") << 5 << 0 << DayPicture::RisingSun;
    QTest::newRow("9:59 rano") << 9 << 59 << DayPicture::RisingSun;
    QTest::newRow("10:00 przed południem") << 10 << 0 << DayPicture::ClimbingSun;
    QTest::newRow("11:59 przed południem") << 11 << 59 << DayPicture::ClimbingSun;
    QTest::newRow("12:00 południe") << 12 << 0 << DayPicture::HighSun;
    QTest::newRow("12:01 po południu") << 12 << 1 << DayPicture::SinkingSun;
    QTest::newRow("17:59 po południu") << 17 << 59 << DayPicture::SinkingSun;
    QTest::newRow("18:00 wieczorem") << 18 << 0 << DayPicture::SettingSun;
    QTest::newRow("22:59 wieczorem") << 22 << 59 << DayPicture::SettingSun;
    QTest::newRow("23:00 w nocy") << 23 << 0 << DayPicture::Moon;
}

void TestDayClock::picture()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(DayPicture, picture);
    QCOMPARE(dayPictureOf(lang::dayTime(hour, minute)), picture);

    // Painted on a canvas already holding another picture: the sky and the
    // body of this one, and the pictures told apart by those colours.
    Paper canvas(QSize(200, 100), 1.5, Qt::lightGray);
    canvas.paint([&](QPainter& p) {
        paintDayPicture(p, dayPicture::place, dayPictureAt({(hour + 12) % 24, minute}));
        paintDayPicture(p, dayPicture::place, dayPictureAt({hour, minute}));
    });
    const QRect box = dayPicture::place;
    QCOMPARE(canvas.pixel(box.left() + 3, box.top() + 3), dayPictureSky(picture));
    const QPointF body = dayPictureBodyCentre(picture, box);
    QCOMPARE(canvas.pixel(qFloor(body.x()), qFloor(body.y())), dayPictureBody(picture));
    std::set<QRgb> skies, bodies;
    std::set<std::pair<int, int>> places;
    for (DayPicture d : allDayPictures) {
        skies.insert(dayPictureSky(d).rgb());
        bodies.insert(dayPictureBody(d).rgb());
        const QPoint at = dayPictureBodyCentre(d, box).toPoint();
        places.insert({at.x(), at.y()});
    }
    QCOMPARE(skies.size(), allDayPictures.size());
    QCOMPARE(bodies.size(), allDayPictures.size());
    // The suns stand at places of their own along their way: left before
    // noon, right after it.
    QCOMPARE(places.size(), allDayPictures.size());
    QVERIFY(dayPictureBodyCentre(DayPicture::ClimbingSun, box).x() <
            dayPictureBodyCentre(DayPicture::HighSun, box).x());
    QVERIFY(dayPictureBodyCentre(DayPicture::SinkingSun, box).x() > dayPictureBodyCentre(DayPicture::HighSun, box).x());
    // Clear of the window outside its place.
    QCOMPARE(canvas.pixel(box.right() + 2, box.top() + 3), QColor(Qt::lightGray));
}

// Every minute of the day: the picture beside the face (the main window's and
// "Która godzina?"'s), the one button "Ustaw zegar" accepts with the right
// dial, that button's own picture and name, and the time of day the words
// name all agree. A row is a stretch of the day, from one change of the
// words to the next; together they cover the day.
void TestDayClock::pictureButtonAndWordsAgree_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<DayPicture>("picture");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("words");  // how the colloquial reading ends
    const auto row = [](const char* name, int first, int last, DayPicture picture, const char* button,
                        const char* words) {
        QTest::newRow(name) << first << last << picture << QString::fromUtf8(button) << QString::fromUtf8(words);
    };
    row("0:00 północ", 0, 0, DayPicture::Moon, "w nocy", "północ");
    row("0:01-4:59 w nocy", 1, 4 * 60 + 59, DayPicture::Moon, "w nocy", "w nocy");
    row("5:00-9:59 rano", 5 * 60, 9 * 60 + 59, DayPicture::RisingSun, "rano", "rano");
    row("10:00-11:58 przed południem", 10 * 60, 11 * 60 + 58, DayPicture::ClimbingSun, "przed południem",
        "przed południem");
    row("11:59 za minutę południe", 11 * 60 + 59, 11 * 60 + 59, DayPicture::ClimbingSun, "przed południem",
        "za minutę południe");
    row("12:00 południe", 12 * 60, 12 * 60, DayPicture::HighSun, "w południe", "południe");
    row("12:01-17:59 po południu", 12 * 60 + 1, 17 * 60 + 59, DayPicture::SinkingSun, "po południu", "po południu");
    row("18:00-22:59 wieczorem", 18 * 60, 22 * 60 + 59, DayPicture::SettingSun, "wieczorem", "wieczorem");
    row("23:00-23:58 w nocy", 23 * 60, 23 * 60 + 58, DayPicture::Moon, "w nocy", "w nocy");
    row("23:59 za minutę północ", 23 * 60 + 59, 23 * 60 + 59, DayPicture::Moon, "w nocy", "za minutę północ");
}

void TestDayClock::pictureButtonAndWordsAgree()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(DayPicture, picture);
    QFETCH(QString, button);
    QFETCH(QString, words);
    for (int m = first; m <= last; ++m) {
        const TimeOfDay asked = TimeOfDay::fromMinutes(m);
        const QByteArray what = lang::digitsText({asked.hour, asked.minute}, true).toUtf8();
        QVERIFY2(dayPictureOf(lang::dayTime(asked.hour, asked.minute)) == picture, what);
        QStringList accepted;
        for (exercise::DayButton b : exercise::allDayButtons) {
            if (exercise::daySetMistake(asked, asked.dial(), b, exercise::Task::SetClock, lang::Form::Colloquial) !=
                exercise::Mistake::None)
                continue;
            accepted << exercise::dayButtonName(b);
            QVERIFY2(dayPictureOf(exercise::dayButtonTime(b)) == picture, what);
            QVERIFY2(exercise::setTimeOfDay(asked.dial(), b) == asked, what);
        }
        QVERIFY2(accepted == QStringList{button}, what + ": " + accepted.join(u',').toUtf8());
        QVERIFY2(lang::colloquialReading({asked.hour, asked.minute}, true).endsWith(words), what);
    }
    // The stretch ends where the words change; the minute before noon and
    // midnight names them ("za minutę południe").
    for (int m : {first - 1, last + 1}) {
        const TimeOfDay t = TimeOfDay::fromMinutes((m + 24 * 60) % (24 * 60));
        if (t.minute == 59 && (t.hour == 11 || t.hour == 23))
            continue;
        QVERIFY(!lang::colloquialReading({t.hour, t.minute}, true).endsWith(words));
    }
}

void TestDayClock::windowAtEvening()
{
    Settings().setMainClock24(true);
    auto w = openWindow({.player = &m_player, .localTime = [] { return QTime(19, 50, 20); }});
    QVERIFY(w);
    child<QCheckBox>(*w, "CBRealClock")->setChecked(true);
    QCOMPARE(w->clock().time(), (TimeOfDay{19, 50}));
    QCOMPARE(w->clock().dial().hour, 7);
    const Sampler sample = [&](QPoint at) { return onScreen(*w).pixel(at.x(), at.y()); };

    // The ring where no hand lies (the hands point at 8 and 10), the evening picture.
    for (int hour : {12, 3, 6})
        QVERIFY2(blueInkNear(sample, ringPlace(hour)), qPrintable(QStringLiteral("no ring at %1").arg(hour)));
    const QPointF sun = dayPictureBodyCentre(DayPicture::SettingSun, dayPicture::place);
    QCOMPARE(sample(sun.toPoint()), dayPictureBody(DayPicture::SettingSun));

    // Assistive technology and "Słownie" are told both readings of the day.
    QCOMPARE(w->face()->accessibleDescription(),
             QStringLiteral("19:50; dziewiętnasta pięćdziesiąt; za dziesięć ósma wieczorem"));
    child<QAction>(*w, "MenuSlownie")->trigger();
    Paper expected(MainWindow::clientSize, w->devicePixelRatioF(), onScreen(*w).windowColour());
    expected.paint([&](QPainter& p) {
        paintWords(p, words::realTimePlace, {19, 50}, true, lang::Convention::Colloquial, expected.windowColour());
    });
    QVERIFY(sameRegion(onScreen(*w), expected, words::realTimePlace));

    // Real time hides the hint; left, it keeps 19:50, and the hint is in the
    // 24-hour form, as its own drawing writes "19:50".
    child<QCheckBox>(*w, "CBRealClock")->setChecked(false);
    child<QCheckBox>(*w, "CBPodp")->setChecked(true);
    auto hint = [&](bool dayClock) {
        expected.fill(hintPlace);
        expected.paint([&](QPainter& p) { paintDigitalHint(p, {19, 50}, dayClock, expected.windowColour()); });
    };
    hint(true);
    QVERIFY(sameRegion(onScreen(*w), expected, hintPlace));
    hint(false);
    QVERIFY(!sameRegion(onScreen(*w), expected, hintPlace));

    // Said: the colloquial reading with its time of day, then the digital one.
    child<QPushButton>(*w, "BGraj")->click();
    w->clock().announcer().tick();
    QCOMPARE(m_player.sounds(), (QStringList{"file Zasoby/za-10", "file Zasoby/h_08", "file Zasoby/wieczorem"}));
    m_player.calls.clear();
    child<QRadioButton>(*w, "RBKonw1")->setChecked(true);
    child<QPushButton>(*w, "BGraj")->click();
    w->clock().announcer().tick();
    QCOMPARE(m_player.sounds(), (QStringList{"embedded h_19", "embedded m_50"}));
}

void TestDayClock::untickedWipesWhatItAdded()
{
    auto w = openWindow({.localTime = [] { return QTime(19, 50); }});
    QVERIFY(w);
    child<QCheckBox>(*w, "CBRealClock")->setChecked(true);
    const QImage before = onScreen(*w).image();
    const QString description = w->face()->accessibleDescription();
    QCOMPARE(description, QStringLiteral("7:50; siódma pięćdziesiąt; za dziesięć ósma"));
    QVERIFY(regionIs(onScreen(*w), dayPicture::place, onScreen(*w).windowColour()));

    child<QAction>(*w, "MenuZegar24")->trigger();
    QVERIFY(onScreen(*w).image() != before);
    child<QAction>(*w, "MenuZegar24")->trigger();
    // Back to the 12-hour window pixel for pixel.
    QCOMPARE(onScreen(*w).image(), before);
    QCOMPARE(w->face()->accessibleDescription(), description);
}

void TestDayClock::losowoDrawsTheWholeDay()
{
    // A fixed seed: the same draws on every run, both clocks from one tick.
    for (const bool day : {false, true}) {
        Settings().setMainClock24(day);
        auto w = openWindow({.tickCount = [] { return std::uint32_t(4242); }});
        QVERIFY(w);
        std::set<int> hours;
        for (int i = 0; i < 400; ++i) {
            child<QPushButton>(*w, "BLosowo")->click();
            const TimeOfDay t = w->clock().time();
            QCOMPARE(t.minute % 5, 0);
            hours.insert(t.hour);
        }
        if (day) {
            QCOMPARE(hours.size(), std::size_t(24));  // 0 .. 23, midnight and the evening too
        } else {
            QCOMPARE(*hours.begin(), 1);  // as always: 1 .. 12
            QCOMPARE(*hours.rbegin(), 12);
        }
    }
}

QTEST_MAIN(TestDayClock)
#include "tst_day_clock.moc"
