// The too-small notice: what it names, and that the size needed is never
// what a small terminal loses.
#include "backend/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using term::NoticePanel;
using term::SizeNotice;
using term::SizeNoticeLines;

// Puts a bar between lines, so that one comparison covers both the words and where the lines
// break: "a" and "b" give "a|b".
std::string Joined(const std::vector<std::string>& lines) {
  std::string sz;
  for (const std::string& line : lines) sz += (sz.empty() ? "" : "|") + line;
  return sz;
}

TEST(SizeNotice, NamesTheOpenPanelsAndTheirKeys) {
  // The letter is given in lower case and shown in upper case. A letter of 0 stands for a panel
  // without a menu item, for which no key is offered.
  const NoticePanel allBases{"All Bases", 'b'};
  const NoticePanel tape{"Tape", 'e'};
  struct Case {
    const char* name;
    SizeNotice notice;
    const char* szLines;
  };
  // Names and letters come out in the order of the panel list, hence Tape before All Bases and E
  // before B. The last member says the menu is already open, which drops F10 from the advice and
  // adds Esc.
  const Case cases[] = {
      {"no panel", {73, 20, {}, false}, "Terminal too small: Kelvora needs 73x20|Ctrl+Q quits"},
      {"the tape alone",
       {73, 20, {tape}, false},
       "Terminal too small for Tape: Kelvora needs 73x20|F10 then E turns Tape off; Ctrl+Q quits"},
      {"all bases alone",
       {73, 23, {allBases}, false},
       "Terminal too small for All Bases: Kelvora needs 73x23|"
       "F10 then B turns All Bases off; Ctrl+Q quits"},
      {"both",
       {73, 31, {tape, allBases}, false},
       "Terminal too small for Tape and All Bases: Kelvora needs 73x31|"
       "F10 then E or B turns a panel off; Ctrl+Q quits"},
      {"the menu open behind it",
       {73, 23, {allBases}, true},
       "Terminal too small for All Bases: Kelvora needs 73x23|"
       "B turns All Bases off, Esc closes the menu; Ctrl+Q quits"},
      {"a panel without a menu item",
       {73, 23, {{"Other", 0}}, false},
       "Terminal too small for Other: Kelvora needs 73x23|Ctrl+Q quits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At 100 columns none of these lines has to wrap, so only the wording is tested.
    EXPECT_EQ(Joined(SizeNoticeLines(c.notice, 100, 24)), c.szLines);
  }
}

TEST(SizeNotice, SmallTerminalsKeepTheSizeNeeded) {
  const SizeNotice notice{73, 31, {{"Tape", 'e'}, {"All Bases", 'b'}}, false};
  struct Case {
    int cols, rows;
    const char* szLines;
  };
  // The full text is used if it wraps into the rows there are. At 40 columns it takes four lines,
  // so 10 rows show it and 3 rows get the short form; at 60 columns it takes three and just fits.
  // Below that the text shrinks to the bare size, which is cut only at 3 columns.
  const Case cases[] = {
      {40, 10,
       "Terminal too small for Tape and All|Bases: Kelvora needs 73x31|F10 then E or B turns a "
       "panel off;|Ctrl+Q quits"},
      {40, 3, "Kelvora needs 73x31; Ctrl+Q quits"},
      {60, 3,
       "Terminal too small for Tape and All Bases: Kelvora needs|73x31|"
       "F10 then E or B turns a panel off; Ctrl+Q quits"},
      {80, 1, "Kelvora needs 73x31; Ctrl+Q quits"},
      {20, 2, "Kelvora needs 73x31;|Ctrl+Q quits"},
      {12, 1, "Needs 73x31"},
      {5, 1, "73x31"},
      {3, 1, "73x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    const std::vector<std::string> lines = SizeNoticeLines(notice, c.cols, c.rows);
    EXPECT_EQ(Joined(lines), c.szLines);
    EXPECT_LE(static_cast<int>(lines.size()), c.rows);
    // The texts are plain ASCII, so the byte count is also the width in columns.
    for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), c.cols);
  }
}

}  // namespace
