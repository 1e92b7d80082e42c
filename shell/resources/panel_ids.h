// Ids of the panel of all bases and of the system-menu items that go with
// the clipboard, the above state and the panel.
#pragma once

#include "engine/ids.h"

inline constexpr ControlId IDD_ALLBASES = 700;
inline constexpr ControlId IDT_INT32 = 701;
inline constexpr ControlId IDT_UINT32 = 702;
inline constexpr ControlId IDT_HEXLINE = 703;
inline constexpr ControlId IDT_OCTLINE = 704;
inline constexpr ControlId IDT_BINLINE = 705;
inline constexpr ControlId IDT_BITMARKS = 706;
// Bit n of the 32-bit pattern is the key IDB_BIT0 + n.
inline constexpr ControlId IDB_BIT0 = 800;
inline constexpr ControlId IDB_BIT31 = IDB_BIT0 + 31;

inline constexpr ControlId IDM_COPY = 290;
inline constexpr ControlId IDM_PASTE = 291;
inline constexpr ControlId IDM_ONTOP = 292;
inline constexpr ControlId IDM_ALLBASES = 293;
