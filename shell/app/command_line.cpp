/*
 * Sorts the arguments into one of four outcomes: usage or version, terminal, key mode, or the
 * window. An index moves over the arguments in a fixed order, so an option counts only in its
 * place. Mistakes are returned as text in szUsageError.
 */
#include "command_line.h"

#include <span>

#include "winlayer/printable_text.h"

namespace {

bool IsHelpSwitch(std::string_view szArg) { return szArg == "-h" || szArg == "\\h"; }

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  const std::span<char*> args(argv, static_cast<std::size_t>(argc > 0 ? argc : 0));
  std::size_t i = 1;
  if (i < args.size()) {
    const std::string_view szFirst = args[i];
    line.fShowUsage = szFirst == "--help";
    line.fShowVersion = szFirst == "--version";
    if (line.fShowUsage || line.fShowVersion) return line;
  }
  // A leading help switch is stepped over, so "-h --keys 12" still enters key mode.
  if (i < args.size() && IsHelpSwitch(args[i])) ++i;
  if (i < args.size() && std::string_view(args[i]) == "--terminal") {
    line.fTerminal = true;
    ++i;
  }
  const auto IsKeyOption = [](std::string_view szArg) {
    return szArg == "--keys" || szArg == "--keys-file";
  };
  if (i >= args.size() || !IsKeyOption(args[i]) || line.fTerminal) {
    // The window: only the first argument counts, but the key mode's
    // options anywhere else are a mistake worth reporting.
    for (std::size_t j = 1; j < args.size(); ++j) {
      const std::string_view szArg = args[j];
      // When --terminal was accepted, i - 1 is its own index, so only a further one is reported;
      // the last misplaced option found is the one named.
      if (IsKeyOption(szArg) || szArg == "--trace" || (szArg == "--terminal" && j != i - 1)) {
        line.szUsageError = "misplaced option " + PrintableArgument(szArg);
      }
    }
    return line;
  }
  line.fKeys = true;
  line.fKeysFile = std::string_view(args[i]) == "--keys-file";
  if (++i >= args.size()) {
    line.szUsageError = line.fKeysFile ? "--keys-file needs a file" : "--keys needs a key sequence";
    return line;
  }
  (line.fKeysFile ? line.szKeysFile : line.szSequence) = args[i++];
  if (i < args.size() && std::string_view(args[i]) == "--trace") {
    line.fTrace = true;
    ++i;
  }
  // fKeys stays set beside the error, so a caller has to look at szUsageError first.
  if (i < args.size()) line.szUsageError = "unexpected argument " + PrintableArgument(args[i]);
  return line;
}

std::string PrintableArgument(std::string_view sz, std::size_t cchShown) {
  return PrintableText(sz, cchShown);
}
