// What every practice window does alike, once for the exercise window and
// the clock calculations window: the title with the child, the keys, Escape,
// the score line, the end of a round, and the child's own stars in the level
// list, switching with the child.
#include "app/clock_face.h"
#include "app/progress_keeper.h"
#include "app/zoom.h"
#include "app/exercise_window.h"
#include "app/calculation_window.h"
#include "exercise/round.h"
#include "exercise/settings.h"
#include "lang/spoken.h"
#include "progress/answer.h"
#include "progress/store.h"
#include "support.h"
#include "voice/announcement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace tikotak;
using exercise::Task;
using progress::ChildId;

namespace {

// One kind of practice window and how a test answers its tasks.
struct Kind {
    QString title;
    QString exercise;  // its key in the progress store
    std::function<std::unique_ptr<PracticeWindow>(ExerciseServices)> make;
    std::function<void(PracticeWindow&)> open;
    std::function<void(PracticeWindow&)> answerRight;
    // A wrong try; the second one ends the task.
    std::function<void(PracticeWindow&)> answerWrong;
    std::function<bool(const PracticeWindow&)> roundOpen;
    std::function<int(const PracticeWindow&)> taskIndex;
};

ExerciseWindow& exercises(PracticeWindow& w)
{
    return static_cast<ExerciseWindow&>(w);
}

CalculationWindow& calculations(PracticeWindow& w)
{
    return static_cast<CalculationWindow&>(w);
}

Kind exerciseKind()
{
    return {
        QStringLiteral("Tikotak – ćwiczenia"),
        progress::exerciseKey(Task::ReadClock),
        [](ExerciseServices s) { return std::make_unique<ExerciseWindow>(std::move(s)); },
        [](PracticeWindow& w) { exercises(w).openOn(Task::ReadClock); },
        [](PracticeWindow& w) { w.answerClicked(exercises(w).round()->choices().right); },
        [](PracticeWindow& w) {
            const int right = exercises(w).round()->choices().right;
            for (int i = 0; i < 4; ++i)
                if (i != right &&
                    test::control<QPushButton>(w, test::numbered("BOdp", static_cast<std::size_t>(i)))->isEnabled()) {
                    w.answerClicked(i);
                    return;
                }
        },
        [](const PracticeWindow& w) { return static_cast<const ExerciseWindow&>(w).round() != nullptr; },
        [](const PracticeWindow& w) { return static_cast<const ExerciseWindow&>(w).round()->index(); }};
}

Kind calculationKind()
{
    using exercise::Asked;
    return {
        QStringLiteral("Tikotak – obliczenia zegarowe"),
        progress::calculationsKey(),
        [](ExerciseServices s) { return std::make_unique<CalculationWindow>(std::move(s)); },
        [](PracticeWindow& w) { calculations(w).openRound(); },
        [](PracticeWindow& w) {
            CalculationWindow& c = calculations(w);
            const exercise::CalculationTask t = c.round()->task();
            if (t.asked == Asked::Duration) {
                c.answerClicked(c.round()->choices().right);
            } else {
                (t.asked == Asked::Start ? test::control<ClockFace>(c, "TPoczatek")
                                         : test::control<ClockFace>(c, "TKoniec"))
                    ->setTime(t.askedTime());
                c.checkClicked();
            }
        },
        [](PracticeWindow& w) {
            CalculationWindow& c = calculations(w);
            if (c.round()->task().asked != Asked::Duration) {
                // The face asked for still shows the other face's time.
                c.checkClicked();
                return;
            }
            const int right = c.round()->choices().right;
            for (int i = 0; i < 4; ++i)
                if (i != right &&
                    test::control<QPushButton>(c, test::numbered("BOdp", static_cast<std::size_t>(i)))->isEnabled()) {
                    c.answerClicked(i);
                    return;
                }
        },
        [](const PracticeWindow& w) { return static_cast<const CalculationWindow&>(w).round() != nullptr; },
        [](const PracticeWindow& w) { return static_cast<const CalculationWindow&>(w).round()->index(); }};
}

void pressKey(QWidget& window, Qt::Key key)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TestPracticeWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    std::unique_ptr<PracticeWindow> make(const Kind& kind, ProgressKeeper& keeper)
    {
        ExerciseServices services;
        services.random = exercise::seededRandom(5);
        services.soundAvailable = [] { return false; };
        services.settings = std::make_shared<Settings>(m_dir.filePath(QStringLiteral("s%1.conf").arg(++m_files)));
        services.keeper = &keeper;
        return kind.make(std::move(services));
    }
    progress::Store::Options store() { return {m_dir.filePath(QStringLiteral("p%1.sqlite").arg(++m_files))}; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The store's first opening looks for the settings file's old stars.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    }

