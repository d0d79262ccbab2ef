#pragma once

// Fakes and printers shared by the tests.
#include "clock/clock_rules.h"
#include "voice/player.h"

#include <QStringList>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(tikotak::DialTime)
Q_DECLARE_METATYPE(tikotak::TimeOfDay)

namespace tikotak::test {
// A time as the failure messages show it, "7:05". QTest::toString below hands
// out a copy that only QCOMPARE frees; a message of one's own uses this.
inline QByteArray shown(const DialTime& t)
{
    return QByteArray::number(t.hour) + ':' + QByteArray::number(t.minute).rightJustified(2, '0');
}
}  // namespace tikotak::test

namespace QTest {
template <>
inline char* toString(const tikotak::DialTime& t)
{
    return qstrdup(tikotak::test::shown(t));
}
template <>
inline char* toString(const tikotak::TimeOfDay& t)
{
    return qstrdup(QByteArray::number(t.hour) + ':' + QByteArray::number(t.minute).rightJustified(2, '0') +
                   " of the day");
}
}  // namespace QTest

namespace tikotak::test {

// Plays nothing and remembers each call as "embedded NAME", "file PATH" or
// "beep"; `onCall` runs at each, for tests that look at the window meanwhile.
class RecordingPlayer final : public SoundPlayer {
public:
    QStringList calls;
    int prepares = 0;
    std::function<void()> onCall;

    void playEmbedded(const QString& name) override { record(QStringLiteral("embedded ") + name); }
    void playFile(const QString& path) override { record(QStringLiteral("file ") + path); }
    void beep() override { record(QStringLiteral("beep")); }
    void prepare() override { ++prepares; }

    qsizetype beeps() const { return calls.count(QStringLiteral("beep")); }
    QStringList sounds() const
    {
        QStringList out = calls;
        out.removeAll(QStringLiteral("beep"));
        return out;
    }

private:
    void record(const QString& call)
    {
        calls << call;
        if (onCall)
            onCall();
    }
};

}  // namespace tikotak::test
