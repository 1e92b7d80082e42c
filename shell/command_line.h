// The command line: the calculator's own "-h" / "\h" switch, and the key
// mode `--keys SEQUENCE [--trace]`.
#pragma once

#include <string>
#include <string_view>

struct CommandLine {
  bool fKeys = false;
  std::string_view szSequence;
  bool fTrace = false;
  std::string szUsageError;  // empty when the line is usable
};

CommandLine ParseCommandLine(int argc, char** argv);

// An argument as a message may echo it: control characters and bytes above
// 0x7E escaped (\n, \t, \x1b), and a long one cut to its start and "...",
// so the message stays one short line of plain text.
std::string PrintableArgument(std::string_view sz);

inline constexpr std::string_view kUsage =
    "usage: kelvora [-h | \\h]\n"
    "       kelvora [-h | \\h] --keys SEQUENCE [--trace]\n";
