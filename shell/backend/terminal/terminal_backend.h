// The window layer in a text terminal, drawn with ncurses: the calculator
// inside a frame, dialogs and message boxes as framed boxes over it, the
// system menu as a pop-up list and help as a scrollable page.
#pragma once

#include <string>

#include "winlayer/backend.h"

namespace term {

// The terminal backend; it opens on the process's standard input and
// output, which the front end's choice (backend/front_end.cpp) has found to
// be a terminal.
Backend* TerminalBackend();

}  // namespace term
