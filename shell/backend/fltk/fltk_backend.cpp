// The factory: the program has one FLTK backend.
#include "fltk_backend.h"

#include "backend/display_backend.h"
#include "popups.h"

FltkBackend::FltkBackend() = default;
FltkBackend::~FltkBackend() = default;

Backend* DisplayBackend() {
  static FltkBackend backend;
  return &backend;
}
