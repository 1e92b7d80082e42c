/*
 * Turns a string of bytes into calculator actions, runs them through the engine and checks state
 * and display after each one. RunActionSequence resets the global calc, decodes a byte into a
 * CalcAction and lets CalcRunAction change calc. When that asks for a redraw, RenderDisplay writes
 * to a RecordingWindow and CheckRender compares the recording with calc. CheckState tests the
 * fields themselves, and CheckMemoryMessage the text of the memory view. The first problem ends
 * the run as a StepFailure. Since calc and lastMessage are shared globals, two sequences must not
 * run at the same time.
 */
#include "action_steps.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "compose/display.h"
#include "engine/action.h"
#include "numtext/value_text.h"
#include "numtext/wide_int.h"

namespace {

// Inexact and underflow are left out, because ordinary rounding such as 0.1 + 0.2 raises inexact.
constexpr int kTrappedExceptions = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Traps only around the engine's work: the fuzzer's own bookkeeping does
// floating-point math that may raise these flags harmlessly.
class FpTraps {
 public:
  // Flags left from earlier work are cleared before the traps go on, since on some units a flag
  // already set would trap at the next floating-point instruction.
  FpTraps() : previous_(fegetexcept()) {
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(kTrappedExceptions);
  }
  // feenableexcept only adds traps, so ours are switched off first; otherwise they would outlive
  // the object.
  ~FpTraps() {
    fedisableexcept(kTrappedExceptions);
    feenableexcept(previous_);
  }
  // A copy would restore the trap mask a second time, perhaps in the middle of the engine's work.
  FpTraps(const FpTraps&) = delete;
  FpTraps& operator=(const FpTraps&) = delete;

 private:
  int previous_;
};

// Stands in for the real window and logs each call as a letter, E for the memory view key and T
// for a text. The two texts are told apart by their position, so a sound redraw reads "ETT".
class RecordingWindow final : public DisplayOutlet {
 public:
  void EnableMemoryView(bool fEnable) override {
    shown_.szCalls += 'E';
    shown_.fMemView = fEnable;
  }
  void SetLine(std::string_view szText) override {
    shown_.szCalls += 'T';
    // The line must be the second call. If it comes at another point the text is dropped and
    // fBadControl set, which CheckRender reports.
    if (shown_.szCalls == "ET") {
      shown_.szLine = szText;
    } else {
      shown_.fBadControl = true;
    }
  }
  void SetIndicator(std::string_view szText) override {
    shown_.szCalls += 'T';
    if (shown_.szCalls == "ETT") {
      shown_.szIndicator = szText;
    } else {
      shown_.fBadControl = true;
    }
  }
  RenderedDisplay Take() {
    RenderedDisplay shown = std::move(shown_);
    // A moved-from string has no specified content, so the record is reset by hand. Without this
    // the next redraw could start from old letters and never match "ETT".
    shown_ = {};
    return shown;
  }

