#include "panel_focus.h"

#include <algorithm>
#include <vector>

#include "panel_stack.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "state/shell_state.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace {

// The bit keys of the panel shown: 32 in two rows of 16, or 64 in two
// rows of 32.
int BitKeysOf(HWND hwndClient) {
  const HWND hwndPanel = ShownPanel(hwndClient, IDD_ALLBASES);
  if (hwndPanel == NULLHANDLE) return 0;
  return WinWindowFromID(hwndPanel, IDB_BIT63) != NULLHANDLE ? 64 : 32;
}

// The keys the focus visits, as they stand: the bit keys row by row from
// the highest bit, then the tape's rows from the top.
std::vector<ControlId> FocusOrder(HWND hwndClient) {
  std::vector<ControlId> ids;
  for (int bit = BitKeysOf(hwndClient) - 1; bit >= 0; --bit) {
    ids.push_back(static_cast<ControlId>(IDB_BIT0 + bit));
  }
  if (ShownPanel(hwndClient, IDD_TAPE) != NULLHANDLE) {
    for (int row = 0; row < kTapeRows; ++row)
      ids.push_back(static_cast<ControlId>(IDB_TAPEROW0 + row));
  }
  return ids;
}

bool IsBitKey(ControlId id) { return id >= IDB_BIT0 && id <= IDB_BIT63; }

HWND ControlOf(HWND hwndClient, ControlId id) {
  const HWND hwndPanel = ShownPanel(hwndClient, IsBitKey(id) ? IDD_ALLBASES : IDD_TAPE);
  return hwndPanel != NULLHANDLE ? WinWindowFromID(hwndPanel, id) : NULLHANDLE;
}

// The look the key has without the keyboard.
void ShowUnfocused(HWND hwndClient, ControlId id) {
  const HWND hwnd = ControlOf(hwndClient, id);
  if (hwnd == NULLHANDLE) return;
  if (IsBitKey(id)) {
    WinSetPresParams(hwnd, WinQueryWindowText(hwnd) == "1" ? kSetBitKey : kClearBitKey);
  } else {
    WinSetPresParams(hwnd, kTapePaper);
  }
}

void MoveFocus(HWND hwndClient, ControlId idTo) {
  ShowUnfocused(hwndClient, shell.idPanelFocus);
  shell.idPanelFocus = idTo;
  ShowPanelFocus(hwndClient);
}

// Left and Right step through the keys; Up and Down go a row of bit keys
// or a tape row at a time, from the bit keys on to the tape and back.
ControlId Neighbour(const std::vector<ControlId>& ids, ControlId id, USHORT usVk) {
  const auto at = static_cast<int>(std::ranges::find(ids, id) - ids.begin());
  const auto count = static_cast<int>(ids.size());
  const auto bits = static_cast<int>(std::ranges::count_if(ids, IsBitKey));
  const int kBitsPerRow = bits / 2;
  int to = at;
  switch (usVk) {
    case VK_LEFT:
      to = at - 1;
      break;
    case VK_RIGHT:
      to = at + 1;
      break;
    case VK_DOWN:
      to = at >= bits ? at + 1 : at + kBitsPerRow < bits ? at + kBitsPerRow : bits;
      break;
    default:  // VK_UP: from the tape's top row to the last bit key
      to = at < bits ? at - kBitsPerRow : at - 1;
      break;
  }
  return to < 0 || to >= count ? id : ids[static_cast<std::size_t>(to)];
}

}  // namespace

void ShowPanelFocus(HWND hwndClient) {
  const ControlId id = shell.idPanelFocus;
  if (id == 0) return;
  if (const HWND hwnd = ControlOf(hwndClient, id)) {
    WinSetPresParams(hwnd, IsBitKey(id) ? kFocusBitKey : kFocusTapeRow);
  }
}

bool PanelFocusKey(HWND hwndClient, USHORT fsFlags, USHORT usChar, USHORT usVk) {
  const bool fVirtual = (fsFlags & (KC_VIRTUALKEY | KC_CHAR)) == KC_VIRTUALKEY;
  const std::vector<ControlId> ids = FocusOrder(hwndClient);
  // A panel closed under the focus takes it with it.
  if (std::ranges::find(ids, shell.idPanelFocus) == ids.end()) shell.idPanelFocus = 0;
  if (shell.idPanelFocus == 0) {
    if (!fVirtual || usVk != VK_F6 || ids.empty()) return false;
    MoveFocus(hwndClient, ids.front());
    return true;
  }
  if (fVirtual && (usVk == VK_F6 || usVk == VK_ESC)) {
    MoveFocus(hwndClient, 0);
    return true;
  }
  if (fVirtual && (usVk == VK_LEFT || usVk == VK_RIGHT || usVk == VK_UP || usVk == VK_DOWN)) {
    MoveFocus(hwndClient, Neighbour(ids, shell.idPanelFocus, usVk));
    return true;
  }
  if ((fsFlags & KC_CHAR) != 0 && (usChar & 0xFF) == ' ') {
    WinInputClick(ControlOf(hwndClient, shell.idPanelFocus));
    return true;
  }
  return false;
}
