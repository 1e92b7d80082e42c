// The help library file: panels by id, each with a title and a body in a
// small HTML subset. The file is outside input, so every size is bounded
// and anything unexpected rejects the whole library.
//
//   KELVORA-HELP 1
//   # a comment line
//   panel 136 General help
//   <p>Body lines, up to the next panel line.</p>
//   panel 32-126 Keys after a prefix      (a range; a single id inside wins)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pm_types.h"

inline constexpr std::string_view kHelpLibraryMagic = "KELVORA-HELP 1";
inline constexpr std::size_t kMaxHelpLibraryBytes = 512 * 1024;
inline constexpr std::size_t kMaxHelpLineBytes = 1024;
inline constexpr std::size_t kMaxHelpTitleBytes = 100;
inline constexpr std::size_t kMaxHelpBodyBytes = 16 * 1024;
inline constexpr std::size_t kMaxHelpPanels = 1024;

struct HelpPanel {
  USHORT idFirst = 0;
  USHORT idLast = 0;
  std::string szTitle;
  std::string szBody;
};

struct HelpLibrary {
  std::vector<HelpPanel> panels;
  // The panel of exactly this id, else the narrowest range holding it.
  const HelpPanel* Find(USHORT id) const;
};

struct HelpParseResult {
  std::optional<HelpLibrary> library;
  std::size_t line = 0;  // where the first fault is, for diagnostics
  std::string szWhy;
};

// Up to cbRead bytes of the library file at path, or nothing when it cannot
// be opened, is not a regular file or is larger than the bound. It never
// blocks: a FIFO or device put in the library's place must not hold the
// window.
std::optional<std::string> ReadHelpLibraryFile(const std::string& path, std::size_t cbRead);

// Only the first line: cheap enough for start-up.
bool HelpLibraryHeaderOk(std::string_view szFirstLine);
HelpParseResult ParseHelpLibrary(std::string_view text);
// A body of allowed tags without attributes, and the five named or numeric
// character references.
bool HelpBodyOk(std::string_view szBody);
