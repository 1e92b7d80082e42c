// Buttons and static texts.
#include <charconv>

#include "layer.h"
#include "win.h"

namespace {

// Returns the previous state, and tells the backend only when the state really changes. Only this
// window is written; other buttons of a group keep theirs.
MRESULT SetCheck(HWND hwnd, USHORT usCheck) {
  Window* window = FindWindow(hwnd);
  const USHORT usOld = window->usChecked;
  window->usChecked = usCheck;
  if (usOld != usCheck) NotifyChange(hwnd, WindowChange::Checked);
  return usOld;
}

// An icon static names its pointer resource as "#id".
void LoadStaticIcon(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  const std::string_view szText = window->szText;
  USHORT id = 0;
  // The text must be '#' and a whole decimal number that fits a USHORT: "#300" loads pointer 300,
  // while "#", "#12x" and "#70000" leave hptrIcon as it was.
  if (szText.size() < 2 || szText[0] != '#') return;
  const auto [end, ec] = std::from_chars(szText.data() + 1, szText.data() + szText.size(), id);
  if (ec != std::errc() || end != szText.data() + szText.size()) return;
  window->hptrIcon = WinLoadPointer(HWND_DESKTOP, 0, id);
  // The backend met the window before its creation message loaded this.
  NotifyChange(hwnd, WindowChange::Icon);
}

}  // namespace

MRESULT ButtonWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case BM_SETCHECK:
      return SetCheck(hwnd, SHORT1FROMMP(mp1));
    case BM_QUERYCHECK:
      return FindWindow(hwnd)->usChecked;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT StaticWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      // Loading waits for the creation message because it looks the window up by handle and reads
      // its text.
      if ((FindWindow(hwnd)->flStyle & SS_KINDMASK) == SS_ICON) LoadStaticIcon(hwnd);
      return MRFALSE;
    case WM_DESTROY:
      // The static owns the pointer it loaded at creation, so it gives it back here.
      WinDestroyPointer(FindWindow(hwnd)->hptrIcon);
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