    void kinds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("exercises") << exerciseKind();
        QTest::newRow("calculations") << calculationKind();
    }

    // The title names the child; the keys answer, go on, and Escape neither
    // closes the window nor ends the round; the score keeps one base; a
    // perfect round offers the next level first; closing ends the round.
    void sharedBehaviour_data() { kinds_data(); }
    void sharedBehaviour()
    {
        QFETCH(Kind, kind);
        ProgressKeeper keeper(store());
        keeper.open();
        keeper.setCurrentChild(keeper.store()->addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value());
        auto w = make(kind, keeper);
        kind.open(*w);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->windowTitle(), kind.title + QStringLiteral(" – ćwiczy: Ola"));
        QCOMPARE(w->accessibleName(), w->windowTitle());

        const QRegularExpression score(QStringLiteral("^\\d+ z 20"));
        QVERIFY2(score.match(test::control<QLabel>(*w, "LWynik")->text()).hasMatch(),
                 qPrintable(test::control<QLabel>(*w, "LWynik")->text()));
        pressKey(*w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(kind.roundOpen(*w));
        QCOMPARE(kind.taskIndex(*w), 0);

        // Return goes on once the task is over.
        kind.answerRight(*w);
        QVERIFY(test::control<QPushButton>(*w, "BDalej")->isVisible());
        QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), QStringLiteral("2 z 20"));
        pressKey(*w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BDalej")->isVisible());
        pressKey(*w, Qt::Key_Return);
        QCOMPARE(kind.taskIndex(*w), 1);
        QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(),
                 QStringLiteral("2 z 20"));  // the same base while a task is open

        for (int i = 1; i < 10; ++i) {
            kind.answerRight(*w);
            QVERIFY2(score.match(test::control<QLabel>(*w, "LWynik")->text()).hasMatch(),
                     qPrintable(test::control<QLabel>(*w, "LWynik")->text()));
            w->nextClicked();
        }
        QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), QStringLiteral("20 z 20  ★★★"));
        QVERIFY(test::control<QPushButton>(*w, "BJeszczeRaz")->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BNastepnyPoziom")->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BNastepnyPoziom")->isDefault());
        QCOMPARE(w->focusWidget(), test::control<QPushButton>(*w, "BNastepnyPoziom"));
        pressKey(*w, Qt::Key_Escape);
        QVERIFY(w->isVisible());

        w->close();
        QVERIFY(!kind.roundOpen(*w));
    }

    // A round without a single star offers only "Jeszcze raz".
    void noStarsOffersTheSameLevelAgain_data() { kinds_data(); }
    void noStarsOffersTheSameLevelAgain()
    {
        QFETCH(Kind, kind);
        ProgressKeeper keeper(store());
        keeper.open();
        auto w = make(kind, keeper);
        kind.open(*w);
        for (int i = 0; i < 10; ++i) {
            kind.answerWrong(*w);
            kind.answerWrong(*w);
            QVERIFY(test::control<QPushButton>(*w, "BDalej")->isVisible());
            w->nextClicked();
        }
        QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), QStringLiteral("0 z 20  ☆☆☆"));
        QVERIFY(test::control<QPushButton>(*w, "BJeszczeRaz")->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BJeszczeRaz")->isDefault());
        QVERIFY(!test::control<QPushButton>(*w, "BNastepnyPoziom")->isVisible());
        QCOMPARE(w->focusWidget(), test::control<QPushButton>(*w, "BJeszczeRaz"));
        w->againClicked();
        QCOMPARE(kind.taskIndex(*w), 0);
        QVERIFY(!test::control<QPushButton>(*w, "BJeszczeRaz")->isVisible());
    }

    // Each child's stars, from the store: the level list shows the child
    // practising and follows a switch; a round's stars go to that child.
    void starsFollowTheChild_data() { kinds_data(); }
    void starsFollowTheChild()
    {
        QFETCH(Kind, kind);
        ProgressKeeper keeper(store());
        keeper.open();
        progress::Store& s = *keeper.store();
        const ChildId ola = s.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        const ChildId kuba = s.addChild(QStringLiteral("Kuba"), QStringLiteral("pies")).value();
        QVERIFY(s.recordStars(ola, kind.exercise, 1, 3));
        QVERIFY(s.recordStars(kuba, kind.exercise, 2, 1));
        keeper.setCurrentChild(ola);
        auto w = make(kind, keeper);
        const auto stars = [&w](int level) {
            return test::control<QComboBox>(*w, "CBPoziom")->itemText(level - 1).right(3);
        };
        QCOMPARE(stars(1), QStringLiteral("★★★"));
        QCOMPARE(stars(2), QStringLiteral("☆☆☆"));

        keeper.setCurrentChild(kuba);
        QCOMPARE(stars(1), QStringLiteral("☆☆☆"));
        QCOMPARE(stars(2), QStringLiteral("★☆☆"));
        QVERIFY(test::control<QComboBox>(*w, "CBPoziom")
                    ->itemData(1, Qt::AccessibleTextRole)
                    .toString()
                    .endsWith(QStringLiteral("1 gwiazdka")));

        kind.open(*w);
        for (int i = 0; i < 10; ++i) {
            kind.answerRight(*w);
            w->nextClicked();
        }
        QCOMPARE(stars(1), QStringLiteral("★★★"));
        QCOMPARE((s.stars(kuba)[{kind.exercise, 1}]), 3);
        QCOMPARE(s.stars(ola).size(), std::size_t(1));
        keeper.setCurrentChild(ola);
        QCOMPARE(stars(2), QStringLiteral("☆☆☆"));
    }

    // "Czytaj mi": on for a child whose profile asks for it, and that is not
    // kept as the window's own choice; the task is said as the window shows
    // it, again by R, and a wrong answer's hint as shown, each from the
    // recordings of its words; the child's own tick is kept for the window.
    void readAloud_data() { kinds_data(); }
    void readAloud()
    {
        QFETCH(Kind, kind);
        ProgressKeeper keeper(store());
        keeper.open();
        progress::Store& s = *keeper.store();
        const ChildId ola = s.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        const ChildId kuba = s.addChild(QStringLiteral("Kuba"), QStringLiteral("pies")).value();
        QVERIFY(s.setReadAloud(ola, true));
        keeper.setCurrentChild(kuba);
        test::RecordingPlayer player;
        const QString settingsFile = m_dir.filePath(QStringLiteral("s%1.conf").arg(++m_files));
        ExerciseServices services;
        services.random = exercise::seededRandom(5);
        services.soundAvailable = [] { return false; };  // "z głosem" off: only what is read aloud is heard
        services.player = &player;
        services.settings = std::make_shared<Settings>(settingsFile);
        services.keeper = &keeper;
        auto w = kind.make(std::move(services));
        const Settings::Window window =
            kind.exercise == progress::calculationsKey() ? Settings::Window::Calculation : Settings::Window::Exercise;
        auto* box = test::control<QCheckBox>(*w, "CBCzytaj");
        QVERIFY(!box->isChecked());
        keeper.setCurrentChild(ola);
        QVERIFY(box->isChecked());

        const auto saidFor = [](const QString& shown) {
            QStringList out;
            const auto recordings = lang::spokenRecordings(shown);
            if (!recordings)
                return QStringList{QStringLiteral("nothing says ") + shown};
            for (const SoundRequest& r : soundRequests(*recordings))
                out << (r.source == SoundRequest::Source::Embedded ? QStringLiteral("embedded ")
                                                                   : QStringLiteral("file ")) +
                        r.name;
            return out;
        };
        kind.open(*w);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QString task = test::control<QLabel>(*w, "LZadanie")->text();
        QTRY_COMPARE(player.sounds(), saidFor(task));
        player.calls.clear();
        QTest::keyClick(w.get(), Qt::Key_R);
        QCOMPARE(player.sounds(), saidFor(task));
        player.calls.clear();
        kind.answerWrong(*w);
        QCOMPARE(player.sounds(), saidFor(test::control<QLabel>(*w, "LOcena")->text()));
        QVERIFY(!Settings(settingsFile).readAloud(window));

        box->click();
        // Ticked again at another zoom: each "posłuchaj" beside its answer.
        // The zoom keeps its percent in the program's settings file (in the
        // test's folder), which is left as it was found for the tests after.
        const QString programSettings = m_dir.filePath(QStringLiteral("config/Tikotak/Tikotak.conf"));
        const bool hadSettings = QFile::exists(programSettings);
        Zoom::of(w.get())->setPercent(150);
        box->click();
        QVERIFY(Settings(settingsFile).readAloud(window));
        for (int i = 0; i < 4; ++i) {
            const QWidget* answer = test::control<QPushButton>(*w, test::numbered("BOdp", i));
            const QWidget* listen = test::control<QPushButton>(*w, test::numbered("BPosluchajOdp", i));
            if (!answer->isVisible())
                continue;
            QVERIFY(listen->isVisible());
            QVERIFY(!answer->geometry().intersects(listen->geometry()));
            QCOMPARE(listen->geometry().top(), answer->geometry().top());
            QVERIFY(listen->geometry().left() > answer->geometry().right());
        }
        keeper.setCurrentChild(kuba);
        QVERIFY(box->isChecked());  // the window's own choice now
        if (!hadSettings)
            QFile::remove(programSettings);
    }

    // The stars a file of the version before kept are taken into the store
    // once, for the first child, with the calculations'; the settings file
    // is only read.
    void starsOfTheVersionBefore()
    {
        const QString conf = m_dir.filePath(QStringLiteral("config/Tikotak/Tikotak.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(conf).absolutePath()));
        QVERIFY(QFile::copy(QStringLiteral(TIKOTAK_SOURCE_DIR "/tests/settings/today.conf"), conf));
        QFile before(conf);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray content = before.readAll();

        ProgressKeeper keeper(store());
        keeper.open();
        const ChildId first = keeper.store()->firstChild();
        const progress::Stars stars = keeper.store()->stars(first);
        QCOMPARE((stars.at({progress::exerciseKey(Task::ReadClock), 1})), 2);
        QCOMPARE((stars.at({progress::exerciseKey(Task::ListenAndSet), 5})), 3);
        QCOMPARE((stars.at({progress::calculationsKey(), 2})), 3);
        auto w = make(calculationKind(), keeper);
        QCOMPARE(test::control<QComboBox>(*w, "CBPoziom")->itemText(1).right(3), QStringLiteral("★★★"));

        const ChildId ola = keeper.store()->addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        keeper.setCurrentChild(ola);
        QCOMPARE(test::control<QComboBox>(*w, "CBPoziom")->itemText(1).right(3), QStringLiteral("☆☆☆"));
        QFile after(conf);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), content);
        QVERIFY(QFile::remove(conf));
    }
};

QTEST_MAIN(TestPracticeWindow)
#include "tst_practice_window.moc"
