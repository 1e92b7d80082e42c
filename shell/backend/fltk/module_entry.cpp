// The module's one entry, looked up by name when the program loads it.
#include "backend/window_module.h"
#include "fltk_backend.h"

extern "C" Backend* KelvoraWindowModuleBackend() { return kelvora::fltk::TheFltkBackend(); }
