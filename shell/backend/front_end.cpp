// The rules, in order:
// - `--terminal`: the terminal, which must be there;
// - no DISPLAY and a terminal: the terminal (over SSH, on a console);
// - otherwise the window, if its module loads and its display opens; the
//   terminal where there is one if no display opens;
// - a module that is missing or broken: the terminal where there is one,
//   else nothing.
#include "front_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/terminal_backend.h"
#include "window_module.h"
#include "window_module_loader.h"

namespace {

// Enough for any path a user would read.
constexpr std::size_t kPathShown = 1024;

// Why standard input and output are not a terminal that can be drawn on,
// or empty when they are.
std::string TerminalUnusableReason() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return "standard input and output are not both a terminal";
  }
  const char* szTerm = std::getenv("TERM");
  if (szTerm == nullptr || *szTerm == '\0') return "TERM does not name the terminal type";
  if (std::string_view(szTerm) == "dumb") return "the terminal type dumb cannot move the cursor";
  return {};
}

bool DisplaySet() {
  const char* szDisplay = std::getenv("DISPLAY");
  return szDisplay != nullptr && *szDisplay != '\0';
}

std::string ModuleProblem(const LoadedWindowModule& module) {
  if (module.szPath.empty()) {
    return std::string("the window's module ") + kWindowModuleFile + " was not found";
  }
  return "the window's module " + PrintableArgument(module.szPath, kPathShown) + " is " +
         module.szProblem;
}

}  // namespace

FrontEnd ChooseFrontEnd(const CommandLine& line) {
  const std::string szNoTerminal = TerminalUnusableReason();
  const bool fTerminal = szNoTerminal.empty();
  if (line.fTerminal) {
    if (!fTerminal) return {nullptr, "cannot draw in this terminal: " + szNoTerminal};
    return {term::TerminalBackend(), {}};
  }
  if (!DisplaySet() && fTerminal) return {term::TerminalBackend(), {}};
  const LoadedWindowModule& module = LoadWindowModule();
  if (module.backend == nullptr) {
    const std::string szProblem = ModuleProblem(module);
    if (!fTerminal) return {nullptr, szProblem + "; kelvora --keys SEQUENCE runs without a window"};
    std::fprintf(stderr, "kelvora: %s; the calculator opens in the terminal\n", szProblem.c_str());
    return {term::TerminalBackend(), {}};
  }
  // The display is opened here, before the layer starts, so that the layer
  // is handed the one backend that shows the calculator.
  if (module.backend->Open()) return {module.backend, {}};
  static constexpr char kNoDisplay[] = "no display could be opened";
  if (!fTerminal) {
    return {nullptr, std::string(kNoDisplay) + "; kelvora --keys SEQUENCE runs without one"};
  }
  std::fprintf(stderr, "kelvora: %s; the calculator opens in the terminal\n", kNoDisplay);
  return {term::TerminalBackend(), {}};
}
