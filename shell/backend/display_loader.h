// Finds, checks and loads the display module.
#pragma once

#include <string>

#include "winlayer/backend.h"

struct LoadedDisplay {
  Backend* backend = nullptr;
  std::string szPath;     // empty when no module was found
  std::string szProblem;  // why there is no backend, when there is none
};

// Loads once; later calls return the first answer.
const LoadedDisplay& LoadDisplayModule();
