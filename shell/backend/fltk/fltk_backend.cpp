// The factory: the program has one FLTK backend.
#include "fltk_backend.h"

#include "backend/display_backend.h"
#include "popups.h"

namespace kelvora::fltk {

FltkBackend::FltkBackend() = default;
FltkBackend::~FltkBackend() = default;

}  // namespace kelvora::fltk

Backend* DisplayBackend() {
  static kelvora::fltk::FltkBackend backend;
  return &backend;
}
