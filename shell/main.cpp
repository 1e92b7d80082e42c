// The program's entry: the key mode on the headless backend, or the window
// on the display backend or in the terminal.
#include <cstdlib>
#include <iostream>

#include "backend/display_backend.h"
#include "backend/terminal/terminal_backend.h"
#include "command_line.h"
#include "keymode/key_mode.h"
#include "resources/resources.h"
#include "startup.h"
#include "winlayer/win.h"

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.szUsageError.empty()) {
    std::cerr << "kelvora: " << line.szUsageError << '\n' << kUsage;
    return kExitUsage;
  }
  if (line.fShowUsage) {
    std::cout << kHelpText;
    return 0;
  }
  if (line.fShowVersion) {
    std::cout << "kelvora " KELVORA_VERSION "\n";
    return 0;
  }
  if (line.fKeys) return RunKeyMode(argc, argv, line.szSequence, line.fTrace, std::cout, std::cerr);
  Backend* backend = nullptr;
  const char* szDisplay = std::getenv("DISPLAY");
  const bool fDisplay = szDisplay != nullptr && *szDisplay != '\0';
  if (line.fTerminal) {
    if (!term::TerminalUsable()) {
      std::cerr << "kelvora: cannot draw in this terminal: " << term::TerminalUnusableReason()
                << "\n";
      return kExitNoWindowSystem;
    }
    backend = term::TerminalBackend();
  } else if (!fDisplay && term::TerminalUsable()) {
    // Over SSH or on a console the window opens in the terminal.
    backend = term::TerminalBackend();
  } else {
    backend = DisplayBackend();
    if (backend != nullptr && term::TerminalUsable()) {
      backend = term::DisplayOrTerminalBackend(backend);
    }
  }
  if (backend == nullptr) {
    std::cerr << "kelvora: this build has no display; use kelvora --keys SEQUENCE\n";
    return kExitNoWindowSystem;
  }
  WinSetBackend(backend);
  WinSetResources(&CalcResources());
  return KelvoraMain(argc, argv);
}
