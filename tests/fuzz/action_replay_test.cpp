// Replays every kept fuzz input and shows that the invariant checks catch
// broken states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "action_steps.h"
#include "shell/resources/ids.h"

namespace {

namespace fs = std::filesystem;

// One file from the fuzz folders, and the parameter of one replay test.
struct KeptInput {
  std::string name;  // unique test name: folder and file
  fs::path path;
};

// Takes the regular files directly inside both folders. A missing folder adds nothing here, which
// is why a separate test asks for at least one input from each.
std::vector<KeptInput> KeptInputs() {
  std::vector<KeptInput> inputs;
  for (const char* folder : {"regressions", "corpus"}) {
    const fs::path dir = fs::path(KELVORA_FUZZ_DIR) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::string name = std::string(folder) + "_" + entry.path().filename().string();
      // GoogleTest accepts only letters, digits and underscores in a test name, so
      // "regressions_a-1.bin" becomes "regressions_a_1_bin". Files in one folder must therefore
      // differ in more than punctuation. The lambda takes unsigned char because isalnum is
      // undefined for negative values.
      std::replace_if(
          name.begin(), name.end(), [](unsigned char ch) { return !std::isalnum(ch); }, '_');
      inputs.push_back({name, entry.path()});
    }
  }
  // Directory order is unspecified; sorting by name keeps the test order the same on different
  // machines.
  std::sort(inputs.begin(), inputs.end(),
            [](const KeptInput& a, const KeptInput& b) { return a.name < b.name; });
  return inputs;
}

// GoogleTest finds this overload by the argument's namespace and prints the file name in place of
// the raw bytes of the struct.
void PrintTo(const KeptInput& input, std::ostream* os) { *os << input.path.filename(); }

class KeptFuzzInput : public testing::TestWithParam<KeptInput> {};

// Feeds one file, read as raw bytes, through the same RunActionSequence that the fuzzer uses, so a
// kept crash fails here without libFuzzer.
TEST_P(KeptFuzzInput, KeepsEveryInvariant) {
  std::ifstream file(GetParam().path, std::ios::binary);
  ASSERT_TRUE(file) << GetParam().path;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  const auto failure = RunActionSequence(bytes);
  // The streamed part is evaluated only when the expectation fails, so the optional is
  // dereferenced only when it holds a failure.
  EXPECT_FALSE(failure) << DescribeFailure(*failure);
}

// The folders are listed when the tests are registered, so a new file becomes a test of its own
// without a change here.
INSTANTIATE_TEST_SUITE_P(Replay, KeptFuzzInput, testing::ValuesIn(KeptInputs()),
                         [](const testing::TestParamInfo<KeptInput>& info) {
                           return info.param.name;
                         });

TEST(KeptFuzzInputs, AreThere) {
  // An empty or moved folder would make the replay pass without running anything.
  for (const std::string folder : {"regressions_", "corpus_"}) {
    // The folder is recognised by the prefix that KeptInputs puts in front of the file name, so
    // the two spellings must stay in step.
    const std::vector<KeptInput> inputs = KeptInputs();
    EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(),
                            [&](const KeptInput& input) { return input.name.starts_with(folder); }))
        << "nothing kept in " << folder;
  }
}

// A state that passes CheckState, for each case to break in one place. Memory value and flag
// belong together: 15 with fMemory clear would already be rejected.
CalcState SoundState() {
  CalcState state;
  CopyText(state.szCurrent, "-12.5");
  CopyText(state.szEntry, "-12.5");
  CopyText(state.szMemory, "15.00000000");
  state.fMemory = true;
  state.chPendingOp = '+';
  return state;
}

// The change is a plain function pointer, so the lambdas in the table cannot capture anything.
struct StateCase {
  const char* name;
  void (*spoil)(CalcState&);
  bool fSound;
};

