// The running calculator's state outside the engine: the process-wide
// handles, help and the keyboard's pending prefix. One object, so that
// start-up resets all of it at once.
#pragma once

#include "resources/ids.h"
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
};

inline ShellState shell;
