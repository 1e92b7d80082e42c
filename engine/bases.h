// The four number bases, each identified by the id of its selector.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numtext/word_size.h"

using Base = std::uint16_t;

inline constexpr Base IDR_DEC = 109;
inline constexpr Base IDR_BIN = 110;
inline constexpr Base IDR_OCT = 111;
inline constexpr Base IDR_HEX = 112;

// A set of bases, one bit each.
using BaseSet = unsigned;

constexpr BaseSet BaseBit(Base idBase) { return 1u << (idBase - IDR_DEC); }

inline constexpr BaseSet kDec = BaseBit(IDR_DEC);
inline constexpr BaseSet kBin = BaseBit(IDR_BIN);
inline constexpr BaseSet kOct = BaseBit(IDR_OCT);
inline constexpr BaseSet kHex = BaseBit(IDR_HEX);
inline constexpr BaseSet kAllBases = kDec | kBin | kOct | kHex;

constexpr bool IsBase(std::uint32_t id) { return id >= IDR_DEC && id <= IDR_HEX; }

struct BaseRow {
  Base idBase;
  int nRadix;
  std::string_view szName;
};

// clang-format off
inline constexpr std::array<BaseRow, 4> kBaseRows = {{
    // id      radix  name
    {IDR_DEC,  10,    "Decimal"},
    {IDR_BIN,   2,    "Binary"},
    {IDR_OCT,   8,    "Octal"},
    {IDR_HEX,  16,    "Hexadecimal"},
}};
// clang-format on

static_assert(kBaseRows[IDR_BIN - IDR_DEC].idBase == IDR_BIN &&
                  kBaseRows[IDR_HEX - IDR_DEC].idBase == IDR_HEX,
              "kBaseRows is in selector id order");

// An unknown id counts as decimal.
constexpr const BaseRow& BaseRowOf(Base idBase) {
  return kBaseRows[IsBase(idBase) ? idBase - IDR_DEC : 0];
}

// The digits an entry in the base takes with the word size.
constexpr std::size_t EntryLength(const WordRow& word, Base idBase) {
  return word.cchEntry[IsBase(idBase) ? idBase - IDR_DEC : 0];
}
