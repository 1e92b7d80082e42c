// The calculator's keys, one row each: its id, what it does (an action of
// the engine's cycle; the engine's kKeyRows hold each key code's operation,
// the bases where its key is enabled and the characters that type it), its
// key-mode name, its label and its other keyboard equivalents. The command
// table, the per-base enabling, the labels of the window template, the
// keypad and the F3, F4 and F5 sequences and the key mode's names all come
// from here.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "display/display.h"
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
};

namespace key_row {

constexpr CalcKey Press(ControlId id, KeyCode code, std::string_view szToken,
                        std::string_view szLabel, USHORT usKeypadVk = 0, USHORT usPrefixVk = 0,
                        std::string_view szPrefixChars = {}) {
  return {id,           {CalcOp::PressKey, code}, szToken, szLabel, {}, {}, usKeypadVk, usPrefixVk,
          szPrefixChars};
}
constexpr CalcKey Do(ControlId id, CalcOp op, std::string_view szToken, std::string_view szLabel,
                     USHORT usPrefixVk = 0, std::string_view szPrefixChars = {}) {
  return {id, {op, 0}, szToken, szLabel, {}, {}, 0, usPrefixVk, szPrefixChars};
}
constexpr CalcKey Selector(Base idBase, std::string_view szToken, std::string_view szLabel,
                           std::string_view szPrefixChars) {
  return {idBase, {CalcOp::SelectBase, idBase}, szToken, szLabel, {}, {}, 0, VK_F3, szPrefixChars};
}
constexpr CalcKey Relabelled(CalcKey key, std::string_view szRunLabel) {
  key.szRunLabel = szRunLabel;
  return key;
}

}  // namespace key_row

