// The notice shown instead of the windows while the terminal is too small
// for them: the size needed, what takes the room and the keys that still
// work, worded shorter as the terminal gets smaller.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace term {

// An open panel, named as its menu item is, and the item's letter.
struct NoticePanel {
  std::string szName;
  char chKey = 0;  // 0 when the menu has no item for it
};

struct SizeNotice {
  int colsNeeded = 0;
  int rowsNeeded = 0;
  std::vector<NoticePanel> panels;
  bool fMenuOpen = false;  // the system menu is open behind the notice
};

// The notice's lines for a terminal of cols x rows: the longest wording
// whose words fit, wrapped; the size needed comes first and is the last
// thing left out.
std::vector<std::string> SizeNoticeLines(const SizeNotice& notice, int cols, int rows);

// A text's words in lines of at most cols characters; a longer word is
// cut into pieces of that width.
std::vector<std::string> WrapWords(std::string_view szText, int cols);

}  // namespace term
