// The panels below the calculator's keys, stacked in the order they were
// opened: the window grows by each while it is shown and keeps clear of
// the desktop's panels.
#pragma once

#include "winlayer/pm_types.h"

// The client's panel idPanel, or null while it is hidden; kept at hand, as
// every redraw asks.
HWND ShownPanel(HWND hwndClient, USHORT idPanel);
// Builds the panel idPanel from its template at the bottom of the window,
// which grows by it, or takes it away and the window shrinks; the keys and
// the other panels keep their order. The panel, or null.
// pfnPaint, if any, draws the panel when it is read or drawn after an
// update invalidated it (WinInvalidateWindow).
// The panel is built from the template idTemplate, by default its own id.
using PanelPainter = void (*)(HWND hwndPanel);
HWND ShowPanel(HWND hwndClient, USHORT idPanel, bool fShow, PanelPainter pfnPaint = nullptr,
               USHORT idTemplate = 0);
// The display shows its value on cLines lines: the window grows or shrinks
// by the lines below the display, whose top stays where it is, and the keys
// and panels move down or up with the window's bottom edge.
void SetDisplayLines(HWND hwndClient, int cLines);
