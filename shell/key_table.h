// The entry keys: each digit and the point, its key code and the bases in
// which its key is enabled. Mapping and enabling both come from here.
#pragma once

#include <array>

#include "engine/calc_state.h"

using BaseSet = unsigned;

constexpr BaseSet BaseBit(Base idBase) { return 1u << (idBase - IDR_DEC); }

inline constexpr BaseSet kDec = BaseBit(IDR_DEC);
inline constexpr BaseSet kBin = BaseBit(IDR_BIN);
inline constexpr BaseSet kOct = BaseBit(IDR_OCT);
inline constexpr BaseSet kHex = BaseBit(IDR_HEX);
inline constexpr BaseSet kAllBases = kDec | kBin | kOct | kHex;

inline constexpr std::array<Base, 4> kSelectors = {IDR_BIN, IDR_HEX, IDR_OCT, IDR_DEC};

constexpr bool IsSelector(ControlId id) { return id >= IDR_DEC && id <= IDR_HEX; }

// The key with id IDB_KEYFIRST + i has the code at position i.
constexpr bool HasKeyCode(ControlId id) { return id >= IDB_KEYFIRST && id <= IDB_KEYLAST; }
constexpr KeyCode KeyCodeOf(ControlId id) { return KeyCodeTable[id - IDB_KEYFIRST]; }

struct EntryKey {
  ControlId id;
  BaseSet bases;
  constexpr KeyCode Code() const { return KeyCodeOf(id); }
  constexpr bool EnabledIn(Base idBase) const { return (bases & BaseBit(idBase)) != 0; }
};

inline constexpr std::array<EntryKey, 17> kEntryKeys = {{
    {IDB_DIGIT0 + 0, kAllBases},
    {IDB_DIGIT0 + 1, kAllBases},
    {IDB_DIGIT0 + 2, kDec | kOct | kHex},
    {IDB_DIGIT0 + 3, kDec | kOct | kHex},
    {IDB_DIGIT0 + 4, kDec | kOct | kHex},
    {IDB_DIGIT0 + 5, kDec | kOct | kHex},
    {IDB_DIGIT0 + 6, kDec | kOct | kHex},
    {IDB_DIGIT0 + 7, kDec | kOct | kHex},
    {IDB_DIGIT0 + 8, kDec | kHex},
    {IDB_DIGIT0 + 9, kDec | kHex},
    {IDB_DIGIT0 + 10, kHex},
    {IDB_DIGIT0 + 11, kHex},
    {IDB_DIGIT0 + 12, kHex},
    {IDB_DIGIT0 + 13, kHex},
    {IDB_DIGIT0 + 14, kHex},
    {IDB_DIGIT0 + 15, kHex},
    {IDB_POINT, kDec},
}};

static_assert(kEntryKeys[9].Code() == '9' && kEntryKeys[10].Code() == 'A' &&
                  kEntryKeys[16].Code() == '.',
              "the entry keys follow KeyCodeTable");
