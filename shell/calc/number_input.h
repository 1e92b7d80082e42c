// Numbers that come in whole, a paste or a toggled bit, and the value that
// goes out to the clipboard.
#pragma once

#include <string_view>

#include "engine/bases.h"
#include "winlayer/pm_types.h"

// The value the display shows, as plain text, to the clipboard; nothing
// while it shows "Error" or "Display Error": the clipboard keeps its text.
void CopyValue(HWND hwnd);
// The clipboard's number typed in as a new operand, after the base switch
// its prefix asks for; a text that is no such number changes nothing and
// the window beeps.
void PasteValue(HWND hwnd);
// The value with one bit toggled, typed in the current base.
void ToggleBit(HWND hwnd, int bit);
// szText typed in as a paste of it would be, read in idBase (a prefix in
// it names its own), after a switch to that base.
void TypeInNumber(HWND hwnd, std::string_view szText, Base idBase);
