// The operations of a word whose values are exact (64-bit words): value
// texts in, value texts out, the range from the word's row.
#pragma once

#include <string_view>

#include "keys.h"
#include "numtext/exact_value.h"
#include "numtext/word_size.h"

// The signed range of the word: -2^(n-1) to 2^(n-1) - 1.
bool InWordRange(const WordRow& word, const ExactValue& v);

// v rounded to the digits the word shows and written; a value too small to
// show is an unsigned "0.".
void WriteRounded(const WordRow& word, ExactValue v, ValueText& szOut);

// Cut toward zero with one decimal more than the word shows, so that
// WriteRounded rounds it once and correctly.
ExactValue ExactQuotient(const WordRow& word, const ExactValue& a, const ExactValue& b);
ExactValue ExactRoot(const WordRow& word, const ExactValue& a);

// szLeft op szRight as CalcEvaluate applies it; false when it fails.
bool ApplyExact(const WordRow& word, KeyCode op, std::string_view szLeft, std::string_view szRight,
                ValueText& szOut);
