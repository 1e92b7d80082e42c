// The program's entry: the key mode on the headless backend, or the
// calculator's window on the front end that backend/front_end.cpp chooses.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include "app/command_line.h"
#include "app/startup.h"
#include "backend/front_end.h"
#include "keymode/key_mode.h"
#include "resources/resources.h"
#include "settings/settings.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

// Standard output for the key mode, which keeps the reason of the first
// write that failed (iostreams keep only that one did).
class OutputBuffer final : public std::streambuf {
 public:
  OutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override {
    if (Drain() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  int sync() override { return Drain(); }

 private:
  int Drain() {
    for (const char* p = pbase(); p < pptr() && error_ == 0;) {
      const ssize_t n = write(STDOUT_FILENO, p, static_cast<std::size_t>(pptr() - p));
      if (n > 0) p += n;
      if (n < 0 && errno != EINTR) error_ = errno;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0 ? 0 : -1;
  }

  char buffer_[65536];
  int error_ = 0;
};

int RunKeyFileNamed(int argc, char** argv, const CommandLine& line, std::ostream& out) {
  if (line.szKeysFile == "-") {
    return RunKeyFile(argc, argv, STDIN_FILENO, "standard input", line.fTrace, out, std::cerr);
  }
  const std::string szName = PrintableArgument(line.szKeysFile);
  int fd = open(std::string(line.szKeysFile).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    fd = -1;
    errno = EISDIR;
  }
  if (fd < 0) {
    std::cerr << "kelvora: --keys-file: cannot read " << szName << ": " << std::strerror(errno)
              << '\n';
    return kExitUsage;
  }
  const int status = RunKeyFile(argc, argv, fd, szName, line.fTrace, out, std::cerr);
  close(fd);
  return status;
}

// What the key mode printed is its work: a write, flush or close of the
// output that fails (a full disk, a closed descriptor) is reported, never
// passed over with status 0.
int CloseOutput(std::ostream& out, const OutputBuffer& buffer, int status) {
  out.flush();
  int error = buffer.Error();
  if (error == 0 && close(STDOUT_FILENO) != 0) error = errno;
  if (error == 0) return status;
  std::cerr << "kelvora: cannot write the output: " << std::strerror(error) << '\n';
  return status == kExitOk ? kExitLostWork : status;
}

int RunKeys(int argc, char** argv, const CommandLine& line) {
  OutputBuffer buffer;
  std::ostream out(&buffer);
  try {
    const int status = line.fKeysFile
                           ? RunKeyFileNamed(argc, argv, line, out)
                           : RunKeyMode(argc, argv, line.szSequence, line.fTrace, out, std::cerr);
    return CloseOutput(out, buffer, status);
  } catch (const std::bad_alloc&) {
    std::cerr << "kelvora: out of memory\n";
    return kExitLostWork;
  }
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
    return kExitOk;
  }
  if (line.fShowVersion) {
    std::cout << "kelvora " KELVORA_VERSION "\n";
    return kExitOk;
  }
  if (line.fKeys) return RunKeys(argc, argv, line);
  const FrontEnd front = ChooseFrontEnd(line);
  if (front.backend == nullptr) {
    std::cerr << "kelvora: " << front.szError << '\n';
    return kExitNoWindowSystem;
  }
  WinSetBackend(front.backend);
  WinSetResources(&CalcResources());
  SettingsFile settings(SettingsPath(), WinReportStream());
  settings.Load();
  return KelvoraMain(argc, argv, &settings);
}