 private:
  RenderedDisplay shown_;
};

// The memory view's outlet is a plain function: it keeps the last message here.
struct MemoryMessage {
  std::string szCaption;
  std::string szText;
  // Counts calls, so that no message and two messages can both be told from the single one
  // expected.
  int count = 0;
};
// Global because a plain function has no object in which to keep the text.
MemoryMessage lastMessage;

void RecordMessage(std::string_view szCaption, std::string_view szText) {
  // The views are copied into strings, as the text they point to need not outlive the call.
  lastMessage.szCaption = szCaption;
  lastMessage.szText = szText;
  ++lastMessage.count;
}

// Makes binary bytes readable in a report: printable ASCII stays, byte 7 becomes '\x07'. Reading
// as unsigned char keeps the two table indexes within 0 to 15.
std::string Quote(std::string_view text) {
  std::string quoted = "'";
  for (unsigned char ch : text) {
    if (ch >= 0x20 && ch < 0x7F) {
      quoted += static_cast<char>(ch);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      quoted += "\\x";
      quoted += kHex[ch >> 4];
      quoted += kHex[ch & 0xF];
    }
  }
  return quoted + "'";
}

// Has to hold before a field is read as text; CheckState and DescribeState both ask this first.
bool IsTerminated(const ValueText& text) {
  return std::memchr(text.data(), '\0', text.size()) != nullptr;
}

// Optional "-", digits and at most one ".": "0.", ".5", "-.5" and "-0." all
// occur. At least one digit: a right shift leaves ".00" of ".001" without
// normalising it, and a later normalisation must not trim that to a bare
// point. A lone "-" or an empty text never occurs.
bool IsValueText(std::string_view text) {
  // Removes one minus only. A second one is neither digit nor point and fails in the loop.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  int points = 0;
  int digits = 0;
  for (char ch : text) {
    if (ch == '.') {
      ++points;
    } else if (ch >= '0' && ch <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return points <= 1 && digits >= 1;
}

// Only keys that take two operands count, so a pending square root or "=" is rejected.
bool IsOperator(KeyCode code) {
  return code == '+' || code == '-' || code == '*' || code == '/' || code == KEY_AND ||
         code == KEY_OR || code == KEY_XOR;
}

bool IsBase(Base idBase) {
  return idBase == IDR_DEC || idBase == IDR_BIN || idBase == IDR_OCT || idBase == IDR_HEX;
}

std::string_view BaseName(Base idBase) {
  switch (idBase) {
    case IDR_DEC:
      return "Decimal";
    case IDR_BIN:
      return "Binary";
    case IDR_OCT:
      return "Octal";
    default:
      return "Hexadecimal";
  }
}

// A value text whose fraction is all zeros ("255", "-1", "255.", "5.000"),
// read exactly; nothing for a fraction or more than 38 digits.
std::optional<Int128> WholeValue(std::string_view szValue) {
  // The sign is taken off and the rest read as a magnitude, so "-1." gives -1.
  if (szValue.starts_with('-')) {
    const auto magnitude = WholeValue(szValue.substr(1));
    return magnitude ? std::optional<Int128>(-*magnitude) : std::nullopt;
  }
  const std::string_view szWhole = szValue.substr(0, szValue.find('.'));
  const std::string_view szFraction = szValue.substr(szWhole.size());
  // Skips the point by searching from position 1: "5.000" passes, "2.5" does not. Without a point
  // the fraction is empty and the search finds nothing. Text such as ".5" has no whole part and
  // gives nothing. At 38 digits the sum stays below 10^38, which fits in a signed 128-bit integer.
  if (szWhole.empty() || szWhole.size() > 38 ||
      szWhole.find_first_not_of("0123456789") != std::string_view::npos ||
      szFraction.find_first_not_of('0', 1) != std::string_view::npos) {
    return std::nullopt;
  }
  Int128 value = 0;
  for (const char ch : szWhole) value = value * 10 + (ch - '0');
  return value;
}

// The digits of the word's pattern of a whole value in the base: from
// -2147483647 to 4294967295 with 32-bit words, from -9223372036854775807 to
// 18446744073709551615 with 64-bit words; nothing for any other value.
std::optional<std::string> ExpectedBaseText(WordSize idWord, Base idBase,
                                            std::string_view szValue) {
  UInt128 pattern = 0;
  if (idWord == WordSize::Bits32) {
    const double x = ReadValue(szValue);
    // Written as a negated range test so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(x >= -2147483647.0 && x <= 4294967295.0) || std::floor(x) != x) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(x);
    // Adding 2^32 to a negative value gives its two's complement pattern: -1 becomes 4294967295,
    // which is FFFFFFFF.
    pattern = static_cast<std::uint32_t>(whole < 0 ? whole + 0x100000000LL : whole);
  } else {
    // Read digit by digit: a double would round 2^53 + 1.
    const auto whole = WholeValue(szValue);
    const Int128 wrap = Int128{1} << 64;
    // With wrap at 2^64 the lower limit is -(2^63 - 1), so -2^63 gives nothing although it fits in
    // a signed word.
    if (!whole || *whole > wrap - 1 || *whole < -(wrap / 2 - 1)) return std::nullopt;
    pattern = static_cast<UInt128>(*whole < 0 ? *whole + wrap : *whole);
  }
  // Decimal must not get here, as it would be treated as binary; both callers deal with IDR_DEC
  // first.
  const unsigned radix = idBase == IDR_HEX ? 16 : idBase == IDR_OCT ? 8 : 2;
  std::string digits;
  // Runs at least once, so zero gives "0".
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[static_cast<unsigned>(pattern % radix)]);
    pattern /= radix;
  } while (pattern != 0);
  return digits;
}

// Removes grouping marks and padding before a comparison with plain digits: "  1,234" without " ,"
// is "1234".
std::string Without(std::string_view text, std::string_view dropped) {
  std::string kept;
  for (char ch : text) {
    if (dropped.find(ch) == std::string_view::npos) kept += ch;
  }
  return kept;
}

// Actions that write szEntry themselves: digits, the point, C/E, A/C and the
// shifts. For the others the entry before the action is the one the cycle
// started from when it brought the entry in line.
bool WritesEntry(CalcAction action) {
  // Stays kNoKey unless the action is a key or a typed character. The mask keeps the table index
  // within 0 to 255.
  std::uint8_t row = kNoKey;
  switch (action.op) {
    case CalcOp::AllClear:
    case CalcOp::ShiftLeft:
    case CalcOp::ShiftRight:
      return true;
    case CalcOp::PressKey:
      row = kRowOfCode[action.value & 0xFF];
      break;
    case CalcOp::TypeChar:
      row = kRowOfTyped[action.value & 0xFF];
      break;
    default:
      return false;
  }
  // The kNoKey test has to come first, since kNoKey is not a row of the table. An operator key has
  // a row but is not an entry key, so it gives false.
  return row != kNoKey &&
         (kKeyRows[row].op == KeyOp::Enter || kKeyRows[row].op == KeyOp::ClearEntry);
}

// What a word switch leaves as it was: the next operation decides with the
// new word's rules.
bool KeptBySwitch(const CalcState& before, const CalcState& after) {
  // szEntry is left out on purpose, because it follows the word: -1 in hex is FFFFFFFF with 32
  // bits and sixteen F with 64.
  return TextOf(before.szCurrent) == TextOf(after.szCurrent) &&
         TextOf(before.szMemory) == TextOf(after.szMemory) &&
         TextOf(before.szLeft) == TextOf(after.szLeft) && before.chPendingOp == after.chPendingOp &&
         before.fMemory == after.fMemory && before.fError == after.fError &&
         before.idBase == after.idBase;
}

std::string DescribeState(const CalcState& state) {
  auto text = [](const ValueText& field) {
    // The failure being reported may be the missing terminator itself, so such a field is named
    // instead of read.
    return IsTerminated(field) ? Quote(TextOf(field)) : std::string("<no terminator>");
  };
  auto code = [](KeyCode ch) { return Quote(std::string_view(reinterpret_cast<char*>(&ch), 1)); };
  return "szCurrent=" + text(state.szCurrent) + " szEntry=" + text(state.szEntry) +
         " szLeft=" + text(state.szLeft) + " szLastOperand=" + text(state.szLastOperand) +
         " szMemory=" + text(state.szMemory) + " chPendingOp=" + code(state.chPendingOp) +
         " chLastOp=" + code(state.chLastOp) + " fError=" + std::to_string(state.fError) +
         " fMemory=" + std::to_string(state.fMemory) + " idBase=" + std::to_string(state.idBase) +
         " fNewOperand=" + std::to_string(state.fNewOperand) +
         " fEntering=" + std::to_string(state.fEntering) +
         " idWord=" + (state.idWord == WordSize::Bits64 ? "64" : "32");
}

// Names the step for the report. The second byte matters for kPressKey alone, and any byte without
// a case of its own is a typed character.
std::string DescribeAction(std::uint8_t action, std::uint8_t arg) {
  using namespace action_byte;
  switch (action) {
    case kAllClear:
      return "CalcAllClear";
    case kShiftLeft:
      return "CalcShiftLeft";
    case kShiftRight:
      return "CalcShiftRight";
    case kNot:
      return "CalcNot";
    case kReciprocal:
      return "CalcReciprocal";
    case kMemStore:
      return "MemStore";
    case kMemView:
      return "MemView";
    case kPressKey:
      return "CalcPressKey " + Quote(std::string_view(reinterpret_cast<char*>(&arg), 1));
    case kKeyRelease:
      return "key release";
    case kBaseDec:
    case kBaseBin:
    case kBaseOct:
    case kBaseHex:
      // Relies on the base bytes and the IDR_ values being consecutive and in the same order; the
      // decoding in RunActionSequence uses the same sum.
      return "base switch to " +
             std::string(BaseName(static_cast<Base>(IDR_DEC + action - kBaseDec)));
    case kWordSize32:
      return "32-bit words";
    case kWordSize64:
      return "64-bit words";
    default:
      return "CalcTypeChar " + Quote(std::string_view(reinterpret_cast<char*>(&action), 1));
  }
}

}  // namespace

