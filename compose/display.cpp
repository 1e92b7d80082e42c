/*
 * Turns a calculator state into the texts its window shows. ComposeDisplay groups the decimal text
 * or converts it to the base in use, lets "Error" take the place of the result, then pads the line
 * and adds the operator indicator, memory flag and word label. RenderDisplay composes one such
 * view and hands its pieces to an outlet.
 */
#include "display.h"

#include <algorithm>
#include <cstring>

#include "numtext/base_convert.h"

namespace {

char IndicatorOf(KeyCode chOp) {
  switch (chOp) {
    case 0:
      return ' ';
    case KEY_XOR:
      return '^';
    case KEY_OR:
      return '|';
    case KEY_AND:
      return '&';
    case '/':
      return szDivideLabel[0];
    default:
      return static_cast<char>(chOp);
  }
}

}  // namespace

DisplayView ComposeDisplay(const CalcState& state) {
  DisplayView view;
  const WordRow& word = WordRowOf(state.idWord);
  const std::string_view szValue = TextOf(state.szCurrent);
  DisplayText composed{};
  if (state.idBase == IDR_DEC) {
    GroupThousands(szValue, composed);
  } else {
    ValueText digits{};
    // A nonzero result means the base cannot show the value; the text left in digits is then used
    // ungrouped.
    const bool fShown = DecToBase(word, BaseRowOf(state.idBase).nRadix, szValue, digits) == 0;
    CopyText(composed, TextOf(digits));
    if (fShown && state.idBase != IDR_OCT) GroupDigits(composed, 4);
  }

  const std::string_view szShown = state.fError ? std::string_view("Error") : TextOf(composed);
  // Short lines are padded far past the control's edge, long ones by one.
  const std::size_t shown = std::min(szShown.size(), word.cchDisplay);
  // "Error" gets 5 + 28 = 33 characters and a 20-character line gets 21, both capped at
  // cchDisplay.
  const std::size_t len = std::min(shown + (shown <= 19 ? 28 : 1), word.cchDisplay);
  std::memcpy(view.szLine.data(), szShown.data(), shown);
  std::memset(view.szLine.data() + shown, ' ', len - shown);
  view.szLine[len] = '\0';
  view.cchLine = len;

  view.szIndicator = {IndicatorOf(state.chPendingOp), '\0'};
  view.fMemView = state.fMemory;
  view.szWord = word.szLabel;
  return view;
}

void RenderDisplay(const CalcState& state, DisplayOutlet& outlet) {
  // The line and indicator point into this local view, so an outlet must copy what it keeps.
  const DisplayView view = ComposeDisplay(state);
  outlet.EnableMemoryView(view.fMemView);
  outlet.SetLine(std::string_view(view.szLine.data(), view.cchLine));
  outlet.SetIndicator(TextOf(view.szIndicator));
  outlet.SetWordLabel(view.szWord);
}

AllBasesView ComposeAllBases(const CalcState& state) {
  return ComposeAllBases(TextOf(state.szCurrent), state.fError, WordRowOf(state.idWord));
}
