// Display composition: what the calculator window shows for the state.
#pragma once

#include <array>
#include <string_view>

#include "engine/calc_state.h"
#include "numtext/grouping.h"

// The three things of the calculator window that the display sets; the
// window layer implements them on the real controls.
class DisplayWindow {
 public:
  virtual void EnableItem(ControlId id, bool fEnable) = 0;
  virtual void SetItemText(ControlId id, std::string_view szText) = 0;

 protected:
  ~DisplayWindow() = default;
};

struct DisplayView {
  DisplayText szLine{};  // with its trailing spaces
  std::array<char, 2> szIndicator{};
  bool fMemView = false;
  bool fEntryValid = false;  // szEntry below holds the value
  ValueText szEntry{};       // the value in the current base, ungrouped
};

// A pure function of the state.
DisplayView ComposeDisplay(const CalcState& state);

// Renders the one state into the window and rewrites its szEntry with the
// value written in the current base, which digit entry extends.
void UpdateDisplay(DisplayWindow& window);
