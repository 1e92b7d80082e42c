#include "terminal_guard.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace term {

namespace {

constexpr std::array kStopSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile std::sig_atomic_t sigStop = 0;
int fdWakeUp = -1;
bool fSavedModes = false;
termios tioSaved{};
std::string szResetSequence;  // written by the fatal handler, so never changed while installed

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
  if (!szResetSequence.empty() &&
      write(STDOUT_FILENO, szResetSequence.data(), szResetSequence.size()) < 0) {
    // Nothing more can be done from here.
  }
  if (fSavedModes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &tioSaved);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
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
  for (const int sig : kStopSignals) sigaction(sig, &sa, nullptr);
  sa.sa_handler = OnFatal;
  sa.sa_flags = SA_RESETHAND;
  for (const int sig : kFatalSignals) sigaction(sig, &sa, nullptr);
}

void RemoveTerminalGuard() {
  for (const int sig : kStopSignals) std::signal(sig, SIG_DFL);
  for (const int sig : kFatalSignals) std::signal(sig, SIG_DFL);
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
