// The settings file of the window: read once, written only on a change
// through a temporary file and a rename, and left alone when it is not
// ours to write.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("kelvora-settings-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is removed and not made again, so a first Save has to create it, and a missing
    // file is the starting state.
    std::filesystem::remove_all(dir_);
    path_ = (dir_ / "kelvora" / "settings").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Read() const {
    // A missing file gives an empty string here, not a failure.
    std::ifstream file(path_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void Put(const std::string& szText) const {
    std::filesystem::create_directories(dir_ / "kelvora");
    std::ofstream(path_) << szText;
  }

  std::filesystem::path dir_;
  std::string path_;
  std::ostringstream err_;
};

// There is no word64 line: that setting is written when it is on and left out when it is off.
constexpr char kAllOn[] = "# kelvora settings 1\nallbases=on\ntape=on\nontop=on\n";

}  // namespace

TEST_F(SettingsFileTest, NoFileGivesTheDefaultsAndAChangeWritesIt) {
  SettingsFile file(path_, err_);
  EXPECT_EQ(file.Load(), PanelSettings{});
  file.Save({});
  EXPECT_FALSE(std::filesystem::exists(path_)) << "the defaults are no change";
  file.Save({true, true, true});
  EXPECT_EQ(Read(), kAllOn);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
  // The same settings again write nothing: a file taken away stays away.
  std::filesystem::remove(path_);
  file.Save({true, true, true});
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(err_.str(), "");

  // Built before the Save below but loaded after it, so this shows that the file is read when Load
  // is called, not in the constructor.
  SettingsFile again(path_, err_);
  file.Save({false, true, false});
  EXPECT_EQ(again.Load(), (PanelSettings{false, true, false}));
  EXPECT_EQ(again.Loaded(), (PanelSettings{false, true, false}));
}

TEST_F(SettingsFileTest, SixtyFourBitWordsAreALineOfTheirOwn) {
  SettingsFile file(path_, err_);
  file.Load();
  file.Save({false, false, false, true});
  EXPECT_EQ(Read(), "# kelvora settings 1\nallbases=off\ntape=off\nontop=off\nword64=on\n");
  SettingsFile again(path_, err_);
  EXPECT_EQ(again.Load(), (PanelSettings{false, false, false, true}));
  // Names left out keep their defaults, here tape and ontop, and word64=off is understood although
  // Save leaves that line out.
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
    // This differs from the defaults, so it would be written if the file had been understood;
    // after a failed Load the text must stay as it is.
    file.Save({true, false, false});
    EXPECT_EQ(Read(), szText);
    // Equality also shows that Load and Save together print the message once.
    EXPECT_EQ(err.str(), "kelvora: settings " + path_ + " not understood; using the defaults\n");
  }
}

TEST_F(SettingsFileTest, AReadOnlyFileAppliesAndIsNotWritten) {
  Put(kAllOn);
  // TearDown can still delete the file, because removal needs write permission on the folder, not
  // on the file.
  chmod(path_.c_str(), 0444);
  SettingsFile file(path_, err_);
  EXPECT_EQ(file.Load(), (PanelSettings{true, true, true}));
  file.Save({false, true, true});
  file.Save({false, false, true});
  EXPECT_EQ(Read(), kAllOn);
  // The message is printed once, although two changes are refused.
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
  // Zero means the message starts with this text; what follows the last colon is not compared. The
  // count below shows that two failed saves give one line.
  EXPECT_EQ(szErr.find("kelvora: cannot write settings " + szPath + ": "), 0u) << szErr;
  EXPECT_EQ(std::ranges::count(szErr, '\n'), 1);
}

TEST(SettingsPath, FromTheEnvironment) {
  const char* szConfig = std::getenv("XDG_CONFIG_HOME");
  const char* szHome = std::getenv("HOME");
  // Copied at once, since setenv and unsetenv may change the memory that getenv points to. The
  // pointers are used below just to tell whether a variable was set.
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
  // Both variables are unset at this point, so one that was not set before needs no restoring.
  if (szConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  if (szHome) setenv("HOME", savedHome.c_str(), 1);
}
