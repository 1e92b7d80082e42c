// The process-wide handles of the running calculator, set once at start-up
// and released at shutdown.
#pragma once

#include "winlayer/pm_types.h"

inline HAB hab = NULLHANDLE;
inline HMQ hmq = NULLHANDLE;
inline HWND hwndFrame = NULLHANDLE;
inline HPOINTER hptrIcon = NULLHANDLE;
