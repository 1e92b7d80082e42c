// 128-bit integers: room for every 64-bit pattern with its sign, and for the
// products and sums of two of them.
#pragma once

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;
