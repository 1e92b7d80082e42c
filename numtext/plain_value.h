// The current value as plain text, the way another program reads a number:
// what the clipboard receives.
#pragma once

#include <string_view>

#include "engine/calc_state.h"
#include "numtext/grouping.h"

// szValue (a decimal value text) written in the base without grouping,
// padding or a trailing point, with a zero before a leading point: "15." is
// "15", "-.5" is "-0.5", 255 in hexadecimal "FF". 0 on success; 1 when the
// base cannot show the value (szOut is then empty).
int PlainValueText(std::string_view szValue, Base idBase, DisplayText& szOut);
