// The system-menu items beyond About and Help: the clipboard, the above
// state, the panel of all bases and the tape. The check marks are their
// only state.
#pragma once

#include "resources/ids.h"
#include "winlayer/pm_types.h"

// True when id is one of them and it has run.
bool RunMenuAddition(HWND hwnd, ControlId id);
// Opens the panels and sets the above state that the settings file keeps,
// when the window has one.
void RestorePanels(HWND hwnd);
