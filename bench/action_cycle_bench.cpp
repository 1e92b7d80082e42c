// Key actions per second through the engine's action cycle (clear fError,
// one engine operation, szEntry brought in line), each followed by the
// display rendered into a window that keeps what it is shown.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "alloc_count.h"
#include "compose/display.h"
#include "engine/action.h"

namespace {

using Kind = CalcOp;
using Action = CalcAction;

class Script {
 public:
  Script& Press(std::string_view keys) {
    for (char ch : keys) actions_.push_back({Kind::PressKey, static_cast<KeyCode>(ch)});
    return *this;
  }
  Script& Press(KeyCode code) {
    actions_.push_back({Kind::PressKey, code});
    return *this;
  }
  Script& Type(std::string_view chars) {
    for (char ch : chars) actions_.push_back({Kind::TypeChar, static_cast<KeyCode>(ch)});
    return *this;
  }
  Script& Do(Kind kind) {
    actions_.push_back({kind, 0});
    return *this;
  }
  Script& Switch(Base idBase) {
    actions_.push_back({Kind::SelectBase, idBase});
    return *this;
  }
  const std::vector<Action>& actions() const { return actions_; }

 private:
  std::vector<Action> actions_;
};

// What a window would keep of the display: copies of the texts.
class DisplaySink final : public DisplayOutlet {
 public:
  void EnableMemoryView(bool fEnable) override { fMemView_ = fEnable; }
  void SetLine(std::string_view szText) override { Keep(line_, szText); }
  void SetIndicator(std::string_view szText) override { Keep(indicator_, szText); }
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

// The shell's way: the cycle, then the display when the cycle asks.
void RunAction(const Action& action, DisplaySink& window) {
  if (CalcRunAction(action, IgnoreMessage)) RenderDisplay(calc, window);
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
      .Do(Kind::Reciprocal)
      .Do(Kind::MemStore)
      .Press("99")
      .Press(KEY_CE)
      .Press("250-1000=")
      .Press(KEY_MADD)
      .Press(KEY_MRCL)
      .Press("12")
      .Do(Kind::ShiftLeft)
      .Do(Kind::ShiftLeft)
      .Do(Kind::ShiftRight)
      .Do(Kind::Not)
      .Do(Kind::MemView)
      .Type("42*1.5\r")
      .Type("7/0=")  // fails: Error
      .Type("\x1b")
      .Type("g")  // rejected
      .Do(Kind::AllClear);
}

void AddHexadecimal(Script& s) {
  s.Switch(IDR_HEX)
      .Press("FF")
      .Press(KEY_AND)
      .Press("0F=")
      .Type("1a2b3c4d")
      .Press(KEY_XOR)
      .Press("FFFF=")
      .Do(Kind::ShiftRight)
      .Do(Kind::ShiftLeft)
      .Do(Kind::Not)
      .Press(KEY_SIGN)
      .Press(KEY_OR)
      .Press("C0DE=")
      .Do(Kind::MemStore)
      .Do(Kind::MemView)
      .Press("ABCDEF12")
      .Press("+1=")
      .Do(Kind::AllClear)
      .Switch(IDR_DEC);
}

void AddBinary(Script& s) {
  s.Switch(IDR_BIN)
      .Press("10110110")
      .Press(KEY_OR)
      .Press("1001=")
      .Do(Kind::ShiftLeft)
      .Do(Kind::ShiftLeft)
      .Do(Kind::ShiftRight)
      .Press("*101=")
      .Do(Kind::Not)
      .Press(KEY_SIGN)
      .Press(KEY_MADD)
      .Press("111-1=")
      .Press(KEY_CE)
      .Do(Kind::AllClear)
      .Switch(IDR_DEC);
}

void AddOctal(Script& s) {
  s.Switch(IDR_OCT)
      .Press("777+1=")
      .Press("755")
      .Press(KEY_AND)
      .Press("70=")
      .Do(Kind::ShiftLeft)
      .Do(Kind::ShiftRight)
      .Press("/2=")
      .Press(".5")  // a point stays in the decimal text only
      .Do(Kind::Not)
      .Press(KEY_MRCL)
      .Press(KEY_SQRT)  // a fraction: Display Error
      .Do(Kind::AllClear)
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

void BM_ActionCycle(benchmark::State& state, const Script& script, WordSize idWord) {
  calc = CalcState{};
  calc.idWord = idWord;
  CalcReset();
  DisplaySink window;
  RunAction({Kind::Refresh, 0}, window);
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

BENCHMARK_CAPTURE(BM_ActionCycle, all_bases, kAllBases, WordSize::Bits32);
BENCHMARK_CAPTURE(BM_ActionCycle, decimal, kDecimal, WordSize::Bits32);
BENCHMARK_CAPTURE(BM_ActionCycle, hexadecimal, kHexadecimal, WordSize::Bits32);
BENCHMARK_CAPTURE(BM_ActionCycle, binary, kBinary, WordSize::Bits32);
BENCHMARK_CAPTURE(BM_ActionCycle, octal, kOctal, WordSize::Bits32);
// The same keys with 64-bit words: exact values and 64-bit patterns.
BENCHMARK_CAPTURE(BM_ActionCycle, all_bases_64, kAllBases, WordSize::Bits64);
BENCHMARK_CAPTURE(BM_ActionCycle, decimal_64, kDecimal, WordSize::Bits64);
BENCHMARK_CAPTURE(BM_ActionCycle, hexadecimal_64, kHexadecimal, WordSize::Bits64);

}  // namespace

BENCHMARK_MAIN();
