/*
 * Finds a child window by id through a slot kept in shell, and searches again when the kept handle
 * no longer fits.
 */
#include "kept_windows.h"

#include "shell_state.h"
#include "winlayer/win.h"

bool IsChildKept(HWND hwnd, HWND hwndParent, USHORT id) {
  return hwnd != NULLHANDLE && WinIsWindow(shell.hab, hwnd) && WinQueryWindowID(hwnd) == id &&
         WinQueryWindow(hwnd, QW_PARENT) == hwndParent;
}

HWND KeptChild(HWND hwndParent, USHORT id) {
  // Ids 5 and 1029 would share a slot; the id check then forces a new lookup.
  HWND& slot = shell.hwndKept[id % shell.hwndKept.size()];
  if (!IsChildKept(slot, hwndParent, id)) slot = WinWindowFromID(hwndParent, id);
  return slot;
}
