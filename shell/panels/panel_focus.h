// The keyboard in the open panels: F6 gives it to the panel of all bases'
// bit keys and the tape's rows, the arrow keys move it among them, Space
// toggles the bit or brings the line back, Esc or F6 give it back to the
// calculator. The key that has it is drawn white on red. Every other key
// acts as it does without it.
#pragma once

#include "winlayer/pm_types.h"

// True when the key was the panels' (F6 into them, or a key of theirs
// while they have the keyboard); the calculator then does nothing with it.
bool PanelFocusKey(HWND hwndClient, USHORT fsFlags, USHORT usChar, USHORT usVk);
// Draws the key that has the keyboard again, after the panel drew it.
void ShowPanelFocus(HWND hwndClient);
