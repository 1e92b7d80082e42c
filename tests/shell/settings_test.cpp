// The settings file of the window: read once, written only on a change
// through a temporary file and a rename, and left alone when it is not
// ours to write.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kelvora-settings-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    path_ = (dir_ / "kelvora" / "settings").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Read() const {
    std::ifstream file(path_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // What the settings folder holds: nothing but the file may stay.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "kelvora"))
      names.insert(entry.path().filename().string());
    return names;
  }
  void Put(const std::string& szText) const {
    std::filesystem::create_directories(dir_ / "kelvora");
    std::ofstream(path_) << szText;
  }

  std::filesystem::path dir_;
  std::string path_;
  std::ostringstream err_;
};

constexpr char kAllOn[] = "# kelvora settings 1\nallbases=on\ntape=on\nontop=on\n";
constexpr char kAllOff[] = "# kelvora settings 1\nallbases=off\ntape=off\nontop=off\n";

}  // namespace

TEST_F(SettingsFileTest, NoFileGivesTheDefaultsAndAChangeWritesIt) {
  SettingsFile file(path_, err_);
  EXPECT_EQ(file.Load(), PanelSettings{});
  file.Save({});
  EXPECT_FALSE(std::filesystem::exists(path_)) << "the defaults are no change";
  file.Save({true, true, true});
  EXPECT_EQ(Read(), kAllOn);
  // The same settings again write nothing: a file taken away stays away.
  std::filesystem::remove(path_);
  file.Save({true, true, true});
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(err_.str(), "");

  // The next change goes onto the defaults that the missing file stands for.
  file.Save({true, false, true});
  EXPECT_EQ(Read(), kAllOff);
  file.Save({false, true, false});
  SettingsFile again(path_, err_);
  EXPECT_EQ(again.Load(), (PanelSettings{false, true, false}));
  EXPECT_EQ(again.Loaded(), (PanelSettings{false, true, false}));
  EXPECT_EQ(Entries(), std::set<std::string>{"settings"});
}

