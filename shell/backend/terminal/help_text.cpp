/*
 * Turns a help panel's title and marked-up body into wrapped lines with one attribute byte per
 * character. Renderer reads the body from left to right, gathers characters into words with the
 * attributes of the open tags, and hands each finished word to Lines. Lines decides where a line
 * breaks, indents it and sets blocks apart. A word has to be ended before a break, a gap or a
 * mark, or its text would land after it.
 */
#include "help_text.h"

#include <algorithm>
#include <array>

#include "canvas.h"

namespace term {

namespace {

struct StyledChar {
  char32_t ch;
  std::uint8_t attrs;
};

// Builds the current line in line_ and moves it to lines_ when it ends. An empty line_ means that
// no line has been started; StartLine then fills in the indentation, so a change of indentation
// takes effect from the next line on.
class Lines {
 public:
  explicit Lines(int width) : width_(std::max(8, width)) {}

  // A word joins the line after a blank, or starts the next one.
  void Word(const std::vector<StyledChar>& word, bool fSpaceBefore) {
    if (word.empty()) return;
    const int len = static_cast<int>(word.size());
    const int used = static_cast<int>(line_.text.size());
    const bool fAtStart = used <= indentNow_;
    const int need = (fAtStart || !fSpaceBefore ? 0 : 1) + len;
    // At the start of a line a break would gain no room, so a word that is too long is cut in the
    // loop below instead.
    if (!fAtStart && used + need > width_) Break();
    if (line_.text.empty()) StartLine();
    if (static_cast<int>(line_.text.size()) > indentNow_ && fSpaceBefore) Put({U' ', 0});
    for (const StyledChar& ch : word) {
      // A word longer than the line is cut where the line ends.
      if (static_cast<int>(line_.text.size()) >= width_) {
        Break();
        StartLine();
      }
      Put(ch);
    }
  }

  // A list item's mark hangs before its text.
  void Mark(std::u32string_view szMark) {
    Break();
    StartLine();
    // The mark takes the place of the last blanks of the indentation: with 3 blanks, a mark of 2
    // characters leaves 1 blank before it. A mark wider than the indentation, such as "10. " in 3
    // blanks, starts at column 0 and pushes the text right.
    line_.text.resize(line_.text.size() - std::min(line_.text.size(), szMark.size()));
    line_.attrs.resize(line_.text.size());
    for (const char32_t ch : szMark) Put({ch, 0});
  }

  void Break() {
    if (!line_.text.empty()) {
      lines_.push_back(std::move(line_));
      line_ = {};
    }
  }

  // Blocks are set apart by one empty line.
  void Gap() {
    Break();
    // Gaps in a row collapse into one empty line, and none is added before the first text, so
    // closing and opening tags can both ask for a gap.
    if (!lines_.empty() && !lines_.back().text.empty()) lines_.push_back({});
  }

  // A preformatted line ends; an empty one stays.
  void PreBreak(bool fHadText) {
    Break();
    // Break skips a line without text, so an empty preformatted line has to be added here.
    if (!fHadText) lines_.push_back({});
  }

  void Indent(int n) { indent_ = std::max(0, indent_ + n); }

  std::vector<HelpTextLine> Take() {
    // The unfinished last line is included and empty lines at the end are dropped. The lines are
    // moved out, so this is called once, at the end.
    Break();
    while (!lines_.empty() && lines_.back().text.empty()) lines_.pop_back();
    return std::move(lines_);
  }

 private:
  // Lists nested deeper than a third of the line indent no further: a page
  // of a thousand levels stays as many lines as it has words.
  void StartLine() {
    // At width 80 the limit is 26: eight nested lists indent by 24, and a ninth by 26 instead of
    // 27.
    indentNow_ = std::min(indent_, width_ / 3);
    line_.text.assign(static_cast<std::size_t>(indentNow_), U' ');
    line_.attrs.assign(static_cast<std::size_t>(indentNow_), 0);
  }
  void Put(StyledChar ch) {
    line_.text += ch.ch;
    line_.attrs.push_back(ch.attrs);
  }

