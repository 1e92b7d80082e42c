// Reading the help library file: only a regular file is read, and nothing
// put in its place (a FIFO above all) may hold the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "resources/resources.h"
#include "script_session.h"
#include "shell/app/startup.h"
#include "shell/state/shell_state.h"
#include "winlayer/help_library.h"
#include "winlayer/win.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class HelpLibraryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kelvora-hlpfile-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "Kelvo.hlp").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the read on a thread; should it block, a writer that opens and
  // closes the FIFO lets it go, and the test fails.
  template <typename Read>
  void ExpectNoBlock(Read read) {
    std::atomic<bool> fDone = false;
    std::thread reader([&] {
      read();
      fDone = true;
    });
    for (int i = 0; i < 500 && !fDone; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(fDone) << "the read blocked on the FIFO";
    while (!fDone) {
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      std::this_thread::sleep_for(10ms);
    }
    reader.join();
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(HelpLibraryFile, OnlyARegularFileWithinTheBoundIsRead) {
  EXPECT_FALSE(ReadHelpLibraryFile(path_, 64).has_value()) << "missing";
  std::ofstream(path_, std::ios::binary) << "KELVORA-HELP 1\npanel 136 x\n";
  EXPECT_EQ(ReadHelpLibraryFile(path_, 64), "KELVORA-HELP 1\npanel 136 x\n");
  EXPECT_EQ(ReadHelpLibraryFile(path_, 5), "KELVO");
  fs::resize_file(path_, kMaxHelpLibraryBytes + 1);
  EXPECT_FALSE(ReadHelpLibraryFile(path_, 64).has_value()) << "over the bound";
  fs::remove(path_);
  fs::create_directory(path_);
  EXPECT_FALSE(ReadHelpLibraryFile(path_, 64).has_value()) << "a folder";
  fs::remove(path_);
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  ExpectNoBlock([&] { EXPECT_FALSE(ReadHelpLibraryFile(path_, 64).has_value()) << "a FIFO"; });
  fs::remove(path_);
  ASSERT_EQ(symlink("/dev/zero", path_.c_str()), 0);
  EXPECT_FALSE(ReadHelpLibraryFile(path_, 64).has_value()) << "a device";
}

// The library is checked at start-up and read at the first help request;
// a FIFO swapped in between is refused like an unreadable library: the help
// manager reports it, and the calculator says the library is not available.
TEST_F(HelpLibraryFile, FifoSwappedInAfterStartUpIsReportedNotWaitedOn) {
  std::ifstream shipped(KELVORA_HELP_SOURCE, std::ios::binary);
  std::ofstream(path_, std::ios::binary) << shipped.rdbuf();
  setenv("KELVORA_HELP_DIR", folder_.c_str(), 1);
  std::string args[] = {"kelvora"};
  char* argv[] = {args[0].data(), nullptr};
  std::vector<std::string> shown;
  ScriptSession session({[&] {
                           fs::remove(path_);
                           ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
                         },
                         [&] {
                           ExpectNoBlock([] {
                             WinSendMsg(WinWindowFromID(shell.hwndFrame, FID_CLIENT), WM_HELP, 0,
                                        0);
                           });
                         }});
  HeadlessBackend backend(&session);
  WinSetBackend(&backend);
  WinSetResources(&CalcResources());
  KelvoraMain(1, argv);
  WinSetBackend(nullptr);
  WinSetResources(nullptr);
  unsetenv("KELVORA_HELP_DIR");
  EXPECT_EQ(session.shown, (std::vector<std::string>{"help: extended",
                                                     "HELP ERROR: Help Library not available."}));
}

}  // namespace
