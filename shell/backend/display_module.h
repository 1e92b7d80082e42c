// The one symbol the display module exports for the program: looked up by
// name after loading, so no definition in the program can stand in for it.
#pragma once

#include "winlayer/backend.h"

inline constexpr char kDisplayModuleFile[] = "kelvora-fltk.so";
inline constexpr char kDisplayModuleEntry[] = "KelvoraDisplayModuleBackend";

extern "C" Backend* KelvoraDisplayModuleBackend();
