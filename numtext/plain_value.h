// The value as another program reads a number: what the clipboard gets
// from the display line.
#pragma once

#include <string_view>

#include "numtext/grouping.h"

// The display line without its padding, grouping and trailing point, with a
// zero before a leading point: "   1,234,567." is "1234567", "-.5" is
// "-0.5", "FFFF'FF00" is "FFFFFF00". 0 on success; 1 for a line that shows
// no value ("Error", "Display Error"), with szOut empty.
int PlainValueText(std::string_view szLine, DisplayText& szOut);
