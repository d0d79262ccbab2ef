// A long random run of the real main window: animation ticks, announcements
// on a counting player and clicks on whatever control is visible, with every
// invariant of the window's state checked after each step and the heap and
// resident memory compared over the second half.
//
// Size: TIKOTAK_SOAK_TICKS animation ticks (default 3000) and
// TIKOTAK_SOAK_ANNOUNCEMENTS announcements (default 30); the soak script
// runs 100000 and 1000 under AddressSanitizer.
#include "window_support.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "app/about_window.h"
#include "voice/player.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using tikotak::MainWindow;
using tikotak::test::child;

namespace {

// Counts what an announcement asks for; returns at once.
class CountingPlayer final : public tikotak::SoundPlayer {
public:
    long sounds = 0;
    long beeps = 0;

    void playEmbedded(const QString&) override { ++sounds; }
    void playFile(const QString&) override { ++sounds; }
    void beep() override { ++beeps; }
};

long envCount(const char* name, long fallback)
{
    bool ok = false;
    const long v = qEnvironmentVariable(name).toLong(&ok);
    return ok && v > 0 ? v : fallback;
}

// Bytes the program holds on the heap right now.
std::size_t heapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

std::size_t residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? std::size_t(fields[1].toULongLong()) * std::size_t(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomRun();

private:
    // Whatever a child could click now: every control that is visible and enabled.
    QList<QAbstractButton*> clickable() const;
    void clickRandom();
    void announce();
    void checkInvariants(const char* step);

    CountingPlayer m_player;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<tikotak::AboutWindow> m_about;
    QRandomGenerator m_random;
    QTime m_clock{8, 0};
    long m_announcements = 0;
    long m_ticks = 0;
    long m_step = 0;
    bool m_failed = false;
};

void TestSoak::initTestCase()
{
    // A run that fails is repeated with TIKOTAK_SOAK_SEED set to the seed it printed.
    const auto seed = static_cast<quint32>(envCount("TIKOTAK_SOAK_SEED", 20240611));
    qInfo("soak seed %u (TIKOTAK_SOAK_SEED)", seed);
    m_random.seed(seed);
    // Modal windows (the start-up warning, the about window) close at once.
    tikotak::setModalRunner([](QDialog&) {});
    tikotak::Services services;
    services.player = &m_player;
    services.localTime = [this] { return m_clock; };
    services.tickCount = [this] { return m_random.generate(); };
    m_form = std::make_unique<MainWindow>(services);
    // Built as the program builds it, after the main window and before it shows.
    m_about = std::make_unique<tikotak::AboutWindow>(m_form.get());
    m_form->setAboutWindow(m_about.get());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTRY_VERIFY(m_form->painted());
}

void TestSoak::cleanupTestCase()
{
    m_about.reset();
    m_form.reset();
    tikotak::setModalRunner({});
}

QList<QAbstractButton*> TestSoak::clickable() const
{
    MainWindow& f = *m_form;
    // The web links are left out: they start a browser.
    const QList<QAbstractButton*> all{
        child<QPushButton>(f, "BLosowo"),   child<QPushButton>(f, "BGodziny"),  child<QPushButton>(f, "B5min"),
        child<QCheckBox>(f, "CBPodp"),      child<QCheckBox>(f, "CBRealClock"), child<QCheckBox>(f, "CBGlos"),
        child<QPushButton>(f, "BGraj"),     child<QRadioButton>(f, "RBKonw1"),  child<QRadioButton>(f, "RBKonw2"),
        child<QCheckBox>(f, "CBWizKolory"), child<QCheckBox>(f, "CBSuma"),      child<QPushButton>(f, "BMinPlus"),
        child<QPushButton>(f, "BAnimuj"),   child<QPushButton>(f, "BPlus"),     child<QPushButton>(f, "BPlus1")};
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : all)
        if (b->isVisible() && b->isEnabled())
            out << b;
    return out;
}

void TestSoak::clickRandom()
{
    const QList<QAbstractButton*> buttons = clickable();
    // The menu's about window is one more pick among the controls.
    const int pick = m_random.bounded(int(buttons.size()) + 1);
    if (pick == buttons.size())
        child<QAction>(*m_form, "MenuItem1")->trigger();
    else
        buttons[pick]->click();
}

