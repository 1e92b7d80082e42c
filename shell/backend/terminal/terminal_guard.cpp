#include "terminal_guard.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <vector>

namespace term {

namespace {

constexpr std::array kStopSignals = {SIGINT, SIGTERM, SIGHUP};
// Every other signal whose default action ends the process: the errors and
// those another process sends. The real-time signals are added at run time;
// a job-control stop is the screen library's.
constexpr std::array kFatalSignals = {
    SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,   SIGQUIT, SIGTRAP, SIGSYS,    SIGXCPU, SIGXFSZ,
    SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGPOLL, SIGSTKFLT, SIGPWR};

volatile std::sig_atomic_t sigStop = 0;
int fdWakeUp = -1;
bool fSavedModes = false;
termios tioSaved{};
std::string szResetSequence;  // written by the fatal handler, so never changed while installed

struct Guarded {
  int sig;
  struct sigaction before;
};
std::vector<Guarded> guarded;

void OnStop(int sig) {
  sigStop = sig;
  if (fdWakeUp >= 0) {
    const char ch = 1;
    if (write(fdWakeUp, &ch, 1) < 0) {
      // The loop will see the flag at its next wake-up anyway.
    }
  }
}

void OnFatal(int sig) {
  // The modes first: a write to a terminal that is gone may raise SIGPIPE.
  if (fSavedModes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &tioSaved);
  if (!szResetSequence.empty() &&
      write(STDOUT_FILENO, szResetSequence.data(), szResetSequence.size()) < 0) {
    // Nothing more can be done from here.
  }
  // Every signal is blocked in here: the one raised takes its default
  // action as the handler returns.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// A signal the parent ignores stays ignored (nohup, a pipeline's SIGPIPE).
void Guard(int sig, const struct sigaction& sa) {
  struct sigaction before {};
  if (sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
  if (sigaction(sig, &sa, nullptr) == 0) guarded.push_back({sig, before});
}

}  // namespace

void SaveTerminalModes() { fSavedModes = tcgetattr(STDIN_FILENO, &tioSaved) == 0; }

void InstallTerminalGuard(int fdWake, std::string szReset) {
  sigStop = 0;
  fdWakeUp = fdWake;
  szResetSequence = std::move(szReset);
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnStop;
  for (const int sig : kStopSignals) Guard(sig, sa);
  sa.sa_handler = OnFatal;
  sa.sa_flags = SA_RESETHAND;
  sigfillset(&sa.sa_mask);
  for (const int sig : kFatalSignals) Guard(sig, sa);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Guard(sig, sa);
}

void RemoveTerminalGuard() {
  for (const Guarded& g : guarded) sigaction(g.sig, &g.before, nullptr);
  guarded.clear();
  fdWakeUp = -1;
}

int StopSignal() { return sigStop; }

void RaiseStopSignal() {
  const int sig = sigStop;
  if (sig == 0) return;
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace term
