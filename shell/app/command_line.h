// The command line: the calculator's own "-h" / "\h" switch, the key mode
// `--keys SEQUENCE [--trace]` or `--keys-file FILE [--trace]`, `--terminal`
// for the window in the terminal,
// and --help and --version as the first argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct CommandLine {
  bool fTerminal = false;  // the window in the terminal, even where a display exists
  bool fKeys = false;
  bool fKeysFile = false;       // with fKeys: the sequences come from szKeysFile
  std::string_view szSequence;  // with --keys
  std::string_view szKeysFile;  // with --keys-file: a file of sequences, "-" standard input
  bool fTrace = false;
  bool fShowUsage = false;    // --help
  bool fShowVersion = false;  // --version
  std::string szUsageError;   // empty when the line is usable
};

CommandLine ParseCommandLine(int argc, char** argv);

// An argument as a message may echo it: control characters and bytes above
// 0x7E escaped (\n, \t, \x1b), and a long one cut to its start and "...",
// so the message stays one short line of plain text.
std::string PrintableArgument(std::string_view sz, std::size_t cchShown = 40);

inline constexpr std::string_view kUsage =
    "usage: kelvora [-h | \\h] [--terminal]\n"
    "       kelvora [-h | \\h] --keys SEQUENCE [--trace]\n"
    "       kelvora [-h | \\h] --keys-file FILE [--trace]\n";

inline constexpr std::string_view kHelpText =
    "usage: kelvora [-h | \\h] [--terminal]\n"
    "       kelvora [-h | \\h] --keys SEQUENCE [--trace]\n"
    "       kelvora [-h | \\h] --keys-file FILE [--trace]\n"
    "       kelvora --help | --version\n"
    "\n"
    "Kelvora, a programmer's calculator. Without options it opens its window,\n"
    "or with no X display, in the terminal.\n"
    "\n"
    "  -h, \\h             turn help off\n"
    "  --terminal         open the calculator in this terminal, even with a display\n"
    "  --keys SEQUENCE    run without a window: feed SEQUENCE to the calculator\n"
    "                     and print what its display shows, e.g. --keys '12+3='\n"
    "  --keys-file FILE   one session over the lines of FILE (- for standard\n"
    "                     input), printing what --keys prints after each line\n"
    "  --trace            with --keys, print the display after every token\n"
    "  --help             print this text\n"
    "  --version          print the name and version\n"
    "\n"
    "Key mode: a character stands for itself as typed; {name} clicks a key or a\n"
    "menu item ({hex}, {sto}, {mview}), {f3}o etc. send prefix keys (see kelvora(1)).\n"
    "\n"
    "Environment:\n"
    "  KELVORA_HELP_DIR   the folder holding the help library Kelvo.hlp\n";
