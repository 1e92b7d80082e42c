// Start-up of kelvora against the bare FLTK window, alternating, under its
// own Xvfb without a window manager: exec to window mapped (seen by this
// program as a MapNotify on the root), exec to first paint finished
// (reported on a pipe by both programs), and Pss one second after start
// (/proc/PID/smaps_rollup). Prints the median of each over the runs and
// the ratios.
//   startup_bench KELVORA BARE [RUNS]
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// A negative time or Pss marks a measurement that was not obtained; w and h stay 0 until a mapped
// window is seen.
struct Sample {
  double msMapped = -1;
  double msPainted = -1;
  double kibPss = -1;
  int w = 0, h = 0;
};

// Reads the first word of each line and drops the rest until the word is exactly "Pss:", so a
// longer key such as "Pss_Anon:" does not match. Gives -1 when the file cannot be opened or has no
// such line.
double PssKib(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  double value = 0;
  std::string unit;
  while (file >> key) {
    if (key == "Pss:") {
      file >> value >> unit;
      return value;
    }
    file.ignore(1 << 16, '\n');
  }
  return -1;
}

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

Sample RunOnce(Display* d, const std::string& szDisplay, const std::vector<std::string>& argv) {
  Sample s;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return s;
  // Both pipe ends close on exec, but dup clears that flag on its copy, so the program under test
  // inherits just this write end.
  const int fdChild = dup(fds[1]);  // inherited across exec
  close(fds[1]);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, True);  // forget earlier events
  // The clock starts before the child is created, so process creation is part of both times.
  const auto t0 = Clock::now();
  Child child(argv, {"DISPLAY=" + szDisplay, "KELVORA_PAINT_FD=" + std::to_string(fdChild),
                     "PATH=/usr/bin:/bin"});
  close(fdChild);
  const int fdX = ConnectionNumber(d);
  // Ends when both times are known or after five seconds; a time still missing then stays at -1.
  while (Ms(t0, Clock::now()) < 5000 && (s.msMapped < 0 || s.msPainted < 0)) {
    pollfd pfds[2] = {{fdX, POLLIN, 0}, {fds[0], POLLIN, 0}};
    XFlush(d);
    // Xlib may already have moved events from the socket into its own queue, where poll cannot see
    // them, so the queue is emptied before waiting.
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      // Takes the first ordinary window; override-redirect windows, such as menus and tooltips,
      // are passed over.
      if (ev.type == MapNotify && s.msMapped < 0 && !ev.xmap.override_redirect) {
        s.msMapped = Ms(t0, Clock::now());
        XWindowAttributes attrs{};
        XGetWindowAttributes(d, ev.xmap.window, &attrs);
        s.w = attrs.width;
        s.h = attrs.height;
      }
    }
    // The wait is at most 50 ms, so the five-second limit is checked even when neither descriptor
    // has news.
    if (poll(pfds, 2, 50) <= 0) continue;
    if ((pfds[1].revents & POLLIN) != 0 && s.msPainted < 0) {
      char buf[16];
      if (read(fds[0], buf, sizeof buf) > 0) s.msPainted = Ms(t0, Clock::now());
    }
  }
  close(fds[0]);
  // Counts from t0, not from the end of the loop, so memory is read at the same age in each run
  // that finished within a second.
  std::this_thread::sleep_until(t0 + std::chrono::seconds(1));
  // Must come before Stop, since the process's /proc entry goes away with it.
  s.kibPss = PssKib(child.pid());
  child.Stop();
  XSelectInput(d, DefaultRootWindow(d), NoEventMask);
  return s;
}

// Sorts its own copy, so the caller's order is kept. With an even count it takes the upper middle
// value: of 4 values, index 2, the third smallest.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench KELVORA BARE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
  // Our own Xvfb on a free display.
  int fds[2];
  if (pipe(fds) != 0) return 1;
  // With -displayfd Xvfb picks a free display number itself and writes it with a newline to the
  // descriptor. This pipe is made without close-on-exec so that the server can inherit it.
  Child xvfb({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", "-noreset"},
             {"PATH=/usr/bin:/bin"});
  // Our write end has to be closed here, or the read loop below would never see end of file if
  // Xvfb exits without writing a number.
  close(fds[1]);
  std::string szNumber;
  char ch = 0;
  while (read(fds[0], &ch, 1) == 1 && ch != '\n') szNumber += ch;
  close(fds[0]);
  const std::string szDisplay = ":" + szNumber;
  Display* d = XOpenDisplay(szDisplay.c_str());
  if (!xvfb.started() || d == nullptr) {
    std::fprintf(stderr, "startup_bench: Xvfb did not start\n");
    return 1;
  }
  // One warm-up of each, which also gives kelvora's window size.
  const Sample first = RunOnce(d, szDisplay, {argv[1]});
  // The bare program gets the size measured in the warm-up, so both windows cover the same area.
  const std::vector<std::string> bare = {argv[2], std::to_string(first.w), std::to_string(first.h)};
  RunOnce(d, szDisplay, bare);
  std::vector<double> kMapped, kPainted, kPss, bMapped, bPainted, bPss;
  for (int i = 0; i < runs; ++i) {
    const Sample k = RunOnce(d, szDisplay, {argv[1]});
    const Sample b = RunOnce(d, szDisplay, bare);
    kMapped.push_back(k.msMapped);
    kPainted.push_back(k.msPainted);
    kPss.push_back(k.kibPss);
    bMapped.push_back(b.msMapped);
    bPainted.push_back(b.msPainted);
    bPss.push_back(b.kibPss);
  }
  // The connection is closed while the server still runs; Xlib ends the program by default when it
  // finds its server gone.
  XCloseDisplay(d);
  xvfb.Stop();
  std::printf("window %dx%d, median of %d alternating runs under Xvfb\n", first.w, first.h, runs);
  std::printf("%-10s %12s %12s %12s\n", "", "mapped ms", "painted ms", "Pss MiB");
  std::printf("%-10s %12.1f %12.1f %12.2f\n", "kelvora", Median(kMapped), Median(kPainted),
              Median(kPss) / 1024);
  std::printf("%-10s %12.1f %12.1f %12.2f\n", "bare FLTK", Median(bMapped), Median(bPainted),
              Median(bPss) / 1024);
  std::printf("%-10s %12.2f %12.2f %12.2f\n", "ratio", Median(kMapped) / Median(bMapped),
              Median(kPainted) / Median(bPainted), Median(kPss) / Median(bPss));
  return 0;
}
