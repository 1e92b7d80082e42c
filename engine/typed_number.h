// Numbers entered whole rather than key by key: a pasted text, and the value
// with one bit toggled. Both become the keys that type them, so the entry
// limits and range rules of typed keys apply to them unchanged.
#pragma once

#include <optional>
#include <string_view>

#include "calc_state.h"

struct TypedNumber {
  Base idBase = IDR_DEC;     // the base the keys are typed in
  bool fSwitchBase = false;  // a 0x, 0o or 0b prefix: switch to idBase first
  bool fNegative = false;    // a sign change follows the keys
  ValueText szKeys{};        // "0"-"9", "A"-"F" and at most one "."
};

// A pasted number: surrounding blanks, an optional sign, an optional 0x, 0o
// or 0b prefix (either case), digits of the base with grouping characters
// (",", "'", "_", blanks) between them, and one point in decimal. Nothing
// when the text is anything else or has more digits than the entry takes:
// a paste is taken whole or not at all.
std::optional<TypedNumber> ParsePastedNumber(std::string_view szText, Base idBase,
                                             const WordRow& word = kWord32);

// szValue with bit n (0 to the word's bits - 1) of its pattern toggled, as
// the keys that type it in idBase; nothing when the value has no pattern.
std::optional<TypedNumber> ToggledBitNumber(std::string_view szValue, Base idBase, int bit,
                                            const WordRow& word = kWord32);
