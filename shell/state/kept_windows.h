// Child windows looked up by id once and kept: searching the client's
// many keys for one costs as much as the rest of a key action.
#pragma once

#include "winlayer/pm_types.h"

// Whether a handle kept from an earlier call is still the child id of
// hwndParent.
bool IsChildKept(HWND hwnd, HWND hwndParent, USHORT id);
// WinWindowFromID through handles kept between calls.
HWND KeptChild(HWND hwndParent, USHORT id);