  int width_;
  int indent_ = 0;
  int indentNow_ = 0;
  HelpTextLine line_;
  std::vector<HelpTextLine> lines_;
};

// Takes the text between "&" and ";". Unknown names and malformed numbers give the replacement
// character.
char32_t Entity(std::string_view sz) {
  static constexpr std::array<std::pair<std::string_view, char32_t>, 5> kNamed = {
      {{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}}};
  for (const auto& [name, ch] : kNamed) {
    if (sz == name) return ch;
  }
  if (sz.size() >= 2 && sz[0] == '#') {
    const bool fHex = sz[1] == 'x' || sz[1] == 'X';
    char32_t value = 0;
    for (const char ch : sz.substr(fHex ? 2 : 1)) {
      int digit = -1;
      if (ch >= '0' && ch <= '9') digit = ch - '0';
      if (fHex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
      if (fHex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
      // The value is tested before it is multiplied, so it stays within 32 bits however many
      // digits follow. For "#x41" it goes from 4 to 65, the letter A.
      if (digit < 0 || value > 0x10FFFF) return U'\uFFFD';
      value = value * (fHex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    return value > 0 && value <= 0x10FFFF ? value : U'\uFFFD';
  }
  return U'\uFFFD';
}

// Tags change only counters and the list stack, while the text of a word may carry several
// attributes, so a word that is bold in part is still wrapped as one.
class Renderer {
 public:
  explicit Renderer(int width) : lines_(width) {}

  void Heading(std::string_view szTitle) {
    std::vector<StyledChar> word;
    for (const char32_t ch : DecodeUtf8(szTitle)) {
      if (ch == U' ') {
        lines_.Word(word, true);
        word.clear();
      } else {
        word.push_back({ch, kAttrBold});
      }
    }
    lines_.Word(word, true);
    lines_.Gap();
  }

  void Body(std::string_view sz) {
    std::size_t i = 0;
    while (i < sz.size()) {
      if (sz[i] == '<') {
        const std::size_t close = sz.find('>', i);
        // A "<" that is never closed ends the body; the rest is not shown.
        if (close == std::string_view::npos) break;
        Tag(sz.substr(i + 1, close - i - 1));
        i = close + 1;
      } else if (sz[i] == '&') {
        const std::size_t semi = sz.find(';', i);
        // A ";" further away belongs to the sentence, so the "&" is shown as it is. The longest
        // hexadecimal reference in range, "&#x10FFFF;", has its ";" at distance 9.
        if (semi == std::string_view::npos || semi - i > 10) {
          Char(U'&');
          ++i;
        } else {
          Char(Entity(sz.substr(i + 1, semi - i - 1)));
          i = semi + 1;
        }
      } else {
        const std::size_t next = sz.find_first_of("<&", i);
        // Neither "<" nor "&" occurs inside a multi-byte UTF-8 character, so a run never cuts one
        // in half.
        const std::string_view run =
            sz.substr(i, next == std::string_view::npos ? sz.size() - i : next - i);
        for (const char32_t ch : DecodeUtf8(run)) Char(ch);
        i += run.size();
      }
    }
    EndWord();
  }

  std::vector<HelpTextLine> Take() { return lines_.Take(); }

 private:
  void Char(char32_t ch) {
    // Blanks in preformatted text are part of the word, so a whole line becomes one word and is
    // cut only where it exceeds the width.
    if (pre_ > 0) {
      if (ch == U'\n') {
        EndWord();
        lines_.PreBreak(fPreLineHasText_);
        fPreLineHasText_ = false;
        return;
      }
      word_.push_back({ch, Attrs()});
      fPreLineHasText_ = true;
      return;
    }
    if (ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r') {
      EndWord();
      fSpace_ = true;
      return;
    }
    word_.push_back({ch, Attrs()});
  }

  void EndWord() {
    lines_.Word(word_, fSpace_);
    // A blank seen while no word is pending is remembered for the next word, so blanks on both
    // sides of a tag count once.
    if (!word_.empty()) fSpace_ = false;
    word_.clear();
  }

  std::uint8_t Attrs() const {
    std::uint8_t attrs = 0;
    if (bold_ > 0) attrs |= kAttrBold;
    if (italic_ > 0) attrs |= kAttrUnderline;
    return attrs;
  }

  // Names are compared exactly, so a tag with attributes or capitals has no effect, though the
  // text around it is kept.
  void Tag(std::string_view szTag) {
    const bool fEnd = !szTag.empty() && szTag[0] == '/';
    std::string_view name = szTag.substr(fEnd ? 1 : 0);
    if (!name.empty() && name.back() == '/') name.remove_suffix(1);
    // Counters instead of flags let equal tags nest: after "<b><b></b>" the text is still bold.
    const int step = fEnd ? -1 : 1;
    if (name == "b" || name == "strong" || name == "kbd") {
      bold_ += step;
    } else if (name == "i" || name == "em") {
      italic_ += step;
    } else if (name == "code" || name == "tt") {
      // Terminal text is already monospaced.
    } else if (name == "br") {
      EndWord();
      lines_.Break();
      fSpace_ = false;
    } else if (name == "p" || name == "h3") {
      EndWord();
      lines_.Gap();
      fSpace_ = false;
      if (name == "h3") bold_ += step;
    } else if (name == "pre") {
      EndWord();
      lines_.Gap();
      pre_ += step;
      fSpace_ = false;
    } else if (name == "ul" || name == "ol") {
      EndWord();
      if (!fEnd) {
        lists_.push_back({name == "ol", 0});
        lines_.Indent(3);
        lines_.Gap();
      } else if (!lists_.empty()) {
        // A closing tag without an open list is ignored, which keeps the indentation in step with
        // lists_.
        lists_.pop_back();
        lines_.Indent(-3);
        lines_.Gap();
      }
      fSpace_ = false;
    } else if (name == "li") {
      EndWord();
      fSpace_ = false;
      // Only the opening tag places a mark, and Mark itself ends the previous item's line. Outside
      // a list there is no mark.
      if (!fEnd && !lists_.empty()) {
        List& list = lists_.back();
        ++list.n;
        if (list.fOrdered) {
          std::u32string mark;
          for (const char ch : std::to_string(list.n) + ". ") mark += static_cast<char32_t>(ch);
          lines_.Mark(mark);
        } else {
          lines_.Mark(U"\u2022 ");
        }
      }
    }
  }

  struct List {
    bool fOrdered;
    int n;
  };
  Lines lines_;
  std::vector<StyledChar> word_;
  std::vector<List> lists_;
  bool fSpace_ = false;
  bool fPreLineHasText_ = false;
  int bold_ = 0;
  int italic_ = 0;
  int pre_ = 0;
};

}  // namespace

std::vector<HelpTextLine> RenderHelpText(std::string_view szTitle, std::string_view szBody,
                                         int width) {
  Renderer renderer(width);
  renderer.Heading(szTitle);
  renderer.Body(szBody);
  return renderer.Take();
}

}  // namespace term