TEST_F(SettingsFileTest, SixtyFourBitWordsAreALineOfTheirOwn) {
  SettingsFile file(path_, err_);
  file.Load();
  file.Save({false, false, false, true});
  EXPECT_EQ(Read(), "# kelvora settings 1\nallbases=off\ntape=off\nontop=off\nword64=on\n");
  SettingsFile again(path_, err_);
  EXPECT_EQ(again.Load(), (PanelSettings{false, false, false, true}));
  Put("# kelvora settings 1\nallbases=on\nword64=off\n");
  SettingsFile off(path_, err_);
  EXPECT_EQ(off.Load(), (PanelSettings{true, false, false, false}));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(SettingsFileTest, AFileNotUnderstoodGivesTheDefaultsAndStays) {
  const std::string cases[] = {
      "allbases=on\n",                                    // no first line
      "# kelvora settings 1\nallbases=yes\n",             // a value it does not write
      "# kelvora settings 1\nallbases=on\ncolour=red\n",  // a name it does not know
      "# kelvora settings 1\n" + std::string(5000, '#'),  // too long to be its own
  };
  for (const std::string& szText : cases) {
    SCOPED_TRACE(szText.substr(0, 40));
    Put(szText);
    std::ostringstream err;
    SettingsFile file(path_, err);
    EXPECT_EQ(file.Load(), PanelSettings{});
    file.Save({true, false, false});
    EXPECT_EQ(Read(), szText);
    EXPECT_EQ(err.str(), "kelvora: settings " + path_ + " not understood; using the defaults\n");
  }
}

TEST_F(SettingsFileTest, AReadOnlyFileAppliesAndIsNotWritten) {
  Put(kAllOn);
  chmod(path_.c_str(), 0444);
  SettingsFile file(path_, err_);
  EXPECT_EQ(file.Load(), (PanelSettings{true, true, true}));
  file.Save({false, true, true});
  file.Save({false, false, true});
  EXPECT_EQ(Read(), kAllOn);
  EXPECT_EQ(err_.str(),
            "kelvora: settings " + path_ + " is read-only; changes are not remembered\n");
}

TEST_F(SettingsFileTest, AFailedWriteSaysSoOnceAndLosesNothing) {
  // No file yet, and a folder nobody can make, root included.
  const std::string szPath = "/proc/kelvora-settings-test/settings";
  SettingsFile file(szPath, err_);
  EXPECT_EQ(file.Load(), PanelSettings{});
  EXPECT_EQ(err_.str(), "");
  file.Save({true, false, false});
  file.Save({true, true, false});
  EXPECT_FALSE(std::filesystem::exists(szPath));
  const std::string szErr = err_.str();
  EXPECT_EQ(szErr.find("kelvora: cannot write settings " + szPath + ": "), 0u) << szErr;
  EXPECT_EQ(std::ranges::count(szErr, '\n'), 1);
}

TEST_F(SettingsFileTest, AReadOnlyFolderKeepsTheFileAndSaysSoOnce) {
  Put(kAllOn);
  chmod((dir_ / "kelvora").c_str(), 0555);
  SettingsFile file(path_, err_);
  file.Load();
  file.Save({false, true, true});
  file.Save({false, false, true});
  chmod((dir_ / "kelvora").c_str(), 0755);
  EXPECT_EQ(Read(), kAllOn);
  EXPECT_EQ(Entries(), std::set<std::string>{"settings"});
  EXPECT_EQ(err_.str(), "kelvora: cannot write settings " + path_ + ": Permission denied\n");
  // Writable again, the next change brings every change since.
  file.Save({false, false, false});
  EXPECT_EQ(Read(), kAllOff);
}

// The disk fills: the write of the temporary fails part way (a file size
// limit makes the kernel refuse it as a full disk would).
TEST_F(SettingsFileTest, AFullDiskSaysSoOnceLeavesTheFileAndLosesNoChange) {
  Put(kAllOff);
  SettingsFile file(path_, err_);
  file.Load();
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto savedSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 20;
  setrlimit(RLIMIT_FSIZE, &tiny);
  file.Save({true, false, false});
  file.Save({true, true, false});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedSignal);
  EXPECT_EQ(Read(), kAllOff);
  EXPECT_EQ(Entries(), std::set<std::string>{"settings"});
  EXPECT_EQ(err_.str(),
            "kelvora: cannot write settings " + path_ + ": " + std::strerror(EFBIG) + "\n");
  file.Save({true, true, true});
  EXPECT_EQ(Read(), kAllOn);
}

// Names planted where a temporary might go are never opened or replaced:
// a link to another file, and a folder.
TEST_F(SettingsFileTest, NothingAtATemporarysNameIsWrittenThrough) {
  Put(kAllOff);
  const std::filesystem::path victim = dir_ / "victim";
  std::ofstream(victim) << "precious\n";
  std::filesystem::create_symlink(victim, path_ + ".tmp");
  std::filesystem::create_directory(path_ + ".tmp.d");
  SettingsFile file(path_, err_);
  file.Load();
  file.Save({true, true, true});
  EXPECT_EQ(Read(), kAllOn);
  EXPECT_FALSE(std::filesystem::is_symlink(path_));
  std::ifstream victimFile(victim);
  std::stringstream victimText;
  victimText << victimFile.rdbuf();
  EXPECT_EQ(victimText.str(), "precious\n");
  EXPECT_EQ(Entries(), (std::set<std::string>{"settings", "settings.tmp", "settings.tmp.d"}));
  EXPECT_EQ(err_.str(), "");
}

