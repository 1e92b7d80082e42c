// Key actions per second through the shell's action cycle: clear fError, one
// engine operation, UpdateDisplay into a window that keeps what it is shown.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "alloc_count.h"
#include "engine/dispatch.h"
#include "engine/memory.h"
#include "engine/unary.h"
#include "numtext/display.h"

namespace {

enum class Kind : std::uint8_t {
  kPress,  // a key button: CalcPressKey with its code
  kType,   // a typed character: CalcTypeChar
  kAllClear,
  kShiftLeft,
  kShiftRight,
  kNot,
  kReciprocal,
  kMemStore,
  kMemView,
  kBase,  // a base selector: only the base changes, fError stays
};

struct Action {
  Kind kind;
  KeyCode code;  // the key code, the typed character or the base id
};

class Script {
 public:
  Script& Press(std::string_view keys) {
    for (char ch : keys) actions_.push_back({Kind::kPress, static_cast<KeyCode>(ch)});
    return *this;
  }
  Script& Press(KeyCode code) {
    actions_.push_back({Kind::kPress, code});
    return *this;
  }
  Script& Type(std::string_view chars) {
    for (char ch : chars) actions_.push_back({Kind::kType, static_cast<KeyCode>(ch)});
    return *this;
  }
  Script& Do(Kind kind) {
    actions_.push_back({kind, 0});
    return *this;
  }
  Script& Switch(Base idBase) {
    actions_.push_back({Kind::kBase, static_cast<KeyCode>(idBase)});
    return *this;
  }
  const std::vector<Action>& actions() const { return actions_; }

 private:
  std::vector<Action> actions_;
};

// What a window would keep of the display: copies of the texts.
class DisplaySink final : public DisplayWindow {
 public:
  void EnableItem(ControlId, bool fEnable) override { fMemView_ = fEnable; }
  void SetItemText(ControlId id, std::string_view szText) override {
    if (id == IDT_DISPLAY) {
      Keep(line_, szText);
    } else {
      Keep(indicator_, szText);
    }
  }
  std::uint64_t checksum() const { return checksum_ + fMemView_ + line_[0] + indicator_[0]; }

 private:
  template <std::size_t N>
  void Keep(std::array<char, N>& target, std::string_view szText) {
    const std::size_t n = szText.size() < N ? szText.size() : N - 1;
    std::memcpy(target.data(), szText.data(), n);
    target[n] = '\0';
    checksum_ += n;
  }

