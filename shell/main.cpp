// The program's entry: the key mode on the headless backend, or the window
// on the display backend or in the terminal.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "backend/display_backend.h"
#include "backend/terminal/terminal_backend.h"
#include "command_line.h"
#include "keymode/key_mode.h"
#include "resources/resources.h"
#include "settings.h"
#include "startup.h"
#include "winlayer/win.h"

namespace {

int RunKeyFileNamed(int argc, char** argv, const CommandLine& line) {
  // Lines come and go in large blocks; each answer is flushed on its own.
  std::ios::sync_with_stdio(false);
  if (line.szSequence == "-")
    return RunKeyFile(argc, argv, std::cin, line.fTrace, std::cout, std::cerr);
  std::ifstream file{std::string(line.szSequence)};
  if (!file) {
    std::cerr << "kelvora: --keys-file: cannot read " << PrintableArgument(line.szSequence) << ": "
              << std::strerror(errno) << '\n';
    return kExitUsage;
  }
  return RunKeyFile(argc, argv, file, line.fTrace, std::cout, std::cerr);
}

}  // namespace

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
  if (line.fKeysFile) return RunKeyFileNamed(argc, argv, line);
  if (line.fKeys) return RunKeyMode(argc, argv, line.szSequence, line.fTrace, std::cout, std::cerr);
  Backend* backend = nullptr;
  const char* szDisplay = std::getenv("DISPLAY");
  const bool fDisplay = szDisplay != nullptr && *szDisplay != '\0';
  if (line.fTerminal) {
    if (!term::TerminalUsable()) {
      std::cerr << "kelvora: --terminal needs a terminal on standard input and output\n";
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
  SettingsFile settings(SettingsPath(), std::cerr);
  settings.Load();
  UseSettingsFile(&settings);
  const int status = KelvoraMain(argc, argv);
  UseSettingsFile(nullptr);
  return status;
}
