// The running calculator's state outside the engine: the process-wide
// handles, help, the keyboard's pending prefix and the tape. One object, so that
// start-up resets all of it at once.
#pragma once

#include <optional>

#include "numtext/value_text.h"
#include "numtext/word_size.h"
#include "resources/ids.h"
#include "tape.h"
#include "winlayer/pm_types.h"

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
  // The value the panel of all bases shows, and in which window.
  struct PanelValue {
    HWND hwnd;
    ValueText szCurrent;
    bool fError;
    WordSize idWord;
  };
  std::optional<PanelValue> allBasesShown;
};

inline ShellState shell;
