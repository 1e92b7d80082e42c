// This build has no toolkit: there is no display to open.
#include "display_backend.h"

Backend* DisplayBackend() { return nullptr; }
