// The termination signals (SIGTERM, SIGINT and SIGHUP, the log-out's and the closed
// terminal's) as a request to quit: each writes a byte into a pipe that the event loop
// watches, so a signal that comes before the loop runs waits there until it does.
#pragma once

namespace quitsignals {

// Makes the pipe, catches the signals and unblocks them (a launcher may have left them
// blocked; one it set to be ignored stays ignored). Called first thing in main, before any
// temporary file is made; later calls do nothing.
void Install();
// The pipe's end to watch; -1 when the pipe could not be made (the signals then keep their
// default action).
int ReadEnd();
// Empties the pipe; true when a signal had come.
bool Drain();

} // namespace quitsignals
