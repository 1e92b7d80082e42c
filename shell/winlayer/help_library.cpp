/*
 * Turns the bytes of a help library into panels that can be looked up by id, and gives up on the
 * whole text at the first fault. ReadHelpLibraryFile fetches the bytes, ParseHelpLibrary runs a
 * fresh Parser over them row by row, and Find picks a panel from the result. A panel stays open
 * from its header row until the next header row or the end of the text, and only then is its body
 * trimmed and passed to HelpBodyOk. The parser's methods share the row count, the open panel and
 * the reason for a failure, so a fault is reported with the row reached.
 */
#include "help_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>

namespace {

constexpr std::array<std::string_view, 14> kAllowedTags = {
    "p", "br", "b", "i", "em", "strong", "code", "kbd", "tt", "ul", "ol", "li", "h3", "pre"};

constexpr std::array<std::string_view, 5> kNamedEntities = {"amp", "lt", "gt", "quot", "apos"};

// Bytes from 0x80 up pass, so UTF-8 text is accepted. The unsigned parameter matters: as a
// negative char such bytes would fail the comparison with 0x20.
bool ByteOk(unsigned char ch) { return ch == '\t' || (ch >= 0x20 && ch != 0x7F); }

// "<tag>" or "</tag>" at the start of s; the length taken, or 0.
std::size_t TagLength(std::string_view s) {
  const std::size_t close = s.find('>');
  if (close == std::string_view::npos) return 0;
  // For "</b>x" close is 3, the name is "/b" and then "b", and the result is 4. The name must
  // match exactly, so "<B>", "<br/>" and a tag with attributes all give 0.
  std::string_view name = s.substr(1, close - 1);
  if (!name.empty() && name[0] == '/') name.remove_prefix(1);
  return std::ranges::find(kAllowedTags, name) != kAllowedTags.end() ? close + 1 : 0;
}

// "&name;" or "&#digits;" at the start of s; the length taken, or 0.
std::size_t EntityLength(std::string_view s) {
  const std::size_t semi = s.find(';');
  // The bound leaves at most seven characters between '&' and ';': "&#123456;" still passes, one
  // more digit does not.
  if (semi == std::string_view::npos || semi > 8) return 0;
  const std::string_view name = s.substr(1, semi - 1);
  if (std::ranges::find(kNamedEntities, name) != kNamedEntities.end()) return semi + 1;
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool fDigits =
      std::all_of(name.begin() + 1, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  return fDigits ? semi + 1 : 0;
}

bool ParseId(std::string_view s, USHORT& id) {
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check refuses trailing characters such as "12a", and 0 is not a valid id. On failure
  // id keeps its old value.
  if (ec != std::errc() || end != s.data() + s.size() || value == 0 || value > 0xFFFF) {
    return false;
  }
  id = static_cast<USHORT>(value);
  return true;
}

// "panel ID[-ID] Title"
std::optional<HelpPanel> ParsePanelLine(std::string_view line) {
  // The caller has already checked that the row starts with "panel ".
  line.remove_prefix(std::string_view("panel ").size());
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view ids = line.substr(0, space);
  const std::string_view title = line.substr(space + 1);
  HelpPanel panel;
  const std::size_t dash = ids.find('-');
  // Without a dash, substr takes all of ids and the panel covers one id. "32-126" splits at 2 into
  // 32 and 126.
  if (!ParseId(ids.substr(0, dash), panel.idFirst)) return std::nullopt;
  panel.idLast = panel.idFirst;
  if (dash != std::string_view::npos && !ParseId(ids.substr(dash + 1), panel.idLast)) {
    return std::nullopt;
  }
  const bool fTitleBlank = title.find_first_not_of(" \t") == std::string_view::npos;
  if (panel.idLast < panel.idFirst || fTitleBlank || title.size() > kMaxHelpTitleBytes) {
    return std::nullopt;
  }
  panel.szTitle = std::string(title);
  return panel;
}

bool Overlaps(const HelpPanel& a, const HelpPanel& b) {
  // True when exactly one of the two is a single id. Two equal single ids still clash, and so do
  // ranges sharing just an end, such as 10-20 and 20-30.
  const bool fSingleInRange = (a.idFirst == a.idLast) != (b.idFirst == b.idLast);
  if (fSingleInRange) return false;  // a single id inside a range is allowed
  return a.idFirst <= b.idLast && b.idFirst <= a.idLast;
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

class Parser {
 public:
  HelpParseResult Run(std::string_view text) {
    if (text.size() > kMaxHelpLibraryBytes) return Fail("library too large");
    while (!text.empty()) {
      // Counted before the row is examined, so the first row is 1, which Line relies on to expect
      // the magic there.
      ++line_;
      const std::size_t eol = text.find('\n');
      std::string_view row = text.substr(0, eol);
      // A last row without a newline uses up the rest of the text; a final newline does not
      // produce an extra empty row.
      text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
      if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
      if (!Line(row)) return Fail(why_);
    }
    if (line_ == 0) return Fail("empty library");
    // The last panel has no header row after it to close it.
    if (!FinishPanel()) return Fail(why_);
    if (library_.panels.empty()) return Fail("no panels");
    return {std::move(library_), line_, {}};
  }

 private:
  bool Line(std::string_view row) {
    if (row.size() > kMaxHelpLineBytes) return Bad("line too long");
    if (!std::all_of(row.begin(), row.end(), [](char ch) { return ByteOk(ch); })) {
      return Bad("control character");
    }
    if (line_ == 1) return row == kHelpLibraryMagic || Bad("not a help library");
    // Tested before the body is appended to, so a row starting with '#' is dropped inside a panel
    // too.
    if (row.starts_with('#')) return true;
    if (row.starts_with("panel ")) return StartPanel(row);
    if (!fInPanel_) return Trimmed(row).empty() || Bad("text outside a panel");
    HelpPanel& panel = library_.panels.back();
    // The extra 1 is the newline added below. Trailing blank rows count here, since trimming comes
    // later.
    if (panel.szBody.size() + row.size() + 1 > kMaxHelpBodyBytes) return Bad("body too long");
    panel.szBody.append(row).push_back('\n');
    return true;
  }

  bool StartPanel(std::string_view row) {
    // Must come before the push_back below, because FinishPanel works on the last panel in the
    // list. A bad body is therefore reported at the row of the next header.
    if (!FinishPanel()) return false;
    if (library_.panels.size() >= kMaxHelpPanels) return Bad("too many panels");
    std::optional<HelpPanel> panel = ParsePanelLine(row);
    if (!panel) return Bad("bad panel line");
    for (const HelpPanel& other : library_.panels) {
      if (Overlaps(other, *panel)) return Bad("panel id given twice");
    }
    library_.panels.push_back(std::move(*panel));
    fInPanel_ = true;
    return true;
  }

  bool FinishPanel() {
    if (!fInPanel_) return true;
    HelpPanel& panel = library_.panels.back();
    // Blank lines between panels are not part of the body.
    const std::size_t last = panel.szBody.find_last_not_of(" \t\n");
    if (last == std::string::npos) return Bad("panel without text");
    panel.szBody.resize(last + 1);
    panel.szBody.push_back('\n');
    if (!HelpBodyOk(panel.szBody)) return Bad("body is not the allowed HTML");
    return true;
  }

  // Records the reason and returns false, so that a check can fail with a single return.
  bool Bad(const char* szWhy) {
    why_ = szWhy;
    return false;
  }

  HelpParseResult Fail(std::string szWhy) { return {std::nullopt, line_, std::move(szWhy)}; }

  HelpLibrary library_;
  std::size_t line_ = 0;
  bool fInPanel_ = false;
  std::string why_;
};

}  // namespace

const HelpPanel* HelpLibrary::Find(USHORT id) const {
  const HelpPanel* best = nullptr;
  for (const HelpPanel& panel : panels) {
    if (id < panel.idFirst || id > panel.idLast) continue;
    // The strict comparison keeps the earlier panel on a tie. With 32-126 and a single 65, id 65
    // compares widths 94 and 0 and takes the single one. The pointer is valid only while panels is
    // unchanged.
    if (best == nullptr || panel.idLast - panel.idFirst < best->idLast - best->idFirst) {
      best = &panel;
    }
  }
  return best;
}

bool HelpLibraryHeaderOk(std::string_view szFirstLine) {
  if (!szFirstLine.empty() && szFirstLine.back() == '\r') szFirstLine.remove_suffix(1);
  return szFirstLine == kHelpLibraryMagic;
}

HelpParseResult ParseHelpLibrary(std::string_view text) { return Parser().Run(text); }

bool HelpBodyOk(std::string_view szBody) {
  for (std::size_t i = 0; i < szBody.size();) {
    // An ordinary character advances by one; 0 from either helper means a markup character that
    // starts nothing allowed. Each tag is judged alone, without regard to nesting or closing.
    std::size_t n = 1;
    if (szBody[i] == '<') n = TagLength(szBody.substr(i));
    if (szBody[i] == '&') n = EntityLength(szBody.substr(i));
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::optional<std::string> ReadHelpLibraryFile(const std::string& path, std::size_t cbRead) {
  // Opening a FIFO for reading waits for a writer unless it is non-blocking;
  // the opened file is checked, not the name, which may change meanwhile.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) <= kMaxHelpLibraryBytes) {
    // Allows one byte past the bound, so a file that grew after fstat can be seen as too large by
    // the parser.
    std::string buffer(std::min(cbRead, kMaxHelpLibraryBytes + 1), '\0');
    std::size_t cbGot = 0;
    bool fFailed = false;
    // read may return less than asked, so it is repeated until the buffer is full or the file
    // ends. An interrupted call is retried; after another error the partial data is discarded.
    while (cbGot < buffer.size()) {
      const ssize_t n = read(fd, buffer.data() + cbGot, buffer.size() - cbGot);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fFailed = true;
      if (n <= 0) break;
      cbGot += static_cast<std::size_t>(n);
    }
    if (!fFailed) {
      buffer.resize(cbGot);
      text = std::move(buffer);
    }
  }
  close(fd);
  return text;
}