// The accepted rows are as important as the rejected ones: ".5", "-0." and 33 digits are forms the
// engine may leave behind, and a stricter check would report sound states. The memory flag is
// tested in one direction only: a set flag over 0.00000000 passes, a clear flag over 15 does not.
TEST(InvariantCheck, AcceptsEveryValueTextFormAndRejectsBrokenFields) {
  const std::vector<StateCase> cases = {
      {"as set up", [](CalcState&) {}, true},
      {"zero with point", [](CalcState& s) { CopyText(s.szCurrent, "0."); }, true},
      {"half without zero", [](CalcState& s) { CopyText(s.szCurrent, ".5"); }, true},
      {"negated half", [](CalcState& s) { CopyText(s.szCurrent, "-.5"); }, true},
      {"negative zero", [](CalcState& s) { CopyText(s.szCurrent, "-0."); }, true},
      {"33 digits", [](CalcState& s) { CopyText(s.szCurrent, std::string(33, '9')); }, true},
      {"empty operands at start",
       [](CalcState& s) {
         s.szLeft = {};
         s.szLastOperand = {};
       },
       true},
      {"tiny value in memory keeps the flag",
       [](CalcState& s) { CopyText(s.szMemory, "0.00000000"); }, true},
      {"value without terminator", [](CalcState& s) { s.szCurrent.fill('7'); }, false},
      {"memory without terminator", [](CalcState& s) { s.szMemory.fill('7'); }, false},
      {"two points", [](CalcState& s) { CopyText(s.szCurrent, "1.2.3"); }, false},
      {"two lone points", [](CalcState& s) { CopyText(s.szCurrent, ".."); }, false},
      {"lone point", [](CalcState& s) { CopyText(s.szCurrent, "."); }, false},
      {"signed lone point", [](CalcState& s) { CopyText(s.szCurrent, "-."); }, false},
      {"lone minus", [](CalcState& s) { CopyText(s.szCurrent, "-"); }, false},
      {"empty value", [](CalcState& s) { s.szCurrent = {}; }, false},
      {"exponent", [](CalcState& s) { CopyText(s.szCurrent, "1e5"); }, false},
      {"plus sign", [](CalcState& s) { CopyText(s.szCurrent, "+5"); }, false},
      {"grouped", [](CalcState& s) { CopyText(s.szCurrent, "1,234"); }, false},
      {"blank memory", [](CalcState& s) { s.szMemory = {}; }, false},
      {"left operand text", [](CalcState& s) { CopyText(s.szLeft, "Error"); }, false},
      {"entry beyond hex", [](CalcState& s) { CopyText(s.szEntry, "G"); }, false},
      {"pending square root", [](CalcState& s) { s.chPendingOp = KEY_SQRT; }, false},
      {"last op equals", [](CalcState& s) { s.chLastOp = '='; }, false},
      {"base of a key", [](CalcState& s) { s.idBase = IDB_SQRT; }, false},
      {"memory value without flag", [](CalcState& s) { s.fMemory = false; }, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so a rejection can come only from that case's own change.
    CalcState state = SoundState();
    c.spoil(state);
    EXPECT_EQ(CheckState(state).empty(), c.fSound) << CheckState(state);
  }
}

// The state after an update: the value, the base and the entry text left.
CalcState Rendered(Base idBase, const char* szCurrent, const char* szEntry, bool fError = false,
                   WordSize idWord = WordSize::Bits32) {
  // The fields not set here keep their defaults, and the sound rows count on no pending operation
  // and a clear memory flag.
  CalcState state;
  state.idBase = idBase;
  state.idWord = idWord;
  CopyText(state.szCurrent, szCurrent);
  CopyText(state.szEntry, szEntry);
  state.fError = fError;
  return state;
}

// What the window got: the line as given, or padded as the display pads it.
RenderedDisplay Shown(const std::string& szLine, bool fPad = true, const char* szIndicator = " ",
                      const char* szCalls = "ETT", bool fMemView = false) {
  // Text of up to 19 characters, leading spaces included, gets 28 trailing spaces, longer text
  // gets one. "  1,234,567.12345678" has 20 characters and so gets one.
  const std::string padding(szLine.size() <= 19 ? 28 : 1, ' ');
  return {szCalls, fMemView, fPad ? szLine + padding : szLine, szIndicator, false};
}

// A state and a recorded display side by side; fSound says whether CheckRender should find that
// they agree.
struct RenderCase {
  const char* name;
  CalcState state;
  RenderedDisplay shown;
  bool fSound;
};

// The sound rows show that the check accepts each form of display, the others spoil one thing
// each. The long row is "5" with 47 spaces, 48 characters against a limit of 47. With 64-bit words
// 2^53 + 1 must end in 1 in hex; the row ending in 0 is what a double would give.
TEST(InvariantCheck, CatchesDisplaysThatDoNotShowTheState) {
  constexpr WordSize k64 = WordSize::Bits64;
  // Holds letters that are not digits in any base, so it cannot be mistaken for a freshly written
  // entry.
  const char* kBefore = "BEFORE";  // the entry text before the update
  const std::vector<RenderCase> cases = {
      {"grouped decimal", Rendered(IDR_DEC, "1234567", "1234567"), Shown("  1,234,567"), true},
      {"long line, one space", Rendered(IDR_DEC, "1234567.12345678", "1234567.12345678"),
       Shown("  1,234,567.12345678"), true},
      {"grouped hexadecimal", Rendered(IDR_HEX, "-1", "FFFFFFFF"), Shown("FFFF'FFFF"), true},
      {"octal not grouped", Rendered(IDR_OCT, "-1", "37777777777"), Shown("37777777777"), true},
      {"display error", Rendered(IDR_HEX, "2.5", kBefore), Shown("Display Error"), true},
      {"error shown, entry rewritten", Rendered(IDR_BIN, "5", "101", true), Shown("Error"), true},
      {"line cut short", Rendered(IDR_DEC, "1234567", "1234567"), Shown("  1,234,567", false),
       false},
      {"short line, one space", Rendered(IDR_DEC, "5", "5"), Shown("5 ", false), false},
      {"digit lost", Rendered(IDR_DEC, "1234567", "1234567"), Shown("  1,234,56"), false},
      {"error not shown", Rendered(IDR_DEC, "5", "5", true), Shown("5"), false},
      {"stale entry", Rendered(IDR_DEC, "5", "4"), Shown("5"), false},
      {"entry rewritten on display error", Rendered(IDR_HEX, "2.5", "2"), Shown("Display Error"),
       false},
      {"whole value as display error", Rendered(IDR_HEX, "2.", kBefore), Shown("Display Error"),
       false},
      {"wrong base", Rendered(IDR_OCT, "255", "FF"), Shown("FF"), false},
      {"indicator without operator", Rendered(IDR_DEC, "5", "5"), Shown("5", true, "+"), false},
      {"memory key ignores the flag", Rendered(IDR_DEC, "5", "5"),
       Shown("5", true, " ", "ETT", true), false},
      {"indicator set first", Rendered(IDR_DEC, "5", "5"), Shown("5", true, " ", "TET"), false},
      {"longer than the 32-bit display", Rendered(IDR_DEC, "5", "5"),
       Shown("5" + std::string(47, ' '), false), false},
      // 64-bit words: patterns of 64 bits, whole values read past a double's 53.
      {"64-bit hexadecimal", Rendered(IDR_HEX, "-1", "FFFFFFFFFFFFFFFF", false, k64),
       Shown("FFFF'FFFF'FFFF'FFFF"), true},
      {"64-bit octal of the lowest shown",
       Rendered(IDR_OCT, "-9223372036854775807", "1000000000000000000001", false, k64),
       Shown("1000000000000000000001"), true},
      {"2^53 + 1 exactly", Rendered(IDR_HEX, "9007199254740993", "20000000000001", false, k64),
       Shown("20'0000'0000'0001"), true},
      {"2^53 + 1 rounded", Rendered(IDR_HEX, "9007199254740993", "20000000000000", false, k64),
       Shown("20'0000'0000'0000"), false},
      {"a 32-bit pattern with 64-bit words", Rendered(IDR_HEX, "-1", "FFFFFFFF", false, k64),
       Shown("FFFF'FFFF"), false},
      {"past 64 bits", Rendered(IDR_HEX, "18446744073709551616", kBefore, false, k64),
       Shown("Display Error"), true},
      {"the lowest signed value", Rendered(IDR_BIN, "-9223372036854775808", kBefore, false, k64),
       Shown("Display Error"), true},
      {"a 64-bit value with 32-bit words", Rendered(IDR_HEX, "5000000000", "12A05F200"),
       Shown("1'2A05'F200"), false},
  };
  // Passed for each row, but it matters only where the base cannot show the value: there szEntry
  // must still equal this text.
  ValueText szBefore{};
  CopyText(szBefore, kBefore);
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = CheckRender(c.shown, c.state, &szBefore);
    EXPECT_EQ(problem.empty(), c.fSound) << problem;
  }
}

