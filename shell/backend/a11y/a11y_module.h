// The accessibility module, kelvora-a11y.so: the window layer's tree on the
// AT-SPI bus through ATK and its bridge. The window module loads it only once
// an assistive technology runs; like the window module it reads the layer
// (bound to the program's own at load) and delivers input through it, and it
// knows no toolkit: the window module tells it what changed and what it
// shows by itself (message boxes, the help window), and drives its GLib main
// context from the toolkit's loop.
#pragma once

#include <poll.h>

#include "winlayer/pm_types.h"

extern "C" {

// A window the toolkit shows by itself, texts in UTF-8.
enum KelvoraA11yPopupKind { kA11yMessageBox, kA11yHelpWindow };
struct KelvoraA11yPopup {
  int kind;
  const char* szTitle;
  const char* szText;  // plain text; the help window's is its page in HTML
  const char* const* buttons;
  int nButtons;
  int iFocus;  // the button with the keyboard focus
};

// What the window module offers the accessibility module.
struct KelvoraA11yHost {
  // Presses a button of the open popup, as a click would.
  void (*pressPopupButton)(int iButton);
};

struct KelvoraA11yModule {
  void (*windowCreated)(HWND hwnd);
  void (*windowDestroyed)(HWND hwnd);
  void (*windowChanged)(HWND hwnd, unsigned what);  // a WindowChange
  void (*popupShown)(const KelvoraA11yPopup* popup);
  void (*popupClosed)(int kind);
  // One round of the GLib main context: dispatches what is ready, then
  // gives the descriptors to wait for (at most nMax) and the longest wait
  // in milliseconds (-1: none; 0 after it dispatched, as the layer may
  // have messages to handle first).
  int (*prepare)(pollfd* fds, int nMax, int* pmsTimeout);
};

// Puts the tree on the bus; null when the bridge could not start.
const KelvoraA11yModule* KelvoraA11yModuleStart(const KelvoraA11yHost* host);
}

inline constexpr char kA11yModuleFile[] = "kelvora-a11y.so";
inline constexpr char kA11yModuleEntry[] = "KelvoraA11yModuleStart";
