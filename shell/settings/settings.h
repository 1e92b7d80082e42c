// The settings a person chooses for the window and finds again next time:
// which panels are open, whether the window stays on top and the word
// size. Nothing of the calculator's own state is kept.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "resources/ids.h"

struct PanelSettings {
  bool fAllBases = false;
  bool fTape = false;
  bool fOnTop = false;
  bool fWord64 = false;  // 64-bit words
  bool operator==(const PanelSettings&) const = default;
};

// Each setting once: its name in the file, its field, and the system-menu
// item whose check mark it is. The file lists them in this order and the
// window restores them in it, the tape's panel below the one of all bases.
struct SettingsField {
  std::string_view szName;
  bool PanelSettings::*pf;
  ControlId idMenu;
  bool fOnlyOn = false;  // written only when on: older files stay as they were
};
inline constexpr std::array<SettingsField, 4> kSettingsFields = {{
    {"allbases", &PanelSettings::fAllBases, IDM_ALLBASES},
    {"tape", &PanelSettings::fTape, IDM_TAPE},
    {"ontop", &PanelSettings::fOnTop, IDM_ONTOP},
    {"word64", &PanelSettings::fWord64, IDM_WORD64, true},
}};

// $XDG_CONFIG_HOME/kelvora/settings, or ~/.config/kelvora/settings; empty
// when neither variable names a folder.
std::string SettingsPath();

// One file of settings. A file that cannot be read, or holds what this
// program does not write, gives the defaults and one line on err, and is
// never written over; a write that fails says so once and is tried again
// at the next change.
class SettingsFile {
 public:
  SettingsFile(std::string szPath, std::ostream& err) : szPath_(std::move(szPath)), err_(err) {}

  // Reads the file once, before the window opens, so that its one line
  // on err comes before a terminal front end takes the screen.
  PanelSettings Load();
  const PanelSettings& Loaded() const { return loaded_; }
  // Writes what changed since the last load or save, and only that, into
  // the file as it is now (another instance may have written it since);
  // nothing when nothing changed.
  void Save(const PanelSettings& settings);

 private:
  std::string szPath_;
  std::ostream& err_;
  PanelSettings loaded_;
  std::optional<PanelSettings> written_;  // as last loaded or saved
  bool fKeepOut_ = false;                 // the file is not ours to write
  bool fToldFailure_ = false;
};
