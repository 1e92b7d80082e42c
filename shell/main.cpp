// The program's entry: the key mode on the headless backend, or the window
// on the display backend.
#include <iostream>

#include "backend/display_backend.h"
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
  Backend* backend = DisplayBackend();
  if (backend == nullptr) {
    std::cerr << "kelvora: this build has no display; use kelvora --keys SEQUENCE\n";
    return kExitNoWindowSystem;
  }
  WinSetBackend(backend);
  WinSetResources(&CalcResources());
  return KelvoraMain(argc, argv);
}
