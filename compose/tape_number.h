// A number as the paper tape writes it, composed like the display's: in
// the base in use with its prefix ("0x", "0o", "0b") when that base can
// show it, else in plain decimal, so that a paste reads it back.
#pragma once

#include <string>

#include "engine/action_outlet.h"

struct TapeNumber {
  std::string szText;
  Base idBase = IDR_DEC;  // the base szText is written in
};

TapeNumber ComposeTapeNumber(const ShownValue& value);
