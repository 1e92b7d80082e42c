/*
 * Puts separators into number texts for display. GroupThousands writes a second text from left to
 * right through TextWriter, while GroupDigits builds its result from the right in a scratch buffer
 * and then copies it over its input.
 */
#include "grouping.h"

#include "numtext/value_text.h"

namespace {

// Characters past the capacity are dropped, so len_ stops at the last element at most, where the
// destructor can still put the NUL on every return path.
class TextWriter {
 public:
  explicit TextWriter(DisplayText& out) : out_(out) {}
  void Put(char ch) {
    if (len_ < kDisplayCapacity) out_[len_++] = ch;
  }
  void Put(std::string_view text) {
    for (char ch : text) Put(ch);
  }
  ~TextWriter() { out_[len_] = '\0'; }

 private:
  DisplayText& out_;
  std::size_t len_ = 0;
};

}  // namespace

int GroupThousands(std::string_view szValue, DisplayText& szOut) {
  const bool fNegative = !szValue.empty() && szValue.front() == '-';
  std::string_view rest = fNegative ? szValue.substr(1) : szValue;
  const std::size_t point = rest.find('.');
  const std::string_view digits = rest.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : rest.substr(point);

  TextWriter out(szOut);
  const std::size_t count = digits.size();
  if (count < 4) {
    out.Put(szValue);
    return 0;
  }
  // The field and the commas together add four characters up to 12 digits.
  constexpr std::string_view kPositiveField[] = {"   ", "  ", " "};
  constexpr std::string_view kNegativeField[] = {"  -", " -", "-"};
  const std::size_t commas = (count - 1) / 3;
  // With 7 digits there are two commas and a field of two characters, the sign included; past 12
  // digits only the sign is written.
  if (commas <= 3) {
    out.Put(fNegative ? kNegativeField[commas - 1] : kPositiveField[commas - 1]);
  } else if (fNegative) {
    out.Put('-');
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Counts the digits still to come: of 7, commas go before indexes 1 and 4, as in "1,234,567".
    if (i > 0 && (count - i) % 3 == 0) out.Put(',');
    out.Put(digits[i]);
  }
  out.Put(fraction);
  return 0;
}

int GroupDigits(DisplayText& szText, int n) {
  if (n <= 0) return 0;
  // Built from the right end, with room for a separator after every
  // character of the longest text.
  std::array<char, 2 * kDisplayCapacity + 2> work;  // only the part written is read
  std::size_t at = work.size();
  const std::string_view text = TextOf(szText);
  int groups = 0;
  for (std::size_t i = text.size(); i-- > 0;) {
    work[--at] = text[i];
    const std::size_t copied = text.size() - i;
    // Without the test of i, a full leftmost group would get a separator in front.
    if (i > 0 && copied % static_cast<std::size_t>(n) == 0) {
      work[--at] = '\'';
      if (++groups % 4 == 0) work[--at] = '\'';
    }
  }
  CopyText(szText, std::string_view(work.data() + at, work.size() - at));
  return 0;
}
