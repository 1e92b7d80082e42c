// The system-menu items that switch something on and off: the above state,
// the panel of all bases, the tape and the word size. The check marks are their only state.
#pragma once

#include "winlayer/pm_types.h"

void ToggleOnTop();
void ToggleAllBases(HWND hwnd);
void ToggleTape(HWND hwnd);
// 32-bit or 64-bit words: the value, the memory and a pending operation stay.
void ToggleWord64(HWND hwnd);
// Writes the check marks to the settings file, when the window has one.
void RememberPanels();
// Opens the panels and sets the above state that the settings file keeps,
// when the window has one.
void RestorePanels(HWND hwnd);
