#include "app/quit_signals.h"

#include <QCoreApplication>

#ifndef Q_OS_WIN
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tikotak {

namespace {
bool requested = false;
}  // namespace

bool terminationRequested()
{
    return requested;
}

#ifdef Q_OS_WIN

void quitOnTerminationSignals() { }

#else

namespace {

int wakeUp[2] = {-1, -1};

// Only what is safe in a signal handler: one byte down the pipe, read by the
// event loop, which then quits.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
}

}  // namespace

void quitOnTerminationSignals()
{
    if (wakeUp[0] >= 0)
        return;
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("tikotak: pipe2");
        return;
    }
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) { }
        requested = true;
        // quit() closes the windows as a click on their close button does,
        // but only once the main loop runs; exit() also ends a modal box's
        // loop shown before it (the missing sound folder's warning), after
        // which the start-up sees the request and goes no further.
        QCoreApplication::quit();
        QCoreApplication::exit(0);
    });
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        if (::sigaction(signal, &action, nullptr) != 0)
            std::perror("tikotak: sigaction");
}

#endif

}  // namespace tikotak
