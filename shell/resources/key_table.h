// The calculator's keys, one row each: its id, what it does (an action of
// the engine's cycle; the engine's kKeyRows hold each key code's operation,
// the bases where its key is enabled and the characters that type it), its
// key-mode name, its label, its other keyboard equivalents and its name for a
// screen reader. The command table, the per-base enabling, the labels of the
// window template, the keypad and the F3, F4 and F5 sequences, the key
// mode's names and the names a screen reader says all come from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "compose/display.h"
#include "engine/action.h"
#include "ids.h"
#include "winlayer/keypad.h"

struct CalcKey {
  ControlId id;
  CalcAction action;               // None: the shell's own (help mode)
  std::string_view szToken;        // the key mode's {name}
  std::string_view szLabel;        // in the window template
  std::string_view szRunLabel;     // set when the window is set up, or none
  std::string_view szTyped;        // typed characters of a key without a key code
  USHORT usKeypadVk;               // the keypad or cursor key, 0 for none
  USHORT usPrefixVk;               // F3, F4 or F5, 0 for none
  std::string_view szPrefixChars;  // the second keys after it
  std::string_view szWhat;         // what it does, for its tooltip
  std::string_view szSpoken;       // its name for a screen reader
  bool fWordSized = false;         // acts on the word's pattern: its tooltip names 64-bit words
};

// The actions of the rows.
constexpr CalcAction PressAction(KeyCode code) { return {CalcOp::PressKey, code}; }
constexpr CalcAction OpAction(CalcOp op) { return {op, 0}; }
constexpr CalcAction BaseAction(Base idBase) { return {CalcOp::SelectBase, idBase}; }

