// Child processes for the tests and benchmarks: a program started with a
// given environment, its output captured or dropped, waited for with a time
// limit, and never left running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct ChildResult {
  bool fExited = false;
  int status = -1;  // exit status, or the signal when not exited
  std::string szOut, szErr;
};

class Child {
 public:
  // Starts argv[0], a path, with exactly env. Standard input, output and
  // error are /dev/null unless descriptors are given. Descriptors without
  // close-on-exec are inherited.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int fdOut = -1,
        int fdErr = -1, int fdIn = -1);
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit, if it comes within the time.
  std::optional<ChildResult> Wait(std::chrono::milliseconds timeout);
  // Asks the child to end (SIGTERM) and kills it when it does not.
  void Stop();

 private:
  pid_t pid_ = -1;
};

// Runs a program to its end with its output captured; a program still
// running after the time is killed.
ChildResult RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     std::chrono::milliseconds timeout);