// Returns the first broken rule, or an empty text for a sound state.
std::string CheckState(const CalcState& state) {
  const std::pair<const char*, const ValueText*> fields[] = {
      {"szCurrent", &state.szCurrent}, {"szEntry", &state.szEntry},
      {"szLeft", &state.szLeft},       {"szLastOperand", &state.szLastOperand},
      {"szMemory", &state.szMemory},
  };
  // The terminators come first because all the later checks read the fields as text.
  for (const auto& [name, field] : fields) {
    if (!IsTerminated(*field)) return std::string(name) + " has no terminator within its capacity";
  }
  if (!IsValueText(TextOf(state.szCurrent))) return "szCurrent is not a value text";
  if (!IsValueText(TextOf(state.szMemory))) return "szMemory is not a value text";
  for (const ValueText* operand : {&state.szLeft, &state.szLastOperand}) {
    // Both operands may be empty, as they are before an operation has filled them, whereas the
    // current value and the memory may not.
    if (!TextOf(*operand).empty() && !IsValueText(TextOf(*operand))) {
      return operand == &state.szLeft ? "szLeft is not a value text"
                                      : "szLastOperand is not a value text";
    }
  }
  // Tests the characters only. Whether the entry fits the base and the value is for CheckRender to
  // say.
  if (TextOf(state.szEntry).find_first_not_of("-.0123456789ABCDEF") != std::string_view::npos) {
    return "szEntry holds a character no base writes";
  }
  if (state.chPendingOp != 0 && !IsOperator(state.chPendingOp)) {
    return "chPendingOp is not a binary operator";
  }
  if (state.chLastOp != 0 && !IsOperator(state.chLastOp))
    return "chLastOp is not a binary operator";
  if (!IsBase(state.idBase)) return "idBase is not a base";
  // Goes one way only: a clear flag means the memory reads as zero, but a set flag may go with
  // 0.00000000 when a tiny value was rounded away.
  if (!state.fMemory && ReadValue(TextOf(state.szMemory)) != 0.0) {
    return "fMemory is clear while the memory holds a value";
  }
  return {};
}

