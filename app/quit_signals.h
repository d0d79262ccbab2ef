#pragma once

namespace tikotak {

// A termination signal (the session logging out or the computer shutting
// down, kill, Ctrl+C in a terminal) ends the program as closing its window
// does: the event loop returns, so that the answers still waiting for the
// progress file reach its journal instead of being lost with the process.
// SIGTERM, SIGINT and SIGHUP; nothing on Windows. Call once, after the
// application object is made.
void quitOnTerminationSignals();

}  // namespace tikotak
