// Drives the engine the way the shell does: each action through the action
// cycle, then the display rendered into a window that records what it was
// told to show.
//
// Key sequences in the key mode's notation: every character is typed
// through CalcTypeChar, except blanks (separators for readability) and
// braced tokens:
//   {0xHH}            the typed code HH (0xB9, 0x0D, ...)
//   {word32} {word64} word size switch: no fError clearing
//   {backspace}       the typed Backspace
//   {name}            the action of the window's key of that key-mode name in
//                     the key table: {sign}, {sqrt}, {and} press a key;
//                     {recip}, {sto}, {mview}, {ac} run an operation; {dec},
//                     {hex} switch the base (no fError clearing)
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/display.h"
#include "engine/action.h"
#include "engine/calc_state.h"
#include "resources/key_table.h"

namespace kelvora_test {

enum class DisplayPart { MemoryView, Line, Indicator };

class RecordingWindow final : public DisplayOutlet {
 public:
  struct Call {
    DisplayPart part;
    std::string szText;  // empty for the memory view key
    bool fEnable;        // false for the texts
  };

  void EnableMemoryView(bool fEnable) override {
    calls.push_back({DisplayPart::MemoryView, "", fEnable});
    fMemView = fEnable;
  }
  void SetLine(std::string_view szText) override {
    calls.push_back({DisplayPart::Line, std::string(szText), false});
    szLine = szText;
  }
  void SetIndicator(std::string_view szText) override {
    calls.push_back({DisplayPart::Indicator, std::string(szText), false});
    szIndicator = szText;
  }

  std::string szLine;
  std::string szIndicator;
  bool fMemView = false;
  std::vector<Call> calls;
};

struct MemoryMessage {
  std::string szCaption;
  std::string szText;
};

class CalcCycle {
 public:
  CalcCycle() { Start(); }

  // Program start: the zero-filled record with its static values, the reset
  // of the window set-up and its first display.
  void Start() {
    CalcStart();
    messages_.clear();
    window_ = RecordingWindow{};
    Refresh();
  }

  // One action through the cycle; the display is drawn when the cycle says
  // so. True when it was.
  bool Act(CalcAction action) {
    const bool fDrawn = CalcRunAction(action, ShowMessage);
    if (fDrawn) RenderDisplay(calc, window_);
    return fDrawn;
  }

  // A typed character; the display is drawn only when it was accepted.
  bool Type(unsigned char ch) { return Act({CalcOp::TypeChar, ch}); }
  void Press(KeyCode code) { Act({CalcOp::PressKey, code}); }
  void Do(CalcOp op) { Act({op, 0}); }
  void SwitchBase(Base idBase) { Act({CalcOp::SelectBase, idBase}); }

  // The display drawn again, for a state set up by hand.
  void Refresh() { Act({CalcOp::Refresh, 0}); }

  void Run(std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == ' ') continue;
      if (keys[i] != '{') {
        Type(static_cast<unsigned char>(keys[i]));
        continue;
      }
      const std::size_t close = keys.find('}', i);
      if (close == std::string_view::npos) {
        ADD_FAILURE() << "unclosed token in \"" << keys << "\"";
        return;
      }
      RunToken(keys.substr(i + 1, close - i - 1));
      i = close;
    }
  }

  // The display line without its trailing spaces.
  std::string Line() const {
    const std::size_t end = window_.szLine.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : window_.szLine.substr(0, end + 1);
  }
  const std::string& RawLine() const { return window_.szLine; }
  const std::string& Indicator() const { return window_.szIndicator; }
  bool MemEnabled() const { return window_.fMemView; }
  const RecordingWindow& Window() const { return window_; }
  void ForgetCalls() { window_.calls.clear(); }

  static const std::vector<MemoryMessage>& Messages() { return messages_; }

 private:
  static void ShowMessage(std::string_view szCaption, std::string_view szText) {
    messages_.push_back({std::string(szCaption), std::string(szText)});
  }

  void RunToken(std::string_view token) {
    if (token.size() == 4 && token.starts_with("0x")) {
      Type(static_cast<unsigned char>(std::stoi(std::string(token.substr(2)), nullptr, 16)));
      return;
    }
    if (token == "backspace") {
      Do(CalcOp::Backspace);
      return;
    }
    if (token == "word32" || token == "word64") {
      Act({CalcOp::SelectWord, static_cast<std::uint16_t>(token == "word64" ? 64 : 32)});
      return;
    }
    const auto* key = std::ranges::find(kCalcKeys, token, &CalcKey::szToken);
    if (key == kCalcKeys.end() || key->action.op == CalcOp::None) {
      ADD_FAILURE() << "unknown token {" << token << "}";
      return;
    }
    Act(key->action);
  }

  RecordingWindow window_;
  inline static std::vector<MemoryMessage> messages_;
};

// What a row of an engine table expects after its keys. A column left out
// is not read, apart from those that keep their program-start values unless
// the row says otherwise: no error, a blank indicator, the memory view key
// off.
struct Expected {
  std::optional<std::string> line{};  // the display line, trailing spaces trimmed
  std::string indicator = " ";
  bool fMemView = false;
  bool fError = false;
  std::optional<std::string> szCurrent{};
  std::optional<std::string> szEntry{};  // the operand as typed
  std::optional<std::string> szMemory{};
  std::optional<bool> fMemory{};
};

// A row: keys from program start, after `before` has set by hand what no
// key sequence reaches.
struct CycleCase {
  const char* name;
  std::string keys;
  Expected want;
  std::function<void()> before{};
};

inline void ExpectCycles(const std::vector<CycleCase>& cases) {
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
    CalcCycle cycle;
    if (c.before) c.before();
    cycle.Run(c.keys);
    const Expected& want = c.want;
    if (want.line) {
      EXPECT_EQ(cycle.Line(), *want.line);
    }
    EXPECT_EQ(cycle.Indicator(), want.indicator);
    EXPECT_EQ(cycle.MemEnabled(), want.fMemView);
    EXPECT_EQ(calc.fError, want.fError);
    // The window says "Error" exactly while the engine holds one.
    EXPECT_EQ(cycle.Line() == "Error", want.fError);
    if (want.szCurrent) {
      EXPECT_EQ(TextOf(calc.szCurrent), *want.szCurrent);
    }
    if (want.szEntry) {
      EXPECT_EQ(TextOf(calc.szEntry), *want.szEntry);
    }
    if (want.szMemory) {
      EXPECT_EQ(TextOf(calc.szMemory), *want.szMemory);
    }
    if (want.fMemory) {
      EXPECT_EQ(calc.fMemory, *want.fMemory);
    }
  }
}

}  // namespace kelvora_test
