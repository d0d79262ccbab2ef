#pragma once

// The program started from a test as a shell starts it on a machine without
// a display (TIKOTAK_PROGRAM is its path, defined by the test's target), and
// the PDF tools a test reads the program's files with.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tikotak::test {

struct Run {
    int status = -1;  // -1: it crashed or did not end within a minute
    QString out;
    QString err;
};

// `extra` is set in the program's environment over the test's own;
// `workDir` is its working folder (the test's own when empty).
inline Run runProgram(const QStringList& arguments, const QString& workDir = {}, const QProcessEnvironment& extra = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(TIKOTAK_PROGRAM), arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// What a tool of poppler-utils prints; a line saying so when it is missing.
inline QString tool(const QString& name, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        return QStringLiteral("<%1 not installed (poppler-utils)>").arg(name);
    QProcess p;
    p.start(path, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace tikotak::test