// Compares one recorded redraw with the state it came from and returns the first difference. A
// null szEntryBefore means the action wrote the entry itself, so the old text says nothing.
std::string CheckRender(const RenderedDisplay& shown, const CalcState& state,
                        const ValueText* szEntryBefore) {
  if (shown.szCalls != "ETT" || shown.fBadControl) {
    return "the display must enable the memory view key, then set the line, then the indicator";
  }
  if (shown.fMemView != state.fMemory) return "the memory view key does not follow fMemory";

  const std::string_view line = shown.szLine;
  const std::size_t cchMost = state.idWord == WordSize::Bits64 ? 95 : 47;
  if (line.size() > cchMost) return "the display line is longer than the word's display";
  const std::size_t end = line.find_last_not_of(' ');
  if (end == std::string_view::npos) return "the display line is blank";
  // Only trailing spaces are cut. The leading ones belong to the text and count toward the 19
  // characters below.
  const std::string_view value = line.substr(0, end + 1);
  const std::size_t pad = line.size() - value.size();
  // Nineteen characters and 28 spaces make 47, the whole 32-bit limit. A line that was cut short
  // loses its trailing spaces first, so a wrong count gives it away.
  if (pad != (value.size() <= 19 ? 28u : 1u)) {
    return "the display line has the wrong trailing spaces (cut short?)";
  }

  if (shown.szIndicator.size() != 1) return "the indicator is not one character";
  const char chIndicator = shown.szIndicator.front();
  // The indicator must be blank exactly when nothing is pending. Which operator it shows is not
  // compared, only that it is one of the seven signs.
  if ((state.chPendingOp == 0) != (chIndicator == ' ') ||
      std::string_view(" +-*/^|&").find(chIndicator) == std::string_view::npos) {
    return "the indicator does not match chPendingOp";
  }

  const std::string_view szCurrent = TextOf(state.szCurrent);
  std::optional<std::string> digits;
  if (state.idBase == IDR_DEC) {
    if (TextOf(state.szEntry) != szCurrent) return "szEntry is not a copy of szCurrent";
  } else {
    digits = ExpectedBaseText(state.idWord, state.idBase, szCurrent);
    // Checked even while fError is set, because the entry is brought in line with the value
    // although the display says "Error".
    if (digits && TextOf(state.szEntry) != *digits)
      return "szEntry is not the value in the current base";
    // A value the base cannot show, such as 2.5 in hex, must leave the earlier entry as it was.
    if (!digits && szEntryBefore != nullptr && TextOf(state.szEntry) != TextOf(*szEntryBefore)) {
      return "szEntry changed although the value cannot be shown in the base";
    }
  }

  // Comes before the base cases, since an error hides the value whatever the base.
  if (state.fError) {
    if (value != "Error") return "fError is set but the display does not show Error";
  } else if (state.idBase == IDR_DEC) {
    if (Without(value, " ,") != szCurrent) return "the display does not show szCurrent";
  } else if (!digits) {
    // Octal is shown without grouping, so nothing is removed there and an apostrophe counts as a
    // difference.
    if (value != "Display Error") return "a value the base cannot show is not a Display Error";
  } else if (Without(value, state.idBase == IDR_OCT ? "" : "'") != *digits) {
    return "the display does not show the value in the current base";
  }
  return {};
}

