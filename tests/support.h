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
template <> inline char* toString(const tikotak::DialTime& t)
{
    return qstrdup(tikotak::test::shown(t));
}
template <> inline char* toString(const tikotak::TimeOfDay& t)
{
    return qstrdup(QByteArray::number(t.hour) + ':' + QByteArray::number(t.minute).rightJustified(2, '0') +
                   " of the day");
}
}  // namespace QTest

namespace tikotak::test {

// A window's control, found by the object name scripts and assistive
// technology know it by ("BDalej"); the test stops when there is none.
template <class T> T* control(const QObject& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("%s has no control %s", qPrintable(window.objectName()), qPrintable(name));
    return found;
}

// A row of controls named name1, name2, …, as far as they go.
template <class T> QList<T*> row(const QObject& window, const char* name)
{
    QList<T*> found;
    while (T* next = window.findChild<T*>(QString::fromLatin1(name) + QString::number(found.size() + 1)))
        found << next;
    return found;
}

// The name of one of a row of controls: numbered("BOdp", 0) is "BOdp1".
inline QString numbered(const char* name, int index)
{
    return QString::fromLatin1(name) + QString::number(index + 1);
}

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
