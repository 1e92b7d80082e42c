// Arbitrary user actions driven through the shell's action cycle, with the
// state and the display checked after every step. Shared by the libFuzzer
// target and the replay of the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/calc_state.h"

// One input byte is one action; two bytes for a raw key code.
namespace action_byte {
inline constexpr std::uint8_t kAllClear = 0x01;
inline constexpr std::uint8_t kShiftLeft = 0x02;
inline constexpr std::uint8_t kShiftRight = 0x03;
inline constexpr std::uint8_t kNot = 0x04;
inline constexpr std::uint8_t kReciprocal = 0x05;
inline constexpr std::uint8_t kMemStore = 0x06;
inline constexpr std::uint8_t kMemView = 0x07;
inline constexpr std::uint8_t kPressKey = 0x0E;  // the next byte goes to CalcPressKey
inline constexpr std::uint8_t kKeyRelease = 0x0F;
inline constexpr std::uint8_t kBaseDec = 0x10;
inline constexpr std::uint8_t kBaseBin = 0x11;
inline constexpr std::uint8_t kBaseOct = 0x12;
inline constexpr std::uint8_t kBaseHex = 0x13;
inline constexpr std::uint8_t kWordSize32 = 0x14;
inline constexpr std::uint8_t kWordSize64 = 0x15;
// Every other byte is a typed character for CalcTypeChar.
}  // namespace action_byte

struct StepFailure {
  std::size_t step = 0;  // 0 is the window set-up, 1 the first action
  std::string action;
  std::string problem;
  std::string state;  // the fields of the state after the step
};

std::string DescribeFailure(const StepFailure& failure);

// Starts from a freshly set-up calculator, runs every action of the input
// with the floating-point traps for division by zero, invalid operations
// and overflow enabled, and stops at the first broken invariant.
std::optional<StepFailure> RunActionSequence(std::span<const std::uint8_t> input);

// What one rendering of the display did to the window.
struct RenderedDisplay {
  std::string szCalls;  // "E" for the memory view key, "T" for a text, in order
  bool fMemView = false;
  std::string szLine;
  std::string szIndicator;
  bool fBadControl = false;  // a part set out of order
};

// Each returns what is wrong, or an empty text.
// The invariants of the state after any action.
std::string CheckState(const CalcState& state);
// The window after the action cycle and the display rendered `state`;
// szEntryBefore is the entry text before the cycle brought it in line, or
// nullptr when the action wrote the entry itself.
std::string CheckRender(const RenderedDisplay& shown, const CalcState& state,
                        const ValueText* szEntryBefore);
// The memory view's message for `state`.
std::string CheckMemoryMessage(std::string_view szCaption, std::string_view szText,
                               const CalcState& state);
