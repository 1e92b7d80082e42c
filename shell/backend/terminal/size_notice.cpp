/*
 * Builds the too-small notice by trying four wordings from longest to shortest and keeping the
 * first that wraps into the given columns and rows. The panel names and the key advice are put
 * together first, then each wording goes through the word wrapper, which also serves WrapWords for
 * general text. No state is kept between calls.
 */
#include "size_notice.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace term {

namespace {

// Three names come out as "A, B and C", two as "A and B".
std::string Joined(std::span<const NoticePanel> panels) {
  std::string sz;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (i > 0) sz += i + 1 == panels.size() ? " and " : ", ";
    sz += panels[i].szName;
  }
  return sz;
}

// What turns the panels off, as the menu's letters.
std::string Advice(const SizeNotice& notice) {
  std::string szKeys;
  std::size_t nKeys = 0;
  for (const NoticePanel& panel : notice.panels) {
    // A panel without a menu letter adds no key; if none has one, the advice falls back to Esc and
    // Ctrl+Q.
    if (panel.chKey == 0) continue;
    if (nKeys > 0) szKeys += " or ";
    szKeys += static_cast<char>(std::toupper(static_cast<unsigned char>(panel.chKey)));
    ++nKeys;
  }
  if (nKeys == 0) return notice.fMenuOpen ? "Esc closes the menu; Ctrl+Q quits" : "Ctrl+Q quits";
  const std::string szWhat =
      nKeys == 1 ? "turns " + Joined(notice.panels) + " off" : "turns a panel off";
  return (notice.fMenuOpen ? szKeys + " " + szWhat + ", Esc closes the menu"
                           : "F10 then " + szKeys + " " + szWhat) +
         "; Ctrl+Q quits";
}

// The text's words in lines of at most cols; false when a word is longer.
bool Wrap(const std::string& szText, int cols, std::vector<std::string>& lines) {
  std::istringstream words(szText);
  std::string szWord;
  std::string szLine;
  while (words >> szWord) {
    if (static_cast<int>(szWord.size()) > cols) return false;
    // The 1 is the joining space: at 10 columns "Needs" and "80x25" take 11, so they get a line
    // each.
    if (!szLine.empty() && static_cast<int>(szLine.size() + 1 + szWord.size()) > cols) {
      lines.push_back(szLine);
      szLine.clear();
    }
    szLine += (szLine.empty() ? "" : " ") + szWord;
  }
  if (!szLine.empty()) lines.push_back(szLine);
  return true;
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view szText, int cols) {
  std::vector<std::string> lines;
  // A width of 0 would keep the cutting loop below from ever advancing.
  if (cols < 1) return lines;
  std::string szWords;
  const auto width = static_cast<std::size_t>(cols);
  std::istringstream words{std::string(szText)};
  std::string szWord;
  while (words >> szWord) {
    // At width 4 a word of 10 becomes pieces of 4, 4 and 2, so Wrap never meets a word too long
    // for it.
    for (std::size_t i = 0; i < szWord.size(); i += width) {
      szWords += szWords.empty() ? "" : " ";
      szWords += szWord.substr(i, width);
    }
  }
  Wrap(szWords, cols, lines);
  return lines;
}

std::vector<std::string> SizeNoticeLines(const SizeNotice& notice, int cols, int rows) {
  const std::string szSize =
      std::to_string(notice.colsNeeded) + "x" + std::to_string(notice.rowsNeeded);
  const std::string szFor = notice.panels.empty() ? "" : " for " + Joined(notice.panels);
  const std::vector<std::vector<std::string>> wordings = {
      {"Terminal too small" + szFor + ": Kelvora needs " + szSize, Advice(notice)},
      {"Kelvora needs " + szSize + szFor, Advice(notice)},
      {"Kelvora needs " + szSize + "; Ctrl+Q quits"},
      {"Needs " + szSize},
  };
  for (const std::vector<std::string>& wording : wordings) {
    // Each wording starts with an empty list, since a failed Wrap may leave lines behind.
    std::vector<std::string> lines;
    bool fFits = true;
    for (const std::string& sz : wording) fFits = fFits && Wrap(sz, cols, lines);
    if (fFits && static_cast<int>(lines.size()) <= rows) return lines;
  }
  // When nothing fits, the size alone is cut to the width: "80x25" at 3 columns gives "80x".
  return {szSize.substr(0, static_cast<std::size_t>(std::max(0, cols)))};
}

}  // namespace term
