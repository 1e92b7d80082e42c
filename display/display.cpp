/*
 * Composes the calculator window's texts and puts them on the window. ComposeDisplay only reads
 * the state it is given, while UpdateDisplay applies it to the shared calc, writes the ungrouped
 * value back to calc.szEntry and then sets the window's items.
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
  const std::string_view szValue = TextOf(state.szCurrent);
  DisplayText composed{};
  if (state.idBase == IDR_DEC) {
    GroupThousands(szValue, composed);
    CopyText(view.szEntry, szValue);
    view.fEntryValid = true;
  } else {
    ValueText digits{};
    // On failure view.szEntry stays empty and the flag false, which makes UpdateDisplay leave
    // calc.szEntry as it was.
    view.fEntryValid = DecToBase(state.idBase, szValue, digits) == 0;
    CopyText(composed, TextOf(digits));
    if (view.fEntryValid) {
      view.szEntry = digits;
      if (state.idBase != IDR_OCT) GroupDigits(composed, 4);
    }
  }

  // Replaces just the shown line; view.szEntry still carries the value during an error.
  const std::string_view szShown = state.fError ? std::string_view("Error") : TextOf(composed);
  // Short lines are padded far past the control's edge, long ones by one.
  const std::size_t shown = std::min(szShown.size(), kDisplayCapacity);
  const std::size_t len = std::min(shown + (shown <= 19 ? 28 : 1), kDisplayCapacity);
  std::memcpy(view.szLine.data(), szShown.data(), shown);
  std::memset(view.szLine.data() + shown, ' ', len - shown);
  // At full length this zero lands at index kDisplayCapacity, so szLine needs one place more than
  // that.
  view.szLine[len] = '\0';

  view.szIndicator = {IndicatorOf(state.chPendingOp), '\0'};
  view.fMemView = state.fMemory;
  return view;
}

void UpdateDisplay(DisplayWindow& window) {
  const DisplayView view = ComposeDisplay(calc);
  if (view.fEntryValid) calc.szEntry = view.szEntry;
  window.EnableItem(IDB_MEMVIEW, view.fMemView);
  window.SetItemText(IDT_DISPLAY, TextOf(view.szLine));
  window.SetItemText(IDT_INDICATOR, TextOf(view.szIndicator));
}
