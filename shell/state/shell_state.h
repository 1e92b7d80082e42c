// The running calculator's state outside the engine: the process-wide
// handles, help, the keyboard's pending prefix, the tape, the panels and
// the handles kept between redraws. One object, so that start-up resets
// all of it at once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "numtext/value_text.h"
#include "numtext/word_size.h"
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
  // The bit key or tape row that has the keyboard after F6, 0 while the
  // calculator has it.
  ControlId idPanelFocus = 0;
  // What was computed in this run, for the tape panel.
  Tape tape;
  TapeView tapeView;
  // The value the panel of all bases shows, and in which window.
  struct PanelValue {
    HWND hwnd;
    ValueText szCurrent;
    bool fError;
    WordSize idWord;
  };
  std::optional<PanelValue> allBasesShown;
  // The last handle of each panel below the keys (All Bases, Tape);
  // checked before use.
  std::array<HWND, 2> hwndPanels{};
  PanelShift panelShift;
  // What draws each panel when it is due (All Bases, Tape).
  std::array<void (*)(HWND hwndPanel), 2> pfnPanelPaint{};
  // Child windows by id (the window's ids are below 1024), kept between
  // redraws and checked before use.
  std::array<HWND, 1024> hwndKept{};
  // The window's settings file: none for the key mode and the tests,
  // which read and write nothing.
  SettingsFile* settings = nullptr;
};

inline ShellState shell;
