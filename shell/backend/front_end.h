// The one place that chooses the front end: the window, the window in the
// terminal, or none.
#pragma once

#include <string>

#include "app/command_line.h"
#include "winlayer/backend.h"

struct FrontEnd {
  Backend* backend = nullptr;  // null: nothing can show the calculator
  std::string szError;         // the line to print then, without "kelvora: "
};

// The key mode has been left out: it is not a front end but the calculator
// on the headless backend. Says on standard error why a window that was
// wanted could not be had when the terminal takes its place.
FrontEnd ChooseFrontEnd(const CommandLine& line);
