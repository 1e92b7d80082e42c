// Time from exec to the first full screen in tmux, for kelvora --terminal
// and for a bare ncurses program drawing a frame of the same size, started
// alternately. A control-mode client of a private tmux server asks for a
// new window running the program and watches the pane's output: the first
// screen is complete when the output falls silent, since both programs
// draw one screen and then wait for a key.
//
//   terminal_startup_bench TMUX KELVORA BARE [RUNS]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSilence = std::chrono::milliseconds(300);
constexpr auto kGiveUp = std::chrono::seconds(5);

struct Control {
  pid_t pid = -1;
  int fdIn = -1;   // commands to tmux
  int fdOut = -1;  // its notifications
  std::string pending;
};

// Named once: a forked child has another process id.
const std::string& Socket() {
  static const std::string szSocket = "kelvora-startup-" + std::to_string(getpid());
  return szSocket;
}

int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

Control Attach(const std::string& szTmux) {
  int toTmux[2];
  int fromTmux[2];
  if (pipe(toTmux) != 0 || pipe(fromTmux) != 0) std::exit(1);
  Control control;
  control.pid = fork();
  if (control.pid == 0) {
    dup2(toTmux[0], 0);
    dup2(fromTmux[1], 1);
    close(toTmux[1]);
    close(fromTmux[0]);
    execlp(szTmux.c_str(), szTmux.c_str(), "-L", Socket().c_str(), "-f", "/dev/null", "-C",
           "attach", "-t", "bench", nullptr);
    _exit(127);
  }
  close(toTmux[0]);
  close(fromTmux[1]);
  control.fdIn = toTmux[1];
  control.fdOut = fromTmux[0];
  return control;
}

void Send(Control& control, const std::string& szCommand) {
  const std::string line = szCommand + "\n";
  if (write(control.fdIn, line.data(), line.size()) < 0) std::exit(1);
}

// Reads what tmux says until the deadline; true for each %output line.
bool NextLine(Control& control, Clock::time_point deadline, std::string* pline) {
  while (true) {
    const std::size_t nl = control.pending.find('\n');
    if (nl != std::string::npos) {
      *pline = control.pending.substr(0, nl);
      control.pending.erase(0, nl + 1);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{control.fdOut, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(control.fdOut, buf, sizeof buf);
    if (n <= 0) return false;
    control.pending.append(buf, static_cast<std::size_t>(n));
  }
}

// Milliseconds from asking for the window to the last output before the
// silence, or a negative number when nothing came.
double TimeFirstScreen(Control& control, const std::string& szProgram, const std::string& szArgs) {
  // Whatever an earlier window left unread belongs to it.
  std::string line;
  while (NextLine(control, Clock::now() + std::chrono::milliseconds(50), &line)) {
  }
  const auto t0 = Clock::now();
  Send(control, "new-window -d -n run -- " + szProgram + szArgs);
  Clock::time_point tLast{};
  auto deadline = t0 + kGiveUp;
  while (NextLine(control, deadline, &line)) {
    if (line.rfind("%output ", 0) != 0) continue;
    tLast = Clock::now();
    deadline = tLast + kSilence;
  }
  Send(control, "kill-window -t run");
  if (tLast == Clock::time_point{}) return -1;
  return std::chrono::duration<double, std::milli>(tLast - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s TMUX KELVORA BARE [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string szTmux = argv[1];
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 9;
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  // An idle first window that never writes; the programs get 80 x 24.
  if (Run({szTmux, "-L", Socket(), "-f", "/dev/null", "new-session", "-d", "-s", "bench", "-x",
           "80", "-y", "24", "sleep 100000"}) != 0) {
    std::fprintf(stderr, "tmux did not start\n");
    return 1;
  }
  Control control = Attach(szTmux);
  Send(control, "set-option -g default-terminal tmux-256color");
  std::vector<double> kelvora;
  std::vector<double> bare;
  for (int i = 0; i < runs; ++i) {
    kelvora.push_back(TimeFirstScreen(control, argv[2], " --terminal"));
    bare.push_back(TimeFirstScreen(control, argv[3], ""));
  }
  Send(control, "kill-server");
  close(control.fdIn);
  waitpid(control.pid, nullptr, 0);
  if (std::ranges::any_of(kelvora, [](double t) { return t < 0; }) ||
      std::ranges::any_of(bare, [](double t) { return t < 0; })) {
    std::fprintf(stderr, "a program drew nothing\n");
    return 1;
  }
  const double mk = Median(kelvora);
  const double mb = Median(bare);
  std::printf(
      "first full screen in tmux, median of %d: kelvora %.1f ms, bare ncurses %.1f ms, "
      "ratio %.2f\n",
      runs, mk, mb, mb > 0 ? mk / mb : 0.0);
  return 0;
}
