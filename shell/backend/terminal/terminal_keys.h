// The terminal's keys as the window layer's key events: the same events
// the toolkit backend produces for the same keys, so one keyboard mapping
// serves both.
#pragma once

#include "key_decoder.h"
#include "winlayer/input.h"
#include "winlayer/pm_types.h"

namespace term {

inline constexpr char32_t kCtrlL = 0x0C;
inline constexpr char32_t kCtrlQ = 0x11;

TranslatedKey TranslateTermKey(const KeyPress& key);

}  // namespace term
