/*
 * Spawns a program, drains its output and reaps it, with one deadline in RunToEnd covering both
 * the reading and the wait for the exit. The pipes are read until both reach end of file or time
 * runs out, and the exit status is collected after that. Child holds the pid and resets it to -1
 * once the process is reaped, which turns later Wait and Stop calls into no-ops.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The pointers refer into v, so v must outlive the result and stay unchanged.
std::vector<char*> CStrings(const std::vector<std::string>& v) {
  std::vector<char*> out;
  for (const std::string& s : v) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

// waitpid takes no time limit, hence the polling every 5 ms. It is asked before the clock is
// checked, so a timeout of 0 still collects a child that has already ended.
std::optional<ChildResult> Reap(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  while (true) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 || Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ChildResult result;
  result.fExited = WIFEXITED(status);
  result.status = result.fExited ? WEXITSTATUS(status) : WTERMSIG(status);
  return result;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int fdOut,
             int fdErr, int fdIn) {
  if (argv.empty()) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves close-on-exec off on the copies, so the child keeps those while this original
  // closes at exec.
  const int fdNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  posix_spawn_file_actions_adddup2(&actions, fdIn >= 0 ? fdIn : fdNull, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fdOut >= 0 ? fdOut : fdNull, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fdErr >= 0 ? fdErr : fdNull, STDERR_FILENO);
  auto cargv = CStrings(argv);
  auto cenv = CStrings(env);
  if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data()) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(fdNull);
}

std::optional<ChildResult> Child::Wait(std::chrono::milliseconds timeout) {
  // Passing -1 on to waitpid would reap any child of this process.
  if (pid_ <= 0) return std::nullopt;
  auto r = Reap(pid_, timeout);
  if (r) pid_ = -1;
  return r;
}

void Child::Stop() {
  if (pid_ <= 0 || Wait(std::chrono::milliseconds(0))) return;
  kill(pid_, SIGTERM);
  if (!Wait(std::chrono::seconds(5))) {
    kill(pid_, SIGKILL);
    Wait(std::chrono::seconds(5));
  }
}

ChildResult RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     std::chrono::milliseconds timeout) {
  ChildResult result;
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  Child child(argv, env, out[1], err[1]);
  // While the parent holds a write end, read would not report end of file after the child exits.
  close(out[1]);
  close(err[1]);
  const auto deadline = Clock::now() + timeout;
  // Polling both pipes keeps a child from blocking on a full one while the parent waits on the
  // other.
  std::array<pollfd, 2> fds = {{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
  std::array<std::string*, 2> sinks = {&result.szOut, &result.szErr};
  int open = child.started() ? 2 : 0;
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A child that hangs is a failure, not a hung run.
    if (left <= 0 || poll(fds.data(), fds.size(), static_cast<int>(left)) <= 0) break;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 4096> buffer;
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (auto r = child.Wait(std::max(left, std::chrono::milliseconds(0)))) {
    result.fExited = r->fExited;
    result.status = r->status;
  } else {
    // The result keeps fExited false and status -1, which sets a timeout apart from a death by
    // signal.
    child.Stop();
  }
  return result;
}
