// The command line: the calculator's own "-h" / "\h" switch, and the key
// mode `--keys SEQUENCE [--trace]`, and `--terminal` for the window in the
// terminal.
#pragma once

#include <string>
#include <string_view>

struct CommandLine {
  bool fTerminal = false;  // the window in the terminal, even where a display exists
  bool fKeys = false;
  std::string_view szSequence;
  bool fTrace = false;
  std::string szUsageError;  // empty when the line is usable
};

CommandLine ParseCommandLine(int argc, char** argv);

inline constexpr std::string_view kUsage =
    "usage: kelvora [-h | \\h] [--terminal]\n"
    "       kelvora [-h | \\h] --keys SEQUENCE [--trace]\n";