std::string CheckMemoryMessage(std::string_view szCaption, std::string_view szText,
                               const CalcState& state) {
  if (szCaption != "MEMORY") return "the memory view's caption is not MEMORY";
  const std::string prefix = "Value in Memory - " + std::string(BaseName(state.idBase)) + ": ";
  if (szText.substr(0, prefix.size()) != prefix) return "the memory view's message has no prefix";
  const std::string_view value = szText.substr(prefix.size());
  const std::string_view szMemory = TextOf(state.szMemory);
  if (state.idBase == IDR_DEC) {
    const std::string plain = Without(value, " ,");
    // Compared as numbers because the view trims zeros: "15." stands for 15.00000000. The form is
    // tested first, so stray characters cannot slip through ReadValue.
    if (!IsValueText(plain) || ReadValue(plain) != ReadValue(szMemory)) {
      return "the memory view does not show the memory's value";
    }
    // Needs a point, so the last zero of a whole "10" is not mistaken for a fraction zero.
    if (plain.find('.') != std::string::npos && plain.back() == '0') {
      return "the memory view keeps trailing fraction zeros";
    }
  } else {
    const auto digits = ExpectedBaseText(state.idWord, state.idBase, szMemory);
    if (value != (digits ? std::string_view(*digits) : std::string_view("Display Error"))) {
      return "the memory view does not show the memory in the current base";
    }
  }
  return {};
}

std::string DescribeFailure(const StepFailure& failure) {
  return "step " + std::to_string(failure.step) + " (" + failure.action + "): " + failure.problem +
         "\n  state: " + failure.state;
}

