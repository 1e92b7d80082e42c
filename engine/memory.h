// The one-value memory register.
#pragma once

#include <string_view>

void MemStore();
void MemAdd();
void MemSubtract();
void MemClear();

// Where the memory view's message goes: the window layer shows it in a
// message box with this caption.
using MessageOutlet = void (*)(std::string_view szCaption, std::string_view szText);
void MemView(MessageOutlet show);
