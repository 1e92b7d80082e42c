// Display composition: what the calculator window shows for a state. It
// reads the state and writes none of it.
#pragma once

#include <array>
#include <string_view>

#include "engine/calc_state.h"
#include "numtext/all_bases.h"
#include "numtext/grouping.h"

// The divide key's label; a pending division shows the same text as its
// operator indicator.
inline constexpr char szDivideLabel[] = "/";

// The things of the calculator window that the display sets, by what they
// mean; the shell maps them to its controls.
class DisplayOutlet {
 public:
  virtual void EnableMemoryView(bool fEnable) = 0;
  virtual void SetLine(std::string_view szLine) = 0;
  virtual void SetIndicator(std::string_view szIndicator) = 0;
  // The word size's label by the display; an outlet that shows none leaves it.
  virtual void SetWordLabel(std::string_view /*szWord*/) {}

 protected:
  ~DisplayOutlet() = default;
};

struct DisplayView {
  DisplayText szLine{};  // with its trailing spaces
  std::size_t cchLine = 0;
  std::array<char, 2> szIndicator{};
  bool fMemView = false;
  std::string_view szWord;  // the word size's label: "64", or empty for 32-bit words
};

DisplayView ComposeDisplay(const CalcState& state);

// Composes the state and hands it on: the memory view key, the line, the
// indicator, then the word size's label.
void RenderDisplay(const CalcState& state, DisplayOutlet& outlet);

// The panel of all bases for the state: the current value in every base,
// or dashes while the line shows "Error".
AllBasesView ComposeAllBases(const CalcState& state);
