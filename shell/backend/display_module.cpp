// The display backend lives in a module that is loaded only when a window
// is to open: the key mode and the terminal never load the toolkit and the
// X libraries it pulls in.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "display_backend.h"
#include "winlayer/backend_kit.h"

#ifndef KELVORA_MODULE_DIR
#define KELVORA_MODULE_DIR "/usr/local/lib/kelvora/modules"
#endif
#ifndef KELVORA_MODULE_RELDIR
#define KELVORA_MODULE_RELDIR "../lib/kelvora/modules"
#endif

namespace {

constexpr char szModuleName[] = "kelvora-fltk.so";
constexpr char szEntryName[] = "KelvoraDisplayModuleBackend";

// Next to the program first (the build folder), then the library folder
// beside its bin/ (an installed tree, wherever it was moved), then where it
// was installed.
std::string FindModule() {
  const std::optional<std::filesystem::path> path =
      FindInFolders(ProgramFolders(KELVORA_MODULE_RELDIR, KELVORA_MODULE_DIR), szModuleName);
  return path ? path->string() : std::string();
}

Backend* LoadDisplayModule() {
  const std::string szPath = FindModule();
  if (szPath.empty()) return nullptr;  // a build without a toolkit
  void* module = dlopen(szPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "kelvora: %s\n", dlerror());
    return nullptr;
  }
  using Entry = Backend* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, szEntryName));
  return entry != nullptr ? entry() : nullptr;
}

}  // namespace

Backend* DisplayBackend() {
  static Backend* const backend = LoadDisplayModule();
  return backend;
}
