// The window layer in a text terminal, drawn with ncurses: the calculator
// inside a frame, dialogs and message boxes as framed boxes over it, the
// system menu as a pop-up list and help as a scrollable page.
#pragma once

#include <string>

#include "winlayer/backend.h"

namespace term {

// The terminal backend; it opens on the process's standard input and output.
Backend* TerminalBackend();
// Standard input and output are a terminal that can be drawn on.
bool TerminalUsable();
// Why it cannot be, or empty.
std::string TerminalUnusableReason();

// Opens the first of two backends that can open: the display where there
// is one, else the terminal.
Backend* DisplayOrTerminalBackend(Backend* display);

}  // namespace term
