#include "typed_number.h"

#include <array>
#include <cstdint>

#include "keys.h"
#include "numtext/base_convert.h"
#include "numtext/exact_value.h"
#include "numtext/value_text.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool IsGrouping(char ch) { return ch == ',' || ch == '\'' || ch == '_' || IsBlank(ch); }
bool IsDigitLike(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}
char Upper(char ch) { return ch >= 'a' && ch <= 'f' ? static_cast<char>(ch - 'a' + 'A') : ch; }

std::string_view Trimmed(std::string_view sz) {
  // A copied line often brings its line end along.
  constexpr std::string_view kSurrounding = " \t\r\n";
  const std::size_t first = sz.find_first_not_of(kSurrounding);
  if (first == std::string_view::npos) return {};
  return sz.substr(first, sz.find_last_not_of(kSurrounding) - first + 1);
}

Base PrefixBase(char ch) {
  switch (ch) {
    case 'x':
    case 'X':
      return IDR_HEX;
    case 'o':
    case 'O':
      return IDR_OCT;
    case 'b':
    case 'B':
      return IDR_BIN;
    default:
      return 0;
  }
}

// szEntry as digit entry grows it from the "0" of a new operand; the point
// reaches it in decimal through the display's rewrite.
class EntryModel {
 public:
  EntryModel(const WordRow& word, Base idBase) : limit_(EntryLength(word, idBase)) {}

  // False when the entry is full and would drop the digit. fTyped tells
  // whether the key changes anything: zeros before the first other digit
  // leave a lone "0" as it is.
  bool Digit(char digit, bool* pfTyped) {
    if (len_ == limit_ + (fPoint_ ? 1 : 0)) return false;
    *pfTyped = !(fZero_ && digit == '0');
    if (fZero_) {
      fZero_ = digit == '0';
    } else {
      ++len_;
    }
    return true;
  }
  void Point() {
    ++len_;
    fPoint_ = true;
    fZero_ = false;
  }

 private:
  std::size_t limit_;
  std::size_t len_ = 1;
  bool fZero_ = true;
  bool fPoint_ = false;
};

class KeyWriter {
 public:
  explicit KeyWriter(ValueText& out) : out_(out) {}
  void Put(char ch) {
    if (len_ < kValueTextCapacity) out_[len_++] = ch;
    out_[len_] = '\0';
  }
  bool Empty() const { return len_ == 0; }

 private:
  ValueText& out_;
  std::size_t len_ = 0;
};

}  // namespace

std::optional<TypedNumber> ParsePastedNumber(std::string_view szText, Base idBase,
                                             const WordRow& word) {
  std::string_view sz = Trimmed(szText);
  TypedNumber number{idBase, false, false, {}};
  if (sz.starts_with('-') || sz.starts_with('+')) {
    number.fNegative = sz.front() == '-';
    sz.remove_prefix(1);
  }
  // "0b" alone is no prefix: in hexadecimal it is eleven.
  if (sz.size() > 2 && sz[0] == '0' && PrefixBase(sz[1]) != 0) {
    number.idBase = PrefixBase(sz[1]);
    number.fSwitchBase = true;
    sz.remove_prefix(2);
  }

  EntryModel entry(word, number.idBase);
  KeyWriter keys(number.szKeys);
  bool fDigits = false;
  bool fPoint = false;
  for (std::size_t i = 0; i < sz.size(); ++i) {
    const char ch = sz[i];
    if (IsGrouping(ch)) {
      const std::size_t end = sz.find_first_not_of(",'_ \t", i);
      if (i == 0 || !IsDigitLike(sz[i - 1]) || end == std::string_view::npos ||
          !IsDigitLike(sz[end])) {
        return std::nullopt;
      }
      i = end - 1;
    } else if (ch == '.') {
      if (number.idBase != IDR_DEC || fPoint) return std::nullopt;
      fPoint = true;
      entry.Point();
      keys.Put('.');
    } else {
      const char digit = Upper(ch);
      bool fTyped = false;
      if (!IsDigitIn(static_cast<KeyCode>(digit), number.idBase) || !entry.Digit(digit, &fTyped)) {
        return std::nullopt;
      }
      fDigits = true;
      if (fTyped) keys.Put(digit);
    }
  }
  if (!fDigits) return std::nullopt;
  if (keys.Empty()) keys.Put('0');  // the paste still starts a new operand
  return number;
}

std::optional<TypedNumber> ToggledBitNumber(std::string_view szValue, Base idBase, int bit,
                                            const WordRow& word) {
  std::uint64_t pattern = 0;
  if (bit < 0 || bit >= word.nBits || !ValuePattern(word, szValue, &pattern)) return std::nullopt;
  const std::uint64_t toggled = pattern ^ (std::uint64_t{1} << bit);
  // A negative value stays in the signed view: -1 without bit 0 is -2,
  // while 4294967295 without it is 4294967294.
  // The other bases type the pattern itself.
  const bool fSigned = idBase == IDR_DEC && ReadValue(szValue) < 0;
  const Int128 value = fSigned ? Int128{SignedPattern(toggled, word.nBits)} : Int128{toggled};
  ValueText written{};
  WriteExact(ExactFromInt(value), written);
  std::string_view szDecimal = TextOf(written);
  szDecimal.remove_suffix(1);  // the point of a whole value

  TypedNumber number{idBase, false, value < 0, {}};
  if (idBase == IDR_DEC) {
    CopyText(number.szKeys, number.fNegative ? szDecimal.substr(1) : szDecimal);
  } else {
    DecToBase(word, BaseRowOf(idBase).nRadix, szDecimal, number.szKeys);
  }
  return number;
}
