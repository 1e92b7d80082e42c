// The tape panel below the calculator's keys: the tape's last lines, keys
// that scroll it, and a click on a line with a number brings that number
// back as a new operand.
#pragma once

#include "resources/ids.h"
#include "state/tape.h"
#include "winlayer/pm_types.h"

void ShowTapePanel(HWND hwndClient, bool fShow);
bool IsTapePanelShown(HWND hwndClient);
// Draws the rows after the tape or the scroll position changed.
void DrawTapePanel(HWND hwndClient);
bool IsTapeControl(ControlId id);
// A click on a row or a scroll key of the panel: the line clicked when
// its number is to come back as a new operand, else null.
const TapeLine* TapeCommand(HWND hwndClient, ControlId id);
