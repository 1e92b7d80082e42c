/*
 * Keeps the panel settings as a header line followed by name=on or name=off lines, with
 * kSettingsFields driving both the parser and the writer. Load puts what it read into written_,
 * and Save takes that as the base that tells this window's changes from those of another instance.
 * Save then has UpdateFile read the file again under the folder's lock, lays the changes over it
 * and replaces it. A file that is unreadable, not understood or read-only sets fKeepOut_, which
 * ends every later Save at its first line.
 */
#include "settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

#include "safe_file.h"

namespace {

constexpr std::string_view szHeader = "# kelvora settings 1";
constexpr std::size_t kMaxFile = 4096;

std::string_view OnOff(bool f) { return f ? "on" : "off"; }

// "name=on" or "name=off" for a known name; false for anything else.
bool ReadLine(std::string_view szLine, PanelSettings& settings) {
  // The first '=' splits the line, so "tape=on" gives "tape" and "on", while "tape=on=off" has the
  // value "on=off" and is refused.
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

// The settings a text holds, when it is a text this program writes.
std::optional<PanelSettings> ParseSettings(const std::string& szText) {
  std::istringstream lines(szText);
  std::string szLine;
  if (!std::getline(lines, szLine) || szLine != szHeader) return std::nullopt;
  // Starts from the defaults, so a name the file leaves out stays off. One bad line, even a blank
  // one, rejects the whole text.
  PanelSettings settings;
  while (std::getline(lines, szLine)) {
    if (!ReadLine(szLine, settings)) return std::nullopt;
  }
  return settings;
}

std::string SettingsText(const PanelSettings& settings) {
  std::string szText(szHeader);
  for (const SettingsField& field : kSettingsFields) {
    // Leaving the line out loses nothing, as a missing name reads back as off.
    if (field.fOnlyOn && !(settings.*field.pf)) continue;
    ((szText += '\n') += field.szName) += '=';
    szText += OnOff(settings.*field.pf);
  }
  szText += '\n';
  return szText;
}

// What the file holds now, with only what this window changed since base:
// another instance's change in between stays.
PanelSettings Merge(PanelSettings now, const PanelSettings& base, const PanelSettings& mine) {
  for (const SettingsField& field : kSettingsFields) {
    if (mine.*field.pf != base.*field.pf) now.*field.pf = mine.*field.pf;
  }
  return now;
}

}  // namespace

std::string SettingsPath() {
  const char* szConfig = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty value is passed over and HOME is tried next.
  if (szConfig != nullptr && szConfig[0] == '/') return std::string(szConfig) + "/kelvora/settings";
  const char* szHome = std::getenv("HOME");
  if (szHome != nullptr && szHome[0] == '/')
    return std::string(szHome) + "/.config/kelvora/settings";
  return {};
}

PanelSettings SettingsFile::Load() {
  if (szPath_.empty()) return {};
  const FileText file = ReadRegularFile(szPath_, kMaxFile);
  if (file.kind == FileText::Kind::Missing) {
    written_ = PanelSettings{};  // no file is as good as the defaults
    return {};
  }
  if (file.kind == FileText::Kind::Unreadable) {
    err_ << "kelvora: cannot read settings " << szPath_ << ": " << std::strerror(file.error)
         << "; using the defaults\n";
    fKeepOut_ = true;
    return {};
  }
  const std::optional<PanelSettings> settings =
      file.kind == FileText::Kind::Text ? ParseSettings(file.szText) : std::nullopt;
  if (!settings) {
    err_ << "kelvora: settings " << szPath_ << " not understood; using the defaults\n";
    fKeepOut_ = true;
    return {};
  }
  written_ = *settings;
  loaded_ = *settings;
  return *settings;
}

void SettingsFile::Save(const PanelSettings& settings) {
  if (fKeepOut_ || szPath_.empty() || written_ == settings) return;
  // A file made read-only stays as it is, even for root, whom the mode
  // does not stop.
  struct stat st {};
  // The replacement renames a new file over the old one, which needs write permission on the
  // folder and not on the file, so the mode has to be checked here.
  if (stat(szPath_.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) {
    err_ << "kelvora: settings " << szPath_ << " is read-only; changes are not remembered\n";
    fKeepOut_ = true;
    return;
  }
  const PanelSettings base = written_.value_or(PanelSettings{});
  bool fForeign = false;
  const int error =
      UpdateFile(szPath_, kMaxFile, [&](const FileText& file) -> std::optional<std::string> {
        const std::optional<PanelSettings> now =
            file.kind == FileText::Kind::Missing ? PanelSettings{}
            : file.kind == FileText::Kind::Text  ? ParseSettings(file.szText)
                                                 : std::nullopt;
        // Returning nothing makes UpdateFile report 0, so this flag is what tells a refused file
        // from one that needed no change.
        fForeign = !now;
        if (fForeign) return std::nullopt;
        const PanelSettings merged = Merge(*now, base, settings);
        if (file.kind == FileText::Kind::Text && merged == *now) return std::nullopt;
        return SettingsText(merged);
      });
  if (fForeign) {
    err_ << "kelvora: settings " << szPath_ << " not understood; changes are not remembered\n";
    fKeepOut_ = true;
    return;
  }
  if (error != 0) {
    if (!fToldFailure_) {
      err_ << "kelvora: cannot write settings " << szPath_ << ": " << std::strerror(error) << '\n';
    }
    fToldFailure_ = true;
    return;
  }
  // Takes settings, not the merged result. If another instance turned the tape on while it is off
  // here, a merged base would make the next Save see a change to off and undo it.
  written_ = settings;
}
