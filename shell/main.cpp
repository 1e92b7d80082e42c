// The program's entry: the key mode on the headless backend, or the
// calculator's window on the front end that backend/front_end.cpp chooses.
#include <iostream>

#include "backend/front_end.h"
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
  const FrontEnd front = ChooseFrontEnd(line);
  if (front.backend == nullptr) {
    std::cerr << "kelvora: " << front.szError << '\n';
    return kExitNoWindowSystem;
  }
  WinSetBackend(front.backend);
  WinSetResources(&CalcResources());
  return KelvoraMain(argc, argv);
}
