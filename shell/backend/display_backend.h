// The backend that shows real windows, when this build has one; null when
// it was built without a toolkit.
#pragma once

#include "winlayer/backend.h"

Backend* DisplayBackend();
