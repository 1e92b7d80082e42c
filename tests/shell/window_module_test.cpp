// The window module as the program finds it beside itself: each broken
// kind is refused with its reason in one line, before the loader sees it.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kModule = fs::path(KELVORA_EXE).parent_path() / "kelvora-fltk.so";

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
}

// A copy of the program in a folder of its own, with what the case puts
// beside it as the module.
class ModuleBeside : public ::testing::Test {
 protected:
  void SetUp() override {
    char szTemplate[] = "/tmp/kelvora-module-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    dir_ = szTemplate;
    fs::copy_file(KELVORA_EXE, dir_ / "kelvora");
    if (fs::exists(KELVORA_INSTALLED_MODULE)) {
      GTEST_SKIP() << "an installed module at " << KELVORA_INSTALLED_MODULE << " would be found";
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Without a terminal, with a display named that no server answers.
  ChildResult Run() const {
    return RunToEnd({(dir_ / "kelvora").string()}, {"DISPLAY=:59997", "TERM=xterm"}, 10s);
  }

  // The program ends at once, saying in one line why the module is refused
  // and what runs without it.
  void ExpectRefused(const char* szReason) const {
    const ChildResult r = Run();
    ASSERT_TRUE(r.fExited) << "ended by signal " << r.status << ": " << r.szErr;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.szOut, "");
    EXPECT_EQ(r.szErr.find('\n'), r.szErr.size() - 1) << r.szErr;
    EXPECT_NE(r.szErr.find(szReason), std::string::npos) << r.szErr;
    EXPECT_NE(r.szErr.find("kelvora --keys"), std::string::npos) << r.szErr;
  }

  fs::path dir_;
};

TEST_F(ModuleBeside, EachBrokenKindIsNamedAndNothingHangsOrCrashes) {
  ASSERT_TRUE(fs::exists(kModule)) << kModule;
  const std::string szModule = ReadAll(kModule);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, "kelvora-fltk.so was not found"},
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "is not a regular file"},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); },
       "is not a regular file"},
      {"not ELF", [](const fs::path& path) { WriteAll(path, "#!/bin/sh\nexit 0\n"); },
       "is not a shared library (no ELF header)"},
      {"empty", [](const fs::path& path) { WriteAll(path, ""); },
       "is not a shared library (no ELF header)"},
      {"truncated", [&](const fs::path& path) { WriteAll(path, szModule.substr(0, 40000)); },
       "is truncated"},
      {"cut inside its header",
       [&](const fs::path& path) { WriteAll(path, szModule.substr(0, 100)); }, "is truncated"},
      {"another machine",
       [&](const fs::path& path) {
         std::string other = szModule;
         other[offsetof(Elf64_Ehdr, e_machine)] ^= 0x40;
         WriteAll(path, other);
       },
       "is built for another machine"},
      {"another library", [](const fs::path& path) { fs::copy_file(KELVORA_OTHER_MODULE, path); },
       "is not Kelvora's window module"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir_ / "kelvora-fltk.so";
    fs::remove_all(path);
    c.make(path);
    ExpectRefused(c.reason);
  }
}

TEST_F(ModuleBeside, AnUnreadableModuleIsRefusedWithItsReason) {
  // Root reads a file of mode 0 all the same: there is nothing to refuse.
  if (geteuid() == 0) GTEST_SKIP() << "run as root, which reads an unreadable module";
  const fs::path path = dir_ / "kelvora-fltk.so";
  fs::remove_all(path);
  WriteAll(path, ReadAll(kModule));
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  ExpectRefused("cannot be read");
}

// The path is echoed escaped, as every message echoes what it did not write.
TEST_F(ModuleBeside, ThePathInTheReasonIsEscaped) {
  const fs::path odd = dir_ / "a\x1b[2Jb";
  fs::create_directory(odd);
  fs::rename(dir_ / "kelvora", odd / "kelvora");
  WriteAll(odd / "kelvora-fltk.so", "text");
  const ChildResult r = RunToEnd({(odd / "kelvora").string()}, {"DISPLAY=:59997"}, 10s);
  ASSERT_TRUE(r.fExited);
  EXPECT_EQ(r.szErr.find('\x1b'), std::string::npos) << r.szErr;
  EXPECT_NE(r.szErr.find("a\\x1b[2Jb"), std::string::npos) << r.szErr;
}

}  // namespace
