// The system-menu items that switch something on and off: the above state,
// the panel of all bases, the tape and the word size. The check marks are their only state.
#pragma once

#include "resources/ids.h"
#include "winlayer/pm_types.h"

// Switches the item idMenu (one of the settings file's) and what it
// stands for.
void ToggleMenuItem(HWND hwnd, ControlId idMenu);
// Writes the check marks to the settings file, when the window has one.
void RememberPanels();
// Opens the panels and sets the above state that the settings file keeps,
// when the window has one.
void RestorePanels(HWND hwnd);
