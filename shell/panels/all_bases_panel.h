// The panel of all bases below the calculator's keys: the window grows by
// it while it is shown, and it draws what the composition gives.
#pragma once

#include "numtext/all_bases.h"
#include "winlayer/pm_types.h"

// The client's panel, or null while it is hidden.
HWND PanelOf(HWND hwndClient);
// Builds the panel from its template below the keys, or takes it away and
// leaves the window exactly as its own template made it.
void ShowAllBasesPanel(HWND hwndClient, bool fShow);
void DrawAllBasesPanel(HWND hwndPanel, const AllBasesView& view);
