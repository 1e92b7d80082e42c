/*
 * Fills the panel that shows the calculator's value as lines of text and as one key per bit.
 * Opening it hands the painter to the panel stack, which calls it back on WM_PAINT. The painter
 * compares calc with the snapshot in shell.allBasesShown and stops when they match; otherwise it
 * composes a view, writes only what differs into the controls, and puts the focus colour on last.
 */
#include "all_bases_panel.h"

#include <string>

#include "compose/display.h"
#include "engine/calc_state.h"
#include "panel_focus.h"
#include "panel_stack.h"
#include "resources/ids.h"
#include "resources/panel_lines.h"
#include "resources/resources.h"
#include "state/shell_state.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

void SetTextIfNew(HWND hwndPanel, USHORT id, std::string_view szText) {
  if (WinQueryDlgItemText(hwndPanel, id) != szText) WinSetDlgItemText(hwndPanel, id, szText);
}

// The bits there are keys for: 32 or 64.
int BitKeysOf(WordSize idWord) { return WordRowOf(idWord).nBits; }

// Reads the word size from calc, so it has to run while calc still has the size the panel's
// template was chosen for.
void TellBitKeys(HWND hwndPanel) {
  for (int bit = 0; bit < BitKeysOf(calc.idWord); ++bit) {
    const std::string szTip = "Bit " + std::to_string(bit) +
                              ": toggles it in the value. Keys: F6, the arrow keys, then Space";
    const HWND hwndBit = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
    WinSetToolTip(hwndBit, szTip);
    WinSetAccessibleName(hwndBit, "bit " + std::to_string(bit), AccessibleRole::Toggle);
  }
}

// The lines again only when the value they show has changed: composing
// them costs several times a whole key action.
void PaintAllBasesPanel(HWND hwndPanel) {
  // The window handle is compared too, so a panel built anew under another handle is filled even
  // though the value has not changed.
  if (shell.allBasesShown && shell.allBasesShown->hwnd == hwndPanel &&
      shell.allBasesShown->fError == calc.fError && shell.allBasesShown->idWord == calc.idWord &&
      shell.allBasesShown->szCurrent == calc.szCurrent) {
    return;
  }
  shell.allBasesShown = ShellState::PanelValue{hwndPanel, calc.szCurrent, calc.fError, calc.idWord};
  DrawAllBasesPanel(hwndPanel, ComposeAllBases(calc));
  // Drawing gives a changed bit key its set or clear colours, which would wipe out the focus
  // colour if this came first. The panel's owner is the client.
  ShowPanelFocus(WinQueryWindow(hwndPanel, QW_OWNER));
}

}  // namespace

HWND PanelOf(HWND hwndClient) { return ShownPanel(hwndClient, IDD_ALLBASES); }

void ShowAllBasesPanel(HWND hwndClient, bool fShow) {
  // Both templates open under the id IDD_ALLBASES, by which the panel is looked up. ShowPanel
  // returns a panel already shown as it is, so a new word size takes effect only after hiding and
  // showing again.
  const USHORT idTemplate = calc.idWord == WordSize::Bits64 ? IDD_ALLBASES64 : IDD_ALLBASES;
  if (const HWND hwndPanel =
          ShowPanel(hwndClient, IDD_ALLBASES, fShow, PaintAllBasesPanel, idTemplate);
      fShow && hwndPanel) {
    TellBitKeys(hwndPanel);
  }
}

void DrawAllBasesPanel(HWND hwndPanel, const AllBasesView& view) {
  const WordSize idWord = view.nBits > 32 ? WordSize::Bits64 : WordSize::Bits32;
  ForEachPanelLine(PanelLinesOf(idWord), [&](const PanelLine& line) {
    // A line without a member pointer keeps the text its template gave it.
    if (line.pszText != nullptr) SetTextIfNew(hwndPanel, line.id, TextOf(view.*line.pszText));
  });
  for (int bit = 0; bit < BitKeysOf(idWord); ++bit) {
    const HWND hwndKey = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
    if (hwndKey == NULLHANDLE) continue;  // a key this panel has not
    // For ulBits 5, binary 101, keys 0 and 2 read "1" and the others "0".
    const bool fSet = ((view.ulBits >> bit) & 1u) != 0;
    const std::string_view szBit = fSet ? "1" : "0";
    // The template's keys show a clear bit.
    if (WinQueryWindowText(hwndKey) != szBit) {
      // Checked for a screen reader, which has no colour to go by.
      WinSendMsg(hwndKey, BM_SETCHECK, MPFROMSHORT(fSet ? 1 : 0), 0);
      // The text is also the key's record of its state: the test above reads it on the next draw,
      // and the focus code picks the colours to restore from it.
      WinSetWindowText(hwndKey, szBit);
      WinSetPresParams(hwndKey, fSet ? kSetBitKey : kClearBitKey);
    }
    if (WinIsWindowEnabled(hwndKey) != view.fBits) WinEnableWindow(hwndKey, view.fBits);
  }
}