// Arms the announcement the way a child would, then lets its timer tick.
void TestSoak::announce()
{
    MainWindow& f = *m_form;
    if (!f.clock().announcer().timer().enabled()) {
        if (child<QCheckBox>(f, "CBRealClock")->isChecked())
            child<QCheckBox>(f, "CBRealClock")->click();
        // Half of them with the animation stopped, so that words are spoken
        // rather than a beep; with the voice on, half of those on a five-minute mark.
        if ((f.clock().mode() == tikotak::Mode::Animation) && m_random.bounded(2) == 0)
            child<QPushButton>(f, "BAnimuj")->click();
        if (!(f.clock().mode() == tikotak::Mode::Animation) && child<QCheckBox>(f, "CBGlos")->isChecked() &&
            m_random.bounded(2) == 0)
            child<QPushButton>(f, "B5min")->click();
        else
            child<QPushButton>(f, "BGraj")->click();
    }
    const long before = m_player.sounds + m_player.beeps;
    f.clock().announcer().timer().fire();
    ++m_announcements;
    if (m_player.sounds + m_player.beeps == before) {
        m_failed = true;
        QFAIL(qPrintable(QStringLiteral("step %1: the announcement at %2:%3 played nothing")
                             .arg(m_step)
                             .arg(f.clock().dial().hour)
                             .arg(f.clock().time().minute)));
    }
}

void TestSoak::checkInvariants(const char* step)
{
    MainWindow& f = *m_form;
    auto fail = [&](const QString& what) {
        m_failed = true;
        QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3").arg(m_step).arg(QLatin1String(step), what)));
    };
    if (f.clock().dial().hour < 1 || f.clock().dial().hour > 12 || f.clock().time().minute < 0 ||
        f.clock().time().minute > 59)
        return fail(QStringLiteral("time %1:%2").arg(f.clock().dial().hour).arg(f.clock().time().minute));
    if ((f.clock().mode() == tikotak::Mode::Animation) != f.clock().modes().animationTimer().enabled())
        return fail(QStringLiteral("AnimationOn %1, animation timer %2")
                        .arg((f.clock().mode() == tikotak::Mode::Animation))
                        .arg(f.clock().modes().animationTimer().enabled()));
    if ((f.clock().mode() == tikotak::Mode::RealTime) != child<QCheckBox>(f, "CBRealClock")->isChecked())
        return fail(QStringLiteral("RealClockOn %1, box %2")
                        .arg((f.clock().mode() == tikotak::Mode::RealTime))
                        .arg(child<QCheckBox>(f, "CBRealClock")->isChecked()));
    if ((f.clock().mode() == tikotak::Mode::RealTime) != f.clock().modes().realTimeTimer().enabled())
        return fail(QStringLiteral("RealClockOn %1, real-time timer %2")
                        .arg((f.clock().mode() == tikotak::Mode::RealTime))
                        .arg(f.clock().modes().realTimeTimer().enabled()));
    if ((f.clock().mode() == tikotak::Mode::Animation) && (f.clock().mode() == tikotak::Mode::RealTime))
        return fail(QStringLiteral("animation and real time together"));
    if (child<tikotak::LinkLabel>(f, "ILogo")->isVisible() != (f.clock().mode() == tikotak::Mode::RealTime) ||
        child<tikotak::LinkLabel>(f, "LWebLink")->isVisible() != (f.clock().mode() == tikotak::Mode::RealTime))
        return fail(QStringLiteral("logo and link shown %1 in real time %2")
                        .arg(child<tikotak::LinkLabel>(f, "ILogo")->isVisible())
                        .arg((f.clock().mode() == tikotak::Mode::RealTime)));

    const QList<QWidget*> controlSet{child<QPushButton>(f, "B5min"),     child<QPushButton>(f, "BGodziny"),
                                     child<QPushButton>(f, "BLosowo"),   child<QCheckBox>(f, "CBPodp"),
                                     child<QCheckBox>(f, "CBRealClock"), child<QCheckBox>(f, "CBGlos"),
                                     child<QPushButton>(f, "BGraj")};
    if (f.clock().announcer().timer().enabled()) {
        for (QWidget* w : controlSet + QList<QWidget*>{child<QGroupBox>(f, "RGKonwencja")})
            if (w->isVisible())
                return fail(QStringLiteral("%1 shown while an announcement is pending").arg(w->objectName()));
        return;
    }
    // Idle: real time hides the stepping buttons and the options, but not its own box.
    for (QWidget* w : controlSet) {
        const bool hiddenByRealTime =
            (f.clock().mode() == tikotak::Mode::RealTime) && w != child<QCheckBox>(f, "CBRealClock");
        if (w->isVisible() == hiddenByRealTime)
            return fail(QStringLiteral("%1 shown %2 when idle, real time %3")
                            .arg(w->objectName())
                            .arg(w->isVisible())
                            .arg((f.clock().mode() == tikotak::Mode::RealTime)));
    }
    if (child<QGroupBox>(f, "RGKonwencja")->isVisible() != child<QCheckBox>(f, "CBGlos")->isChecked())
        return fail(QStringLiteral("convention group shown %1 with the voice %2")
                        .arg(child<QGroupBox>(f, "RGKonwencja")->isVisible())
                        .arg(child<QCheckBox>(f, "CBGlos")->isChecked()));
}

