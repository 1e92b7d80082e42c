// The panel of all bases below the calculator's keys: the window grows by
// it while it is shown, and it draws what the composition gives.
#pragma once

#include "numtext/all_bases.h"
#include "winlayer/pm_types.h"

// The client's panel, or null while it is hidden.
HWND PanelOf(HWND hwndClient);
// The client's panel idPanel, or null while it is hidden; kept at hand, as
// every redraw asks.
HWND ShownPanel(HWND hwndClient, USHORT idPanel);
// Builds the panel idPanel from its template at the bottom of the window,
// which grows by it, or takes it away and the window shrinks; the keys and
// the other panels keep their order. The panel, or null.
HWND ShowPanel(HWND hwndClient, USHORT idPanel, bool fShow);
// Builds the panel from its template below the keys, or takes it away and
// leaves the window exactly as its own template made it.
void ShowAllBasesPanel(HWND hwndClient, bool fShow);
void DrawAllBasesPanel(HWND hwndPanel, const AllBasesView& view);
