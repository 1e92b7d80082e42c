// The module's one entry, looked up by name when the program loads it.
#include "backend/display_module.h"
#include "fltk_backend.h"

extern "C" Backend* KelvoraDisplayModuleBackend() { return kelvora::fltk::TheFltkBackend(); }
