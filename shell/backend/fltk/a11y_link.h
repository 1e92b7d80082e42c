// The window on the accessibility bus: after the first paint the window asks
// whether an assistive technology runs, and keeps watching; once one does, it
// loads the accessibility module and from then on tells it what changes and
// drives its main context from the toolkit's loop. Without a session bus or
// the module nothing more happens.
#pragma once

#include <string>

#include "winlayer/backend.h"

class Fl_Window;

namespace kelvora::fltk {

// Starts watching; called after every paint, acts on the first.
void AccessibilityAfterPaint();
void AccessibilityWindowCreated(HWND hwnd);
void AccessibilityWindowDestroyed(HWND hwnd);
void AccessibilityWindowChanged(HWND hwnd, WindowChange what);
// A message box or the help window shown by the toolkit; its buttons are
// read from the window. szText is the box's text, or the help page's HTML.
void AccessibilityPopupShown(int kind, Fl_Window* window, const std::string& szTitle,
                             const std::string& szText);
void AccessibilityPopupClosed(int kind);

}  // namespace kelvora::fltk
