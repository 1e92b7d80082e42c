// The running calculator's state outside the engine: the process-wide
// handles, help, the keyboard's pending prefix, the tape, the panels and
// the handles kept between redraws. One object, so that start-up resets
// all of it at once.
#pragma once

#include <array>
#include <cstddef>

#include "resources/ids.h"
#include "tape.h"
#include "winlayer/pm_types.h"

class SettingsFile;

// Where the user had the frame before a panel moved it into the work
// area, and where the panel left it.
struct PanelShift {
  POINTL ptUser{};
  POINTL ptPlaced{};
};

// The tape panel's scroll position and what it last drew.
struct TapeView {
  std::size_t back = 0;  // lines scrolled back from the newest
  std::size_t generation = 0;
  bool fDrawn = false;
};

struct ShellState {
  HAB hab = NULLHANDLE;
  HMQ hmq = NULLHANDLE;
  HWND hwndFrame = NULLHANDLE;
  HPOINTER hptrIcon = NULLHANDLE;
  // The help instance and the specific-help mode with its indicator.
  HWND hwndHelp = NULLHANDLE;
  bool fHelpMode = false;
  // A prefix key waits for its second key, and which one.
  bool fPrefix = false;
  ControlId idPrefix = 0;
  // What was computed in this run, for the tape panel.
  Tape tape;
  TapeView tapeView;
  // The last handle of each panel below the keys (All Bases, Tape);
  // checked before use.
  std::array<HWND, 2> hwndPanels{};
  PanelShift panelShift;
  // Child windows by id (the window's ids are below 1024), kept between
  // redraws and checked before use.
  std::array<HWND, 1024> hwndKept{};
  // The window's settings file: none for the key mode and the tests,
  // which read and write nothing.
  SettingsFile* settings = nullptr;
};

inline ShellState shell;
