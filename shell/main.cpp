// The program's entry: the key mode on the headless backend, or the
// calculator's window on the front end that backend/front_end.cpp chooses.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/startup.h"
#include "backend/front_end.h"
#include "keymode/key_mode.h"
#include "resources/resources.h"
#include "settings/settings.h"
#include "winlayer/win.h"

namespace {

int RunKeyFileNamed(int argc, char** argv, const CommandLine& line) {
  // Lines come and go in large blocks; each answer is flushed on its own.
  std::ios::sync_with_stdio(false);
  if (line.szKeysFile == "-")
    return RunKeyFile(argc, argv, std::cin, line.fTrace, std::cout, std::cerr);
  std::ifstream file{std::string(line.szKeysFile)};
  if (!file) {
    std::cerr << "kelvora: --keys-file: cannot read " << PrintableArgument(line.szKeysFile) << ": "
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
  const FrontEnd front = ChooseFrontEnd(line);
  if (front.backend == nullptr) {
    std::cerr << "kelvora: " << front.szError << '\n';
    return kExitNoWindowSystem;
  }
  WinSetBackend(front.backend);
  WinSetResources(&CalcResources());
  SettingsFile settings(SettingsPath(), std::cerr);
  settings.Load();
  return KelvoraMain(argc, argv, &settings);
}