// The number after the prefix is compared by value in decimal and by exact digits in the other
// bases. So "    1,234." stands for 1234.00000000, while "15.00" fails for its trailing zeros
// although the value is right.
TEST(InvariantCheck, CatchesAMemoryViewThatDoesNotShowTheMemory) {
  struct MessageCase {
    const char* name;
    const char* szMemory;
    Base idBase;
    std::string szText;
    bool fSound;
  };
  const std::vector<MessageCase> cases = {
      {"grouped decimal", "1234.00000000", IDR_DEC, "Value in Memory - Decimal:    1,234.", true},
      {"hexadecimal", "15.00000000", IDR_HEX, "Value in Memory - Hexadecimal: F", true},
      {"fraction in octal", "0.50000000", IDR_OCT, "Value in Memory - Octal: Display Error", true},
      {"trailing zeros kept", "15.00000000", IDR_DEC, "Value in Memory - Decimal: 15.00", false},
      {"wrong base name", "15.00000000", IDR_BIN, "Value in Memory - Decimal: 1111", false},
      {"wrong value", "15.00000000", IDR_DEC, "Value in Memory - Decimal: 16.", false},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // CheckMemoryMessage reads the memory, the base and the word size; the word size keeps its
    // default here.
    CalcState state;
    CopyText(state.szMemory, c.szMemory);
    state.idBase = c.idBase;
    const std::string problem = CheckMemoryMessage("MEMORY", c.szText, state);
    EXPECT_EQ(problem.empty(), c.fSound) << problem;
  }
}

}  // namespace
