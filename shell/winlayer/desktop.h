// The desktop's services around the windows: the clipboard, the window
// manager's above state, tooltips, the alarm and lines for the user.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "pm_types.h"
#include "window_view.h"

inline constexpr ULONG WA_ERROR = 2;

// The most clipboard text a paste takes, far more than any number the
// calculator takes with its grouping; a longer text is refused whole, and
// the backends never fetch or keep more than this and one byte.
inline constexpr std::size_t kMaxClipboardTextBytes = 4096;

// The text goes to the clipboard and, where the desktop has one, to the
// primary selection.
bool WinSetClipbrdText(HAB hab, std::string_view szText);
// Empty when the clipboard holds no text, or more than the bound.
std::string WinQueryClipbrdText(HAB hab);
// Keeps the frame above the other windows while fAbove is set.
bool WinSetFrameAbove(HWND hwndFrame, bool fAbove);
// Whether the front end can keep a frame above the others at all.
bool WinCanSetFrameAbove();
// Where the frame may lie so that the whole window shows (the desktop less
// what its panels and docks reserve).
bool WinQueryWorkArea(HWND hwndFrame, RECTL* prcl);
// rcl moved the least way that puts it inside the area; one too large for
// it keeps its left and top edges in it.
RECTL FitIntoArea(const RECTL& rcl, const RECTL& area);
// Moves the frame into its work area when any part of it lies outside.
bool WinKeepInWorkArea(HWND hwndFrame);
// Shown when the pointer rests on the window; it never takes the focus.
bool WinSetToolTip(HWND hwnd, std::string_view szText);
// What a screen reader says for the window (empty: its text) and how it
// presents it; the tooltip is its description.
bool WinSetAccessibleName(HWND hwnd, std::string_view szName,
                          AccessibleRole role = AccessibleRole::Default);
bool WinAlarm(HWND hwndDesktop, ULONG rgfType);

// A line for the user about something outside the windows (a settings file
// that cannot be written): on standard error, or where the front end shows
// it while it draws (a terminal's picture, and standard error once the
// terminal is back).
void WinReportLine(std::string_view szLine);
// A stream whose every line goes to WinReportLine.
std::ostream& WinReportStream();