// The ids 255 to 287 are 255 + the position of their code in KeyCodeTable;
// 255, 258 and 281 have no button and are reached by typing their codes.
// Typed characters of keys with a code are the engine's (kKeyRows). The
// run-time labels 0x1B and 0x1A are the arrows of the PC code pages.
// clang-format off
inline constexpr auto kCalcKeys = std::to_array<CalcKey>({
    // id               action                        token    label   run label      typed keypad         prefix second  what it does                      spoken
    {IDB_HELPMODE,      {},                           "help",  "?",    {},            "Hh", 0,             0,     {},    "Help for the next key clicked",   "help"},  // the shell arms help mode
    {IDB_ALLCLEAR,      OpAction(CalcOp::AllClear),   "ac",    "A/C",  {},            {},   0,             VK_F5, "Aa",  "Clear all, the memory too",       "all clear"},
    {IDR_DEC,           BaseAction(IDR_DEC),          "dec",   "~Dec", {},            {},   0,             VK_F3, "Dd",  "Decimal",                         "decimal"},
    {IDR_BIN,           BaseAction(IDR_BIN),          "bin",   "~Bin", {},            {},   0,             VK_F3, "Bb",  "Binary",                          "binary", true},
    {IDR_OCT,           BaseAction(IDR_OCT),          "oct",   "~Oct", {},            {},   0,             VK_F3, "Oo",  "Octal",                           "octal", true},
    {IDR_HEX,           BaseAction(IDR_HEX),          "hex",   "~Hex", {},            {},   0,             VK_F3, "Hh",  "Hexadecimal",                     "hexadecimal", true},
    {IDB_SHR,           OpAction(CalcOp::ShiftRight), "shr",   ">",    "\x1A",        {},   0,             VK_F5, ".>",  "Shift the digits right",          "shift right", true},
    {IDB_SHL,           OpAction(CalcOp::ShiftLeft),  "shl",   "<",    "\x1B",        {},   0,             VK_F5, ",<",  "Shift the digits left",           "shift left", true},
    {IDB_NOT,           OpAction(CalcOp::Not),        "not",   "NOT",  {},            {},   0,             VK_F5, "Nn",  "Bitwise NOT",                     "NOT", true},
    {IDB_RECIP,         OpAction(CalcOp::Reciprocal), "recip", "1/x",  {},            {},   0,             VK_F5, "Rr",  "Reciprocal",                      "reciprocal"},
    {IDB_MEMVIEW,       OpAction(CalcOp::MemView),    "mview", "M",    {},            {},   0,             VK_F4, "Dd",  "Show the memory",                 "memory view"},
    {IDB_STO,           OpAction(CalcOp::MemStore),   "sto",   "Sto",  {},            {},   0,             VK_F4, "Ss",  "Store in the memory",             "store"},
    {IDB_KEYFIRST,      PressAction(KEY_MCLR),        {},      {},     {},            {},   0,             0,     {},    {},                                {}},  // no button
    {IDB_RCL,           PressAction(KEY_MRCL),        "rcl",   "Rcl",  {},            {},   0,             VK_F4, "Rr",  "Recall the memory",               "recall"},
    {IDB_MADD,          PressAction(KEY_MADD),        "madd",  "Add",  {},            {},   0,             VK_F4, "Aa",  "Add to the memory",               "memory add"},
    {IDB_KEYFIRST + 3,  PressAction(KEY_MSUB),        {},      {},     {},            {},   0,             0,     {},    {},                                {}},  // no button
    {IDB_DIGIT0,        PressAction('0'),             "d0",    "0",    {},            {},   KeypadVk('0'), 0,     {},    "Digit 0",                         "0"},
    {IDB_DIGIT0 + 1,    PressAction('1'),             "d1",    "1",    {},            {},   KeypadVk('1'), 0,     {},    "Digit 1",                         "1"},
    {IDB_DIGIT0 + 2,    PressAction('2'),             "d2",    "2",    {},            {},   KeypadVk('2'), 0,     {},    "Digit 2",                         "2"},
    {IDB_DIGIT0 + 3,    PressAction('3'),             "d3",    "3",    {},            {},   KeypadVk('3'), 0,     {},    "Digit 3",                         "3"},
    {IDB_DIGIT0 + 4,    PressAction('4'),             "d4",    "4",    {},            {},   KeypadVk('4'), 0,     {},    "Digit 4",                         "4"},
    {IDB_DIGIT0 + 5,    PressAction('5'),             "d5",    "5",    {},            {},   0,             0,     {},    "Digit 5",                         "5"},  // keypad 5: scan code only
    {IDB_DIGIT0 + 6,    PressAction('6'),             "d6",    "6",    {},            {},   KeypadVk('6'), 0,     {},    "Digit 6",                         "6"},
    {IDB_DIGIT0 + 7,    PressAction('7'),             "d7",    "7",    {},            {},   KeypadVk('7'), 0,     {},    "Digit 7",                         "7"},
    {IDB_DIGIT0 + 8,    PressAction('8'),             "d8",    "8",    {},            {},   KeypadVk('8'), 0,     {},    "Digit 8",                         "8"},
    {IDB_DIGIT0 + 9,    PressAction('9'),             "d9",    "9",    {},            {},   KeypadVk('9'), 0,     {},    "Digit 9",                         "9"},
    {IDB_DIGIT0 + 10,   PressAction('A'),             "dA",    "A",    {},            {},   0,             0,     {},    "Digit A",                         "A"},
    {IDB_DIGIT0 + 11,   PressAction('B'),             "dB",    "B",    {},            {},   0,             0,     {},    "Digit B",                         "B"},
    {IDB_DIGIT0 + 12,   PressAction('C'),             "dC",    "C",    {},            {},   0,             0,     {},    "Digit C",                         "C"},
    {IDB_DIGIT0 + 13,   PressAction('D'),             "dD",    "D",    {},            {},   0,             0,     {},    "Digit D",                         "D"},
    {IDB_DIGIT0 + 14,   PressAction('E'),             "dE",    "E",    {},            {},   0,             0,     {},    "Digit E",                         "E"},
    {IDB_DIGIT0 + 15,   PressAction('F'),             "dF",    "F",    {},            {},   0,             0,     {},    "Digit F",                         "F"},
    {IDB_POINT,         PressAction('.'),             "point", ".",    {},            {},   KeypadVk('.'), 0,     {},    "Decimal point",                   "point"},  // enabled in decimal only: see kKeyRows
    {IDB_DIV,           PressAction('/'),             "div",   "/",    szDivideLabel, {},   0,             0,     {},    "Divide",                          "divided by"},
    {IDB_MUL,           PressAction('*'),             "mul",   "*",    {},            {},   0,             0,     {},    "Multiply",                        "times"},
    {IDB_SUB,           PressAction('-'),             "sub",   "-",    {},            {},   0,             0,     {},    "Subtract",                        "minus"},
    {IDB_ADD,           PressAction('+'),             "add",   "+",    {},            {},   0,             0,     {},    "Add",                             "plus"},
    {IDB_SQRT,          PressAction(KEY_SQRT),        "sqrt",  "Sqrt", {},            {},   0,             VK_F5, "Qq",  "Square root",                     "square root"},
    {IDB_KEYFIRST + 26, PressAction('%'),             {},      {},     {},            {},   0,             0,     {},    {},                                {}},  // no button
    {IDB_CE,            PressAction(KEY_CE),          "ce",    "C/E",  {},            {},   VK_ESC,        VK_F5, "Cc",  "Clear the entry; Backspace takes back its last digit", "clear entry"},
    {IDB_EQUALS,        PressAction('='),             "eq",    "=",    {},            {},   VK_ENTER,      0,     {},    "Equals",                          "equals"},
    {IDB_SIGN,          PressAction(KEY_SIGN),        "sign",  "+-",   "S",           {},   0,             VK_F5, "Ss",  "Change the sign",                 "change sign"},
    {IDB_XOR,           PressAction(KEY_XOR),         "xor",   "XOR",  {},            {},   0,             VK_F5, "Xx",  "Bitwise exclusive OR",            "XOR", true},
    {IDB_OR,            PressAction(KEY_OR),          "or",    "OR",   {},            {},   0,             VK_F5, "\\|", "Bitwise OR",                      "OR", true},
    {IDB_AND,           PressAction(KEY_AND),         "and",   "AND",  {},            {},   0,             VK_F5, "&7",  "Bitwise AND",                     "AND", true},
    {IDK_BACKSPACE,     OpAction(CalcOp::Backspace),  {},      {},     {},            "\x08", 0,            0,     {},    {},                                {}},  // no button; {backspace} in the key mode
});
// clang-format on

