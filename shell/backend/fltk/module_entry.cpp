// The module's one entry, looked up by name when the program loads it.
#include "backend/display_backend.h"

extern "C" Backend* KelvoraDisplayModuleBackend() { return DisplayBackend(); }
