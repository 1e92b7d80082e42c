#include "settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view szHeader = "# kelvora settings 1";
constexpr std::size_t kMaxFile = 4096;

std::string_view OnOff(bool f) { return f ? "on" : "off"; }

// "name=on" or "name=off" for a known name; false for anything else.
bool ReadLine(std::string_view szLine, PanelSettings& settings) {
  const std::size_t eq = szLine.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view szName = szLine.substr(0, eq);
  const std::string_view szValue = szLine.substr(eq + 1);
  if (szValue != "on" && szValue != "off") return false;
  const auto* field = std::ranges::find(kSettingsFields, szName, &SettingsField::szName);
  if (field == kSettingsFields.end()) return false;
  settings.*field->pf = szValue == "on";
  return true;
}

// The folders above the file that are missing, and only those.
bool MakeFolders(const std::string& szPath) {
  const std::size_t slash = szPath.rfind('/');
  if (slash == 0 || slash == std::string::npos) return true;
  const std::string szFolder = szPath.substr(0, slash);
  struct stat st {};
  if (stat(szFolder.c_str(), &st) == 0) return true;
  return MakeFolders(szFolder) && (mkdir(szFolder.c_str(), 0700) == 0 || errno == EEXIST);
}

bool WriteAll(int fd, std::string_view sz) {
  while (!sz.empty()) {
    const ssize_t n = write(fd, sz.data(), sz.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sz.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string SettingsPath() {
  const char* szConfig = std::getenv("XDG_CONFIG_HOME");
  if (szConfig != nullptr && szConfig[0] == '/') return std::string(szConfig) + "/kelvora/settings";
  const char* szHome = std::getenv("HOME");
  if (szHome != nullptr && szHome[0] == '/')
    return std::string(szHome) + "/.config/kelvora/settings";
  return {};
}

PanelSettings SettingsFile::Load() {
  PanelSettings settings;
  if (szPath_.empty()) return settings;
  std::ifstream file(szPath_, std::ios::binary);
  if (!file) {
    if (errno != ENOENT) {
      err_ << "kelvora: cannot read settings " << szPath_ << ": " << std::strerror(errno)
           << "; using the defaults\n";
      fKeepOut_ = true;
    } else {
      written_ = settings;  // no file is as good as the defaults
    }
    return settings;
  }
  std::string szText(kMaxFile + 1, '\0');
  file.read(szText.data(), static_cast<std::streamsize>(szText.size()));
  szText.resize(static_cast<std::size_t>(file.gcount()));
  std::istringstream lines(szText);
  std::string szLine;
  bool fGood =
      szText.size() <= kMaxFile && !file.bad() && std::getline(lines, szLine) && szLine == szHeader;
  while (fGood && std::getline(lines, szLine)) fGood = ReadLine(szLine, settings);
  if (!fGood) {
    err_ << "kelvora: settings " << szPath_ << " not understood; using the defaults\n";
    fKeepOut_ = true;
    return {};
  }
  written_ = settings;
  loaded_ = settings;
  return settings;
}

void SettingsFile::Save(const PanelSettings& settings) {
  if (fKeepOut_ || szPath_.empty() || written_ == settings) return;
  // A file made read-only stays as it is, even for root, whom the mode
  // does not stop.
  struct stat st {};
  if (stat(szPath_.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) {
    err_ << "kelvora: settings " << szPath_ << " is read-only; changes are not remembered\n";
    fKeepOut_ = true;
    return;
  }
  std::string szText(szHeader);
  for (const SettingsField& field : kSettingsFields) {
    if (field.fOnlyOn && !(settings.*field.pf)) continue;
    ((szText += '\n') += field.szName) += '=';
    szText += OnOff(settings.*field.pf);
  }
  szText += '\n';
  const std::string szTemp = szPath_ + ".tmp";
  bool fDone = MakeFolders(szPath_);
  int error = errno;
  if (fDone) {
    const int fd = open(szTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    fDone = fd >= 0 && WriteAll(fd, szText) && fsync(fd) == 0;
    if (fd >= 0 && close(fd) != 0) fDone = false;
    fDone = fDone && rename(szTemp.c_str(), szPath_.c_str()) == 0;
    error = errno;
    if (!fDone && fd >= 0) unlink(szTemp.c_str());
  }
  if (!fDone) {
    if (!fToldFailure_) {
      err_ << "kelvora: cannot write settings " << szPath_ << ": " << std::strerror(error) << '\n';
    }
    fToldFailure_ = true;
    return;
  }
  written_ = settings;
}
