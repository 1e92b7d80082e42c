// The one vocabulary of ids: control ids of the calculator window and its
// dialogs, menu items and resources. The base selectors' ids are the
// engine's Base values (IDR_DEC, IDR_BIN, IDR_OCT, IDR_HEX).
#pragma once

#include <cstdint>

#include "engine/bases.h"

using ControlId = std::uint16_t;

// Keys handled by id rather than through the key code table.
inline constexpr ControlId IDB_HELPMODE = 106;
inline constexpr ControlId IDB_ALLCLEAR = 108;
inline constexpr ControlId IDB_SHR = 113;
inline constexpr ControlId IDB_SHL = 114;
inline constexpr ControlId IDB_NOT = 115;
inline constexpr ControlId IDB_RECIP = 120;
inline constexpr ControlId IDB_MEMVIEW = 121;
inline constexpr ControlId IDB_STO = 254;

// Keys whose id is 255 + their position in KeyCodeTable.
inline constexpr ControlId IDB_KEYFIRST = 255;
inline constexpr ControlId IDB_RCL = 256;
inline constexpr ControlId IDB_MADD = 257;
inline constexpr ControlId IDB_DIGIT0 = 259;
inline constexpr ControlId IDB_POINT = 275;
inline constexpr ControlId IDB_DIV = 276;
inline constexpr ControlId IDB_MUL = 277;
inline constexpr ControlId IDB_SUB = 278;
inline constexpr ControlId IDB_ADD = 279;
inline constexpr ControlId IDB_SQRT = 280;
inline constexpr ControlId IDB_CE = 282;
inline constexpr ControlId IDB_EQUALS = 283;
inline constexpr ControlId IDB_SIGN = 284;
inline constexpr ControlId IDB_XOR = 285;
inline constexpr ControlId IDB_OR = 286;
inline constexpr ControlId IDB_AND = 287;
inline constexpr ControlId IDB_KEYLAST = 287;

// Keys of the keyboard alone, without a button.
inline constexpr ControlId IDK_BACKSPACE = 620;

// Static texts.
inline constexpr ControlId IDT_INDICATOR = 131;
inline constexpr ControlId IDT_DISPLAY = 288;
inline constexpr ControlId IDT_DISPLAYFRAME = 500;
inline constexpr ControlId IDT_F3LABEL = 605;

// System-menu items.
inline constexpr ControlId IDM_ABOUT = 122;
inline constexpr ControlId IDM_HELP = 123;
inline constexpr ControlId IDM_COPY = 290;
inline constexpr ControlId IDM_PASTE = 291;
inline constexpr ControlId IDM_ONTOP = 292;
inline constexpr ControlId IDM_ALLBASES = 293;
inline constexpr ControlId IDM_TAPE = 294;
inline constexpr ControlId IDM_COPYTAPE = 295;
inline constexpr ControlId IDM_WORD64 = 296;

// The panel of all bases: its lines, and bit n of the pattern is the key
// IDB_BIT0 + n. With 64-bit words the panel, still IDD_ALLBASES, is built
// from the template IDD_ALLBASES64.
inline constexpr ControlId IDD_ALLBASES = 700;
inline constexpr ControlId IDD_ALLBASES64 = 730;
inline constexpr ControlId IDT_INT32 = 701;
inline constexpr ControlId IDT_UINT32 = 702;
inline constexpr ControlId IDT_HEXLINE = 703;
inline constexpr ControlId IDT_OCTLINE = 704;
inline constexpr ControlId IDT_BINLINE = 705;
inline constexpr ControlId IDT_BITMARKS = 706;
inline constexpr ControlId IDT_CHARS = 707;
inline constexpr ControlId IDT_SWAPPED = 708;
inline constexpr ControlId IDT_FLOAT = 709;
inline constexpr ControlId IDB_BIT0 = 800;
inline constexpr ControlId IDB_BIT31 = IDB_BIT0 + 31;
inline constexpr ControlId IDB_BIT63 = IDB_BIT0 + 63;

// The tape panel: its rows top to bottom, IDB_TAPEROW0 + n, and the keys
// that scroll it.
inline constexpr ControlId IDD_TAPE = 710;
inline constexpr ControlId IDB_TAPEUP = 711;
inline constexpr ControlId IDB_TAPEDOWN = 712;
inline constexpr ControlId IDB_TAPETHUMB = 713;  // where the rows lie in the tape
inline constexpr ControlId IDB_TAPEROW0 = 720;
inline constexpr int kTapeRows = 8;
inline constexpr ControlId IDB_TAPEROWLAST = IDB_TAPEROW0 + kTapeRows - 1;

// Dialogs, icon and string resources.
inline constexpr ControlId IDD_ABOUT = 124;
inline constexpr ControlId IDD_HELPINFO = 125;
inline constexpr ControlId IDD_CALC = 253;
inline constexpr ControlId IDI_CALC = 130;
inline constexpr ControlId IDS_TASKTITLE = 1;

// Prefix keys F3, F4 and F5: which two-key sequence waits.
inline constexpr ControlId IDP_BASE = 132;
inline constexpr ControlId IDP_MEMORY = 133;
inline constexpr ControlId IDP_FUNCTION = 134;

// Help table, subtable and the panels the program names itself.
inline constexpr ControlId IDHT_CALC = 253;
inline constexpr ControlId IDHS_CALC = 135;
inline constexpr ControlId IDH_EXTHELP = 136;
inline constexpr ControlId IDH_KEYSHELP = 139;
