// The pipe of the termination signals.
#include "platform/process/QuitSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int sPipe[2] = {-1, -1};

void OnQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(sPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

namespace quitsignals {

void Install() {
    if (sPipe[0] >= 0 || pipe2(sPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    // Interrupted reads and waits go on: the loop takes the request between its passes.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kQuitSignals) {
        // A signal the launcher has the program ignore (nohup's SIGHUP) stays ignored.
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
        sigaddset(&signals, signal);
    }
    // A signal held back until now is delivered here, into the pipe.
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

int ReadEnd() {
    return sPipe[0];
}

bool Drain() {
    bool signalled = false;
    char byte = 0;
    while (sPipe[0] >= 0 && read(sPipe[0], &byte, 1) == 1) signalled = true;
    return signalled;
}

} // namespace quitsignals
