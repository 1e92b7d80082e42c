// The key codes of a WM_CHAR message: what a backend reports for a key and
// what the shell's keyboard code reads. Every backend translates its own
// keys into these; none declares its own.
#pragma once

#include "pm_types.h"

// Key events.
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_KEYUP = 0x0040;

inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_PRINTSCRN = 0x19;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_SCRLLOCK = 0x1C;
inline constexpr USHORT VK_NUMLOCK = 0x1D;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_SYSRQ = 0x1F;
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F2 = 0x21;
inline constexpr USHORT VK_F3 = 0x22;
inline constexpr USHORT VK_F4 = 0x23;
inline constexpr USHORT VK_F5 = 0x24;
inline constexpr USHORT VK_F6 = 0x25;

// The keypad's 5 with Num Lock off has no virtual key, only its scan code:
// 0x4C in the character word's high byte, character 0.
inline constexpr UCHAR kKeypad5Scan = 0x4C;
inline constexpr USHORT kKeypad5CharWord = kKeypad5Scan << 8;