  std::array<char, 48> line_{};
  std::array<char, 2> indicator_{};
  bool fMemView_ = false;
  std::uint64_t checksum_ = 0;
};

void IgnoreMessage(std::string_view, std::string_view) {}

void RunAction(const Action& action, DisplaySink& window) {
  if (action.kind == Kind::kBase) {
    calc.idBase = action.code;
    UpdateDisplay(window);
    return;
  }
  calc.fError = false;
  switch (action.kind) {
    case Kind::kPress:
      CalcPressKey(action.code);
      break;
    case Kind::kType:
      if (!CalcTypeChar(action.code)) return;  // a rejected character shows nothing
      break;
    case Kind::kAllClear:
      CalcAllClear();
      break;
    case Kind::kShiftLeft:
      CalcShiftLeft();
      break;
    case Kind::kShiftRight:
      CalcShiftRight();
      break;
    case Kind::kNot:
      CalcNot();
      break;
    case Kind::kReciprocal:
      CalcReciprocal();
      break;
    case Kind::kMemStore:
      MemStore();
      break;
    case Kind::kMemView:
      MemView(IgnoreMessage);
      return;  // the message box is all it shows
    case Kind::kBase:
      break;
  }
  UpdateDisplay(window);
}

// Sessions a user might have in each base; each ends cleared and in decimal,
// so every pass of the timed loop starts from the same state.
void AddDecimal(Script& s) {
  s.Switch(IDR_DEC)
      .Press("1234.5+678=")
      .Press("*3=")
      .Press("=")
      .Press(KEY_SIGN)
      .Press("/7=")
      .Press(KEY_SQRT)
      .Do(Kind::kReciprocal)
      .Do(Kind::kMemStore)
      .Press("99")
      .Press(KEY_CE)
      .Press("250-1000=")
      .Press(KEY_MADD)
      .Press(KEY_MRCL)
      .Press("12")
      .Do(Kind::kShiftLeft)
      .Do(Kind::kShiftLeft)
      .Do(Kind::kShiftRight)
      .Do(Kind::kNot)
      .Do(Kind::kMemView)
      .Type("42*1.5\r")
      .Type("7/0=")  // fails: Error
      .Type("\x1b")
      .Type("g")  // rejected
      .Do(Kind::kAllClear);
}

void AddHexadecimal(Script& s) {
  s.Switch(IDR_HEX)
      .Press("FF")
      .Press(KEY_AND)
      .Press("0F=")
      .Type("1a2b3c4d")
      .Press(KEY_XOR)
      .Press("FFFF=")
      .Do(Kind::kShiftRight)
      .Do(Kind::kShiftLeft)
      .Do(Kind::kNot)
      .Press(KEY_SIGN)
      .Press(KEY_OR)
      .Press("C0DE=")
      .Do(Kind::kMemStore)
      .Do(Kind::kMemView)
      .Press("ABCDEF12")
      .Press("+1=")
      .Do(Kind::kAllClear)
      .Switch(IDR_DEC);
}

void AddBinary(Script& s) {
  s.Switch(IDR_BIN)
      .Press("10110110")
      .Press(KEY_OR)
      .Press("1001=")
      .Do(Kind::kShiftLeft)
      .Do(Kind::kShiftLeft)
      .Do(Kind::kShiftRight)
      .Press("*101=")
      .Do(Kind::kNot)
      .Press(KEY_SIGN)
      .Press(KEY_MADD)
      .Press("111-1=")
      .Press(KEY_CE)
      .Do(Kind::kAllClear)
      .Switch(IDR_DEC);
}

void AddOctal(Script& s) {
  s.Switch(IDR_OCT)
      .Press("777+1=")
      .Press("755")
      .Press(KEY_AND)
      .Press("70=")
      .Do(Kind::kShiftLeft)
      .Do(Kind::kShiftRight)
      .Press("/2=")
      .Press(".5")  // a point stays in the decimal text only
      .Do(Kind::kNot)
      .Press(KEY_MRCL)
      .Press(KEY_SQRT)  // a fraction: Display Error
      .Do(Kind::kAllClear)
      .Switch(IDR_DEC);
}

Script AllBases() {
  Script s;
  AddDecimal(s);
  AddHexadecimal(s);
  AddBinary(s);
  AddOctal(s);
  return s;
}

Script OneBase(void (*add)(Script&)) {
  Script s;
  add(s);
  return s;
}

void BM_ActionCycle(benchmark::State& state, const Script& script) {
  calc = CalcState{};
  CalcReset();
  DisplaySink window;
  UpdateDisplay(window);
  const std::vector<Action>& actions = script.actions();

  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = HeapAllocations();
    for (const Action& action : actions) RunAction(action, window);
    allocations += HeapAllocations() - before;
    benchmark::DoNotOptimize(window.checksum());
  }
  const auto keys =
      static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(actions.size());
  state.SetItemsProcessed(keys);
  state.counters["allocs_per_key"] =
      keys == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(keys);
}

// Static scripts: built before main, so their own allocations are not counted.
const Script kAllBases = AllBases();
const Script kDecimal = OneBase(AddDecimal);
const Script kHexadecimal = OneBase(AddHexadecimal);
const Script kBinary = OneBase(AddBinary);
const Script kOctal = OneBase(AddOctal);

BENCHMARK_CAPTURE(BM_ActionCycle, all_bases, kAllBases);
BENCHMARK_CAPTURE(BM_ActionCycle, decimal, kDecimal);
BENCHMARK_CAPTURE(BM_ActionCycle, hexadecimal, kHexadecimal);
BENCHMARK_CAPTURE(BM_ActionCycle, binary, kBinary);
BENCHMARK_CAPTURE(BM_ActionCycle, octal, kOctal);

}  // namespace

BENCHMARK_MAIN();
