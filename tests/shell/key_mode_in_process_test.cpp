// Runs of the key mode one after the other in one process, as the tests
// and a host program make them: each starts from a fresh calculator.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "keymode/key_mode.h"

namespace {

std::string RunKeys(const char* szSequence) {
  // Without help, which would look for its library.
  char szProgram[] = "kelvora";
  char szNoHelp[] = "-h";
  char* argv[] = {szProgram, szNoHelp, nullptr};
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunKeyMode(2, argv, szSequence, false, out, err), 0);
  EXPECT_EQ(err.str(), "");
  return out.str();
}

TEST(KeyModeInProcess, EachRunStartsFromAFreshCalculator) {
  struct Case {
    const char* name;
    const char* szFirst;
    const char* szSecond;
    const char* expected;  // what the second run prints
  };
  const Case cases[] = {
      // The memory view key is disabled at start, so the view shows nothing.
      {"memory of the earlier run", "5{sto}", "{mview}", "0\n"},
      {"memory added to in the earlier run", "7{madd}", "{rcl}", "0\n"},
      // "=" repeats nothing: no operation was done in this run.
      {"last operation of the earlier run", "2+3==", "4=", "4.\n"},
      {"operator pending from the earlier run", "9*", "2=", "2.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunKeys(c.szFirst);
    EXPECT_EQ(RunKeys(c.szSecond), c.expected);
  }
}

}  // namespace
