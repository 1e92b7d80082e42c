// Handles, message parameters and the small records of the window layer.
#pragma once

#include <cstdint>

using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using UCHAR = std::uint8_t;

using HWND = std::uint32_t;
using HAB = std::uint32_t;
using HMQ = std::uint32_t;
using HPOINTER = std::uint32_t;
using HMODULE = std::uint32_t;
using PID = std::uint32_t;  // wide enough for this system's process ids
using TID = std::uint32_t;

// Zero stands for "no window" as well as "no anchor block", "no queue" and "no pointer", so a
// default-initialised handle field already means none.
inline constexpr std::uint32_t NULLHANDLE = 0;

// Message parameters carry pointers too, so they are as wide as a pointer.
using MPARAM = std::uintptr_t;
using MRESULT = std::uintptr_t;

using PFNWP = MRESULT (*)(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

constexpr MPARAM MPFROMSHORT(USHORT s) { return s; }
// Both halves are widened before the shift, because a USHORT alone would be promoted to int and a
// high word from 0x8000 up would not fit. MPFROM2SHORT(1, 2) gives 0x00020001.
constexpr MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) { return MPARAM{lo} | (MPARAM{hi} << 16); }
constexpr MPARAM MPFROMLONG(ULONG l) { return l; }
constexpr MPARAM MPFROMHWND(HWND hwnd) { return hwnd; }
// Flags word, repeat count and scan code of a key event.
constexpr MPARAM MPFROMSH2CH(USHORT s, UCHAR c1, UCHAR c2) {
  return MPARAM{s} | (MPARAM{c1} << 16) | (MPARAM{c2} << 24);
}
inline MPARAM MPFROMP(const void* p) { return reinterpret_cast<MPARAM>(p); }

constexpr USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(mp & 0xFFFF); }
constexpr USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>((mp >> 16) & 0xFFFF); }
// Reads the low byte of what SHORT2FROMMP returns, so a parameter must be unpacked the way it was
// packed: bits 16 to 31 are either one word or two bytes.
constexpr UCHAR CHAR3FROMMP(MPARAM mp) { return static_cast<UCHAR>((mp >> 16) & 0xFF); }
constexpr UCHAR CHAR4FROMMP(MPARAM mp) { return static_cast<UCHAR>((mp >> 24) & 0xFF); }
// Keeps the low 32 bits only. A pointer has to go through PVOIDFROMMP, or its upper half is lost
// where pointers are 64 bits wide.
constexpr ULONG LONGFROMMP(MPARAM mp) { return static_cast<ULONG>(mp); }
constexpr HWND HWNDFROMMP(MPARAM mp) { return static_cast<HWND>(mp); }
template <typename T>
T* PVOIDFROMMP(MPARAM mp) {
  // Nothing records the type that was packed, so the receiver must name the same T the sender
  // passed to MPFROMP, and the object must still exist when the message is handled.
  return reinterpret_cast<T*>(mp);
}

constexpr MRESULT MRFROMSHORT(USHORT s) { return s; }
constexpr MRESULT MRFROMLONG(ULONG l) { return l; }
constexpr USHORT SHORT1FROMMR(MRESULT mr) { return static_cast<USHORT>(mr & 0xFFFF); }
constexpr ULONG LONGFROMMR(MRESULT mr) { return static_cast<ULONG>(mr); }

inline constexpr MRESULT MRTRUE = 1;
inline constexpr MRESULT MRFALSE = 0;

struct POINTL {
  LONG x = 0;
  LONG y = 0;
};

// The origin is at the bottom left and y grows upwards. Right and top are left plus width and
// bottom plus height, so a size is a plain difference. Code fills the record by position, so the
// field order matters.
struct RECTL {
  LONG xLeft = 0;
  LONG yBottom = 0;
  LONG xRight = 0;
  LONG yTop = 0;
};

// Queue code builds this with positional braces; reordering the fields would silently mix up the
// parameters.
struct QMSG {
  HWND hwnd = NULLHANDLE;
  USHORT msg = 0;
  MPARAM mp1 = 0;
  MPARAM mp2 = 0;
};
