// The one symbol the window module exports for the program: looked up by
// name after loading, so no definition in the program can stand in for it.
#pragma once

#include "winlayer/backend.h"

inline constexpr char kWindowModuleFile[] = "kelvora-fltk.so";
inline constexpr char kWindowModuleEntry[] = "KelvoraWindowModuleBackend";

extern "C" Backend* KelvoraWindowModuleBackend();
