/*
 * Strips a display line down to a plain number in one pass, after rejecting blank lines and the
 * error texts.
 */
#include "plain_value.h"

#include "numtext/base_convert.h"

int PlainValueText(std::string_view szLine, DisplayText& szOut) {
  szOut[0] = '\0';
  const std::size_t first = szLine.find_first_not_of(' ');
  if (first == std::string_view::npos) return 1;
  std::string_view sz = szLine.substr(first, szLine.find_last_not_of(' ') - first + 1);
  if (sz == "Error" || sz == szDisplayError) return 1;

  std::size_t len = 0;
  const auto put = [&](char ch) {
    if (len < kDisplayCapacity) szOut[len++] = ch;
  };
  if (sz.starts_with('-')) {
    put('-');
    sz.remove_prefix(1);
  }
  if (sz.ends_with('.')) sz.remove_suffix(1);  // "15." is 15
  // The sign is already written and the trailing point gone, so "-.5" gives "-0.5" and a lone "."
  // gives "0".
  if (sz.empty() || sz.front() == '.') put('0');
  for (const char ch : sz) {
    if (ch != ',' && ch != '\'') put(ch);
  }
  szOut[len] = '\0';
  return 0;
}
