/*
 * Runs the kelvora program as a child process and reduces the outcome to one status and two texts.
 * The child gets a copy of the caller's environment with the requested changes applied. ExpectKeys
 * builds on this to check key sequences, one process per case.
 */
#include "run_kelvora.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

extern char** environ;

namespace {

std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** p = environ; *p != nullptr; ++p) {
    const std::string entry = *p;
    const std::string name = entry.substr(0, entry.find('='));
    // Changed names are left out here and added below, so the old value cannot remain beside the
    // new one.
    if (changes.find(name) == changes.end()) env.push_back(entry);
  }
  for (const auto& [name, value] : changes) {
    if (value != kUnset) env.push_back(name + "=" + value);
  }
  return env;
}

}  // namespace

ProcessResult RunKelvora(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
  std::vector<std::string> argv = {KELVORA_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  const ChildResult child = RunToEnd(argv, ChildEnvironment(env), std::chrono::seconds(20));
  ProcessResult result{-1, child.szOut, child.szErr};
  if (child.fExited) {
    result.status = child.status;
  } else if (child.status >= 0) {
    // This is the shell's form for a signal: 11 becomes 139. With no status the result stays -1.
    result.status = 128 + child.status;
  }
  return result;
}

void ExpectKeys(const std::vector<KeysCase>& cases) {
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.szKeys);
    const ProcessResult result = RunKelvora({"--keys", c.szKeys}, {{"KELVORA_HELP_DIR", kUnset}});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.expectedOut);
    EXPECT_EQ(result.err, "");
  }
}