void TestSoak::randomRun()
{
    const long ticks = envCount("TIKOTAK_SOAK_TICKS", 3000);
    const long announcements = envCount("TIKOTAK_SOAK_ANNOUNCEMENTS", 30);
    const long ticksPerAnnouncement = std::max(1L, ticks / announcements);
    MainWindow& f = *m_form;

    std::size_t heapAtHalf = 0;
    std::size_t rssAtHalf = 0;
    while (m_ticks < ticks || m_announcements < announcements) {
        ++m_step;
        if (m_ticks < ticks) {
            if (!f.clock().modes().animationTimer().enabled())
                child<QPushButton>(f, "BAnimuj")->click();
            f.clock().modes().animationTimer().fire();
            ++m_ticks;
            checkInvariants("animation tick");
        }
        // A few random clicks in every hundred ticks, a real-time tick now and then.
        if (m_random.bounded(100) < 3) {
            clickRandom();
            checkInvariants("click");
        }
        if (f.clock().modes().realTimeTimer().enabled() && m_random.bounded(10) == 0) {
            m_clock = m_clock.addSecs(60 * m_random.bounded(1, 200));
            f.clock().modes().realTimeTimer().fire();
            checkInvariants("real-time tick");
        }
        if (f.clock().announcer().timer().enabled() && m_random.bounded(50) == 0) {
            f.clock().announcer().timer().fire();
            checkInvariants("announcement after a click");
        }
        if ((m_ticks % ticksPerAnnouncement == 0 || m_ticks >= ticks) && m_announcements < announcements) {
            announce();
            checkInvariants("announcement");
        }
        if (m_step % 200 == 0)
            QCoreApplication::processEvents();
        if (m_failed)
            return;
        if (rssAtHalf == 0 && m_ticks >= ticks / 2 && m_announcements >= announcements / 2) {
            QCoreApplication::processEvents();
            heapAtHalf = heapBytes();
            rssAtHalf = residentBytes();
        }
    }
    QCoreApplication::processEvents();
    const std::size_t heapAtEnd = heapBytes();
    const std::size_t rssAtEnd = residentBytes();
    qInfo("%ld steps, %ld ticks, %ld announcements (%ld sounds, %ld beeps); heap %zu -> %zu bytes, resident %zu -> %zu "
          "KiB",
          m_step, m_ticks, m_announcements, m_player.sounds, m_player.beeps, heapAtHalf, heapAtEnd, rssAtHalf / 1024,
          rssAtEnd / 1024);
    // Caches (fonts, glyphs) settle in the first half; after that the heap
    // may move by a few allocations, not by anything per step.
    QVERIFY2(heapAtEnd <= heapAtHalf + 256 * 1024, "the heap grew over the second half");
#if defined(__SANITIZE_ADDRESS__)
    // Freed blocks wait in the sanitizer's quarantine and its allocator keeps
    // them resident: only the heap's live bytes say something here.
#else
    QVERIFY2(rssAtEnd <= rssAtHalf + 2 * 1024 * 1024, "resident memory grew over the second half");
#endif
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