// A dotfile manager keeps the file as a link into its own folder: the
// link's last target is written, in its folder, and the link stays.
TEST_F(SettingsFileTest, ALinkedFileIsWrittenAtItsTarget) {
  const struct {
    const char* szName;
    bool fTargetExists;
    bool fRelative;
  } cases[] = {{"relative link to a file", true, true},
               {"absolute link to none yet", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    std::filesystem::remove_all(dir_);
    const std::filesystem::path dots = dir_ / "dotfiles";
    std::filesystem::create_directories(dots);
    std::filesystem::create_directories(dir_ / "kelvora");
    if (c.fTargetExists) std::ofstream(dots / "kelvora-settings") << kAllOff;
    // A link to a link: the last one is written.
    std::filesystem::create_symlink("kelvora-settings", dots / "current");
    std::filesystem::create_symlink(
        c.fRelative ? "../dotfiles/current" : (dots / "current").string(), path_);
    SettingsFile file(path_, err_);
    EXPECT_EQ(file.Load(), PanelSettings{});
    file.Save({true, true, true});
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_TRUE(std::filesystem::is_symlink(dots / "current"));
    EXPECT_EQ(Read(), kAllOn);
    EXPECT_EQ(Entries(), std::set<std::string>{"settings"});
    std::set<std::string> dotNames;
    for (const auto& entry : std::filesystem::directory_iterator(dots))
      dotNames.insert(entry.path().filename().string());
    EXPECT_EQ(dotNames, (std::set<std::string>{"current", "kelvora-settings"}));
    EXPECT_EQ(err_.str(), "");
  }
}

// A FIFO at the file's name would block an open for reading until some
// writer came; it is not understood, and stays.
TEST_F(SettingsFileTest, AFifoOrFolderIsNotUnderstoodAndNeverWaitedFor) {
  for (const bool fFifo : {true, false}) {
    SCOPED_TRACE(fFifo ? "FIFO" : "folder");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "kelvora");
    if (fFifo) {
      ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(path_);
    }
    std::ostringstream err;
    SettingsFile file(path_, err);
    alarm(30);  // a wait ends the test here rather than hanging it
    EXPECT_EQ(file.Load(), PanelSettings{});
    alarm(0);
    file.Save({true, false, false});
    EXPECT_EQ(std::filesystem::is_fifo(path_), fFifo);
    EXPECT_EQ(std::filesystem::is_directory(path_), !fFifo);
    EXPECT_EQ(Entries(), std::set<std::string>{"settings"});
    EXPECT_EQ(err.str(), "kelvora: settings " + path_ + " not understood; using the defaults\n");
  }
}

// Two windows, each changing one setting at the same moment: both changes
// are kept, both saves succeed, and a reader only ever sees a whole file.
TEST_F(SettingsFileTest, TwoInstancesSavingAtOnceKeepBothChanges) {
  const std::set<std::string> whole = {
      kAllOff,
      "# kelvora settings 1\nallbases=on\ntape=off\nontop=off\n",
      "# kelvora settings 1\nallbases=off\ntape=on\nontop=off\n",
      "# kelvora settings 1\nallbases=on\ntape=on\nontop=off\n",
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Put(kAllOff);
    int ready[2];
    int start[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        close(start[1]);
        std::ostringstream err;
        SettingsFile file(path_, err);
        PanelSettings settings = file.Load();
        (i == 0 ? settings.fAllBases : settings.fTape) = true;
        char ch = 'r';
        if (write(ready[1], &ch, 1) != 1) _exit(2);
        while (read(start[0], &ch, 1) > 0) {
        }
        file.Save(settings);
        _exit(err.str().empty() ? 0 : 1);
      }
    }
    close(ready[1]);
    char chReady[2];
    for (std::size_t n = 0; n < 2;) {
      const ssize_t got = read(ready[0], chReady + n, 2 - n);
      ASSERT_GT(got, 0);
      n += static_cast<std::size_t>(got);
    }
    close(ready[0]);
    close(start[0]);
    close(start[1]);  // both go
    int running = 2;
    while (running > 0) {
      EXPECT_EQ(whole.count(Read()), 1u) << Read();
      for (pid_t& child : children) {
        int status = 0;
        if (child != 0 && waitpid(child, &status, WNOHANG) == child) {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
          child = 0;
          --running;
        }
      }
    }
    EXPECT_EQ(Read(), "# kelvora settings 1\nallbases=on\ntape=on\nontop=off\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"settings"});
  }
}

TEST(SettingsPath, FromTheEnvironment) {
  const char* szConfig = std::getenv("XDG_CONFIG_HOME");
  const char* szHome = std::getenv("HOME");
  const std::string savedConfig = szConfig ? szConfig : "";
  const std::string savedHome = szHome ? szHome : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(SettingsPath(), "/cfg/kelvora/settings");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // only an absolute folder counts
  EXPECT_EQ(SettingsPath(), "/home/u/.config/kelvora/settings");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsPath(), "/home/u/.config/kelvora/settings");
  unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), "");
  if (szConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  if (szHome) setenv("HOME", savedHome.c_str(), 1);
}
