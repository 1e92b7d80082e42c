// Finds, checks and loads the window module.
#pragma once

#include <string>

#include "winlayer/backend.h"

struct LoadedWindowModule {
  Backend* backend = nullptr;
  std::string szPath;     // empty when no module was found
  std::string szProblem;  // why there is no backend, when there is none
};

// Loads once; later calls return the first answer.
const LoadedWindowModule& LoadWindowModule();
