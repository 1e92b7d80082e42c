#include "all_bases_panel.h"

#include <string>

#include "panel_stack.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

void SetTextIfNew(HWND hwndPanel, USHORT id, std::string_view szText) {
  if (WinQueryDlgItemText(hwndPanel, id) != szText) WinSetDlgItemText(hwndPanel, id, szText);
}

void TellBitKeys(HWND hwndPanel) {
  for (int bit = 0; bit < 32; ++bit) {
    const std::string szTip = "Bit " + std::to_string(bit) + ": toggles it in the value";
    const HWND hwndBit = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
    WinSetToolTip(hwndBit, szTip);
    WinSetAccessibleName(hwndBit, "bit " + std::to_string(bit), AccessibleRole::Toggle);
  }
}

}  // namespace

HWND PanelOf(HWND hwndClient) { return ShownPanel(hwndClient, IDD_ALLBASES); }

void ShowAllBasesPanel(HWND hwndClient, bool fShow) {
  if (const HWND hwndPanel = ShowPanel(hwndClient, IDD_ALLBASES, fShow); fShow && hwndPanel) {
    TellBitKeys(hwndPanel);
  }
}

void DrawAllBasesPanel(HWND hwndPanel, const AllBasesView& view) {
  SetTextIfNew(hwndPanel, IDT_INT32, TextOf(view.szSigned));
  SetTextIfNew(hwndPanel, IDT_UINT32, TextOf(view.szUnsigned));
  SetTextIfNew(hwndPanel, IDT_HEXLINE, TextOf(view.szHex));
  SetTextIfNew(hwndPanel, IDT_OCTLINE, TextOf(view.szOct));
  SetTextIfNew(hwndPanel, IDT_BINLINE, TextOf(view.szBin));
  SetTextIfNew(hwndPanel, IDT_CHARS, TextOf(view.szChars));
  SetTextIfNew(hwndPanel, IDT_SWAPPED, TextOf(view.szSwapped));
  SetTextIfNew(hwndPanel, IDT_FLOAT, TextOf(view.szFloat));
  for (int bit = 0; bit < 32; ++bit) {
    const HWND hwndKey = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
    const bool fSet = ((view.ulBits >> bit) & 1u) != 0;
    const std::string_view szBit = fSet ? "1" : "0";
    // The template's keys show a clear bit.
    if (WinQueryWindowText(hwndKey) != szBit) {
      // Checked for a screen reader, which has no colour to go by.
      WinSendMsg(hwndKey, BM_SETCHECK, MPFROMSHORT(fSet ? 1 : 0), 0);
      WinSetWindowText(hwndKey, szBit);
      WinSetPresParams(hwndKey, fSet ? kSetBitKey : kClearBitKey);
    }
    if (WinIsWindowEnabled(hwndKey) != view.fBits) WinEnableWindow(hwndKey, view.fBits);
  }
}
