// The --terminal switch on the command line, beside "-h" and the key mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app/command_line.h"

namespace {

TEST(TerminalSwitch, StandsFirstOrAfterTheHelpSwitch) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool fTerminal;
    bool fError;
  };
  // fTerminal and fError are independent: a repeated switch still sets fTerminal while being a
  // usage error, whereas one after another argument is only an error.
  const std::vector<Case> cases = {
      {"alone", {"--terminal"}, true, false},
      {"after -h", {"-h", "--terminal"}, true, false},
      {"after \\h", {"\\h", "--terminal"}, true, false},
      {"not given", {}, false, false},
      {"before -h, which then is not first", {"--terminal", "-h"}, true, false},
      {"after another argument", {"x", "--terminal"}, false, true},
      {"twice", {"--terminal", "--terminal"}, true, true},
      {"with the key mode", {"--terminal", "--keys", "1"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // The program name takes argv[0]. It goes in before any pointer is taken, since inserting
    // moves the strings and would leave pointers stale.
    args.insert(args.begin(), "kelvora");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // argv ends in a null pointer that argc does not count.
    argv.push_back(nullptr);
    const CommandLine line = ParseCommandLine(static_cast<int>(args.size()), argv.data());
    EXPECT_EQ(line.fTerminal, c.fTerminal);
    EXPECT_EQ(!line.szUsageError.empty(), c.fError) << line.szUsageError;
    // Holds for the --keys row too, which is refused.
    EXPECT_FALSE(line.fKeys);
  }
}

}  // namespace