// The ids 255 to 287 are 255 + the position of their code in KeyCodeTable;
// 255, 258 and 281 have no button and are reached by typing their codes.
// Keypad 5 has no virtual key: its scan code alone types "5" (keyboard.cpp).
// The run-time labels 0x1B and 0x1A are the arrows of the PC code pages.
// clang-format off
inline constexpr auto kCalcKeys = [] {
  using namespace key_row;
  return std::to_array<CalcKey>({
    // id               action / code                 token     label   keypad              prefix
    {IDB_HELPMODE, {}, "help", "?", {}, "Hh", 0, 0, {}},  // the shell arms help mode
    Do(IDB_ALLCLEAR,    CalcOp::AllClear,             "ac",     "A/C",                      VK_F5, "Aa"),
    Selector(IDR_DEC,                                 "dec",    "~Dec",                     "Dd"),
    Selector(IDR_BIN,                                 "bin",    "~Bin",                     "Bb"),
    Selector(IDR_OCT,                                 "oct",    "~Oct",                     "Oo"),
    Selector(IDR_HEX,                                 "hex",    "~Hex",                     "Hh"),
    Relabelled(Do(IDB_SHR, CalcOp::ShiftRight,        "shr",    ">",                        VK_F5, ".>"), "\x1A"),
    Relabelled(Do(IDB_SHL, CalcOp::ShiftLeft,         "shl",    "<",                        VK_F5, ",<"), "\x1B"),
    Do(IDB_NOT,         CalcOp::Not,                  "not",    "NOT",                      VK_F5, "Nn"),
    Do(IDB_RECIP,       CalcOp::Reciprocal,           "recip",  "1/x",                      VK_F5, "Rr"),
    Do(IDB_MEMVIEW,     CalcOp::MemView,              "mview",  "M",                        VK_F4, "Dd"),
    Do(IDB_STO,         CalcOp::MemStore,             "sto",    "Sto",                      VK_F4, "Ss"),
    Press(IDB_KEYFIRST, KEY_MCLR,                     {},       {}),
    Press(IDB_RCL,      KEY_MRCL,                     "rcl",    "Rcl",  0,                  VK_F4, "Rr"),
    Press(IDB_MADD,     KEY_MADD,                     "madd",   "Add",  0,                  VK_F4, "Aa"),
    Press(IDB_KEYFIRST + 3, KEY_MSUB,                 {},       {}),
    Press(IDB_DIGIT0,      '0',                       "d0",     "0",    KeypadVk('0')),
    Press(IDB_DIGIT0 + 1,  '1',                       "d1",     "1",    KeypadVk('1')),
    Press(IDB_DIGIT0 + 2,  '2',                       "d2",     "2",    KeypadVk('2')),
    Press(IDB_DIGIT0 + 3,  '3',                       "d3",     "3",    KeypadVk('3')),
    Press(IDB_DIGIT0 + 4,  '4',                       "d4",     "4",    KeypadVk('4')),
    Press(IDB_DIGIT0 + 5,  '5',                       "d5",     "5"),
    Press(IDB_DIGIT0 + 6,  '6',                       "d6",     "6",    KeypadVk('6')),
    Press(IDB_DIGIT0 + 7,  '7',                       "d7",     "7",    KeypadVk('7')),
    Press(IDB_DIGIT0 + 8,  '8',                       "d8",     "8",    KeypadVk('8')),
    Press(IDB_DIGIT0 + 9,  '9',                       "d9",     "9",    KeypadVk('9')),
    Press(IDB_DIGIT0 + 10, 'A',                       "dA",     "A"),
    Press(IDB_DIGIT0 + 11, 'B',                       "dB",     "B"),
    Press(IDB_DIGIT0 + 12, 'C',                       "dC",     "C"),
    Press(IDB_DIGIT0 + 13, 'D',                       "dD",     "D"),
    Press(IDB_DIGIT0 + 14, 'E',                       "dE",     "E"),
    Press(IDB_DIGIT0 + 15, 'F',                       "dF",     "F"),
    Press(IDB_POINT,    '.',                          "point",  ".",    KeypadVk('.')),
    Relabelled(Press(IDB_DIV, '/',                    "div",    "/"),   szDivideLabel),
    Press(IDB_MUL,      '*',                          "mul",    "*"),
    Press(IDB_SUB,      '-',                          "sub",    "-"),
    Press(IDB_ADD,      '+',                          "add",    "+"),
    Press(IDB_SQRT,     KEY_SQRT,                     "sqrt",   "Sqrt", 0,                  VK_F5, "Qq"),
    Press(IDB_KEYFIRST + 26, '%',                     {},       {}),
    Press(IDB_CE,       KEY_CE,                       "ce",     "C/E",  VK_ESC,             VK_F5, "Cc"),
    Press(IDB_EQUALS,   '=',                          "eq",     "=",    VK_ENTER),
    Relabelled(Press(IDB_SIGN, KEY_SIGN,              "sign",   "+-",   0,                  VK_F5, "Ss"), "S"),
    Press(IDB_XOR,      KEY_XOR,                      "xor",    "XOR",  0,                  VK_F5, "Xx"),
    Press(IDB_OR,       KEY_OR,                       "or",     "OR",   0,                  VK_F5, "\\|"),
    Press(IDB_AND,      KEY_AND,                      "and",    "AND",  0,                  VK_F5, "&7"),
  });
}();
// clang-format on

// The row of an id, or nullptr.
constexpr const CalcKey* CalcKeyOf(ControlId id) {
  for (const CalcKey& key : kCalcKeys) {
    if (key.id == id) return &key;
  }
  return nullptr;
}

constexpr std::string_view LabelOf(ControlId id) {
  const CalcKey* key = CalcKeyOf(id);
  return key != nullptr ? key->szLabel : std::string_view();
}

// Every key with a code has the id of its code's position in KeyCodeTable.
constexpr bool IdsFollowKeyCodeTable() {
  for (const CalcKey& key : kCalcKeys) {
    if (key.action.op != CalcOp::PressKey) continue;
    const std::uint8_t row = kRowOfCode[key.action.value];
    if (row == kNoKey || key.id != IDB_KEYFIRST + row) return false;
  }
  std::size_t coded = 0;
  for (const CalcKey& key : kCalcKeys) coded += key.action.op == CalcOp::PressKey;
  return coded == kKeyRows.size();
}
static_assert(IdsFollowKeyCodeTable(), "key ids are 255 + the position of their code");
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