// Any input is a valid sequence, since each byte has a meaning. The result is empty when all steps
// pass.
std::optional<StepFailure> RunActionSequence(std::span<const std::uint8_t> input) {
  using namespace action_byte;
  // Lives until the function returns, so the traps go off again on each return path.
  const FpTraps traps;
  RecordingWindow window;

  std::size_t step = 0;
  std::uint8_t action = 0;
  std::uint8_t arg = 0;
  // Describes calc as it is at the moment of the call, so it has to run before anything else
  // changes the state. Step 0 is the set-up, before any byte was read.
  auto fail = [&](std::string problem) {
    return StepFailure{step, step == 0 ? "window set-up" : DescribeAction(action, arg),
                       std::move(problem), DescribeState(calc)};
  };
  // One action through the cycle, then the display when the cycle asks.
  auto act = [&](CalcAction calcAction) -> std::string {
    // Copied first because CalcRunAction changes calc in place.
    const ValueText szEntryBefore = calc.szEntry;
    // When the engine asks for no redraw there is no recording to compare, and the state alone is
    // checked later.
    if (!CalcRunAction(calcAction, RecordMessage)) return {};
    RenderDisplay(calc, window);
    return CheckRender(window.Take(), calc, WritesEntry(calcAction) ? nullptr : &szEntryBefore);
  };

  // The window's set-up resets the engine and shows "0".
  CalcStart();
  if (std::string problem = act({CalcOp::Refresh, 0}); !problem.empty()) {
    return fail(std::move(problem));
  }
  if (std::string problem = CheckState(calc); !problem.empty()) return fail(std::move(problem));

  for (std::size_t i = 0; i < input.size();) {
    ++step;
    action = input[i++];
    arg = 0;
    // The starting assumption is a typed character; the cases below replace it.
    CalcAction calcAction{CalcOp::TypeChar, action};
    switch (action) {
      case kBaseDec:
      case kBaseBin:
      case kBaseOct:
      case kBaseHex:
        calcAction = {CalcOp::SelectBase, static_cast<Base>(IDR_DEC + action - kBaseDec)};
        break;
      case kWordSize32:
      case kWordSize64:
        calcAction = {CalcOp::SelectWord,
                      static_cast<std::uint16_t>(action == kWordSize64 ? 64 : 32)};
        break;
      case kKeyRelease:
        calcAction = {CalcOp::None, 0};
        break;
      case kMemView:
        calcAction = {CalcOp::MemView, 0};
        // Reset before the action, so the count checked afterwards belongs to this step alone.
        lastMessage.count = 0;
        break;
      case kAllClear:
        calcAction = {CalcOp::AllClear, 0};
        break;
      case kShiftLeft:
        calcAction = {CalcOp::ShiftLeft, 0};
        break;
      case kShiftRight:
        calcAction = {CalcOp::ShiftRight, 0};
        break;
      case kNot:
        calcAction = {CalcOp::Not, 0};
        break;
      case kReciprocal:
        calcAction = {CalcOp::Reciprocal, 0};
        break;
      case kMemStore:
        calcAction = {CalcOp::MemStore, 0};
        break;
      case kPressKey:
        // The only action that takes a second byte. At the end of the input it is read as 0, so a
        // shortened input still runs.
        arg = i < input.size() ? input[i++] : 0;
        calcAction = {CalcOp::PressKey, arg};
        break;
      default:  // a typed character; the display is drawn only when it was accepted
        break;
    }
    // The whole state is kept, because the switch checks below compare old and new fields.
    const CalcState before = calc;
    if (std::string problem = act(calcAction); !problem.empty()) return fail(std::move(problem));
    // A base switch changes how the value is shown, so an error must neither appear nor vanish
    // with it.
    if (calcAction.op == CalcOp::SelectBase && calc.fError != before.fError) {
      return fail("a base switch changed the error flag");
    }
    if (calcAction.op == CalcOp::SelectWord && !KeptBySwitch(before, calc)) {
      return fail("a word switch changed the value, the memory or a pending operation");
    }
    if (calcAction.op == CalcOp::MemView) {
      if (lastMessage.count != 1) return fail("MemView must show exactly one message");
      if (std::string problem = CheckMemoryMessage(lastMessage.szCaption, lastMessage.szText, calc);
          !problem.empty()) {
        return fail(std::move(problem));
      }
    }
    // Also runs after steps that drew nothing, so damage to a field is reported at the step that
    // caused it and not at the next redraw.
    if (std::string problem = CheckState(calc); !problem.empty()) return fail(std::move(problem));
  }
  return std::nullopt;
}