// The row of an id, or nullptr.
constexpr const CalcKey* CalcKeyOf(ControlId id) {
  for (const CalcKey& key : kCalcKeys) {
    if (key.id == id) return &key;
  }
  return nullptr;
}

// By index: the sanitizers' pointer checks are no constant expressions.
constexpr std::string_view LabelOf(ControlId id) {
  for (std::size_t i = 0; i < kCalcKeys.size(); ++i) {
    if (kCalcKeys[i].id == id) return kCalcKeys[i].szLabel;
  }
  return {};
}

// Every key with a code has the id of its code's position in KeyCodeTable.
constexpr bool IdsFollowKeyCodeTable() {
  std::size_t coded = 0;
  for (std::size_t i = 0; i < kCalcKeys.size(); ++i) {
    const CalcKey& key = kCalcKeys[i];
    if (key.action.op != CalcOp::PressKey) continue;
    const std::uint8_t row = kRowOfCode[key.action.value];
    if (row == kNoKey || key.id != IDB_KEYFIRST + row) return false;
    ++coded;
  }
  return coded == kKeyRows.size();
}
static_assert(IdsFollowKeyCodeTable(), "key ids are 255 + the position of their code");

// A second row with the same id, key-mode name, keypad key or prefix
// sequence would never be reached.
constexpr bool RowsAreDistinct() {
  for (std::size_t i = 0; i < kCalcKeys.size(); ++i) {
    const CalcKey& a = kCalcKeys[i];
    for (std::size_t j = i + 1; j < kCalcKeys.size(); ++j) {
      const CalcKey& b = kCalcKeys[j];
      if (a.id == b.id) return false;
      if (!a.szToken.empty() && a.szToken == b.szToken) return false;
      if (a.usKeypadVk != 0 && a.usKeypadVk == b.usKeypadVk) return false;
      if (a.usPrefixVk != 0 && a.usPrefixVk == b.usPrefixVk) {
        for (char ch : a.szPrefixChars) {
          if (b.szPrefixChars.find(ch) != std::string_view::npos) return false;
        }
      }
    }
  }
  return true;
}
static_assert(RowsAreDistinct(), "ids, names, keypad keys and prefix sequences are unique");

// Every key of the window tells what it does in its tooltip.
constexpr bool KeysSayWhatTheyDo() {
  for (std::size_t i = 0; i < kCalcKeys.size(); ++i) {
    if (kCalcKeys[i].szLabel.empty() != kCalcKeys[i].szWhat.empty()) return false;
  }
  return true;
}
static_assert(KeysSayWhatTheyDo(), "each key with a label has its tooltip text");

// A screen reader names every key of the window, and only those.
constexpr bool KeysHaveSpokenNames() {
  for (std::size_t i = 0; i < kCalcKeys.size(); ++i) {
    if (kCalcKeys[i].szLabel.empty() != kCalcKeys[i].szSpoken.empty()) return false;
  }
  return true;
}
static_assert(KeysHaveSpokenNames(), "each key with a label has its spoken name");
static_assert(IDB_KEYLAST == IDB_KEYFIRST + kKeyRows.size() - 1);

// The prefix keys and which two-key sequence each starts.
struct PrefixKey {
  USHORT usVk;
  ControlId idPrefix;
};

inline constexpr std::array<PrefixKey, 3> kPrefixKeys = {{
    {VK_F3, IDP_BASE},
    {VK_F4, IDP_MEMORY},
    {VK_F5, IDP_FUNCTION},
}};
