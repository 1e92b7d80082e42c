// The window backend lives in a module that is loaded only when a window
// is to open: the key mode and the terminal never load the toolkit and the
// X libraries it pulls in. The file is checked before dlopen sees it: a
// FIFO would block it for ever and a truncated file kill it with SIGBUS.
#include "window_module_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "system/file_descriptor.h"
#include "window_module.h"
#include "winlayer/backend_kit.h"

#ifndef KELVORA_MODULE_DIR
#define KELVORA_MODULE_DIR "/usr/local/lib/kelvora/modules"
#endif
#ifndef KELVORA_MODULE_RELDIR
#define KELVORA_MODULE_RELDIR "../lib/kelvora/modules"
#endif

namespace {

// Next to the program first (the build folder), then the library folder
// beside its bin/ (an installed tree, wherever it was moved), then where it
// was installed.
std::string FindModule() {
  const std::optional<std::filesystem::path> path =
      FindInFolders(ProgramFolders(KELVORA_MODULE_RELDIR, KELVORA_MODULE_DIR), kWindowModuleFile);
  return path ? path->string() : std::string();
}

bool ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
  return pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

std::optional<Elf64_Ehdr> ReadElfHeader(int fd) {
  Elf64_Ehdr header;
  if (!ReadAt(fd, &header, sizeof header, 0)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return std::nullopt;
  return header;
}

// The program's own class, byte order and machine, which the module must share.
std::optional<Elf64_Ehdr> ProgramHeader() {
  const FileDescriptor fd(open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
  return fd.get() >= 0 ? ReadElfHeader(fd.get()) : std::nullopt;
}

// Every loaded segment and the section table lie within the file.
bool Complete(int fd, const Elf64_Ehdr& header, off_t size) {
  const auto within = [size](std::uint64_t offset, std::uint64_t length) {
    return offset <= static_cast<std::uint64_t>(size) &&
           length <= static_cast<std::uint64_t>(size) - offset;
  };
  if (header.e_phentsize != sizeof(Elf64_Phdr) ||
      !within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr))) {
    return false;
  }
  if (header.e_shnum != 0 &&
      !within(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize)) {
    return false;
  }
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!ReadAt(fd, &segment, sizeof segment,
                static_cast<off_t>(header.e_phoff + i * sizeof(Elf64_Phdr))) ||
        !within(segment.p_offset, segment.p_filesz)) {
      return false;
    }
  }
  return true;
}

// Empty when the file may be handed to dlopen, else what is wrong with it.
std::string CheckModuleFile(const std::string& szPath) {
  struct stat st;
  if (stat(szPath.c_str(), &st) != 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  // Not blocking, in case it became something else since.
  const FileDescriptor fd(open(szPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return "not a regular file";
  const std::optional<Elf64_Ehdr> header = ReadElfHeader(fd.get());
  if (!header) return "not a shared library (no ELF header)";
  const std::optional<Elf64_Ehdr> program = ProgramHeader();
  if (header->e_ident[EI_CLASS] != ELFCLASS64 ||
      (program && (header->e_ident[EI_DATA] != program->e_ident[EI_DATA] ||
                   header->e_machine != program->e_machine))) {
    return "built for another machine";
  }
  if (header->e_type != ET_DYN) return "not a shared library";
  if (!Complete(fd.get(), *header, st.st_size)) return "truncated";
  return {};
}

LoadedWindowModule Load() {
  LoadedWindowModule loaded;
  loaded.szPath = FindModule();
  if (loaded.szPath.empty()) {
    loaded.szProblem = "not found";
    return loaded;
  }
  loaded.szProblem = CheckModuleFile(loaded.szPath);
  if (!loaded.szProblem.empty()) return loaded;
  void* module = dlopen(loaded.szPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* szError = dlerror();
    loaded.szProblem = std::string("cannot be loaded: ") + (szError != nullptr ? szError : "");
    return loaded;
  }
  using Entry = decltype(&KelvoraWindowModuleBackend);
  const auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowModuleEntry));
  loaded.backend = entry != nullptr ? entry() : nullptr;
  if (loaded.backend == nullptr) {
    loaded.szProblem = std::string("not Kelvora's window module (no ") + kWindowModuleEntry + ")";
    dlclose(module);
  }
  return loaded;
}

}  // namespace

const LoadedWindowModule& LoadWindowModule() {
  static const LoadedWindowModule loaded = Load();
  return loaded;
}
