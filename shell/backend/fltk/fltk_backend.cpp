// The one FLTK backend of the process.
#include "fltk_backend.h"

#include "popups.h"

namespace kelvora::fltk {

FltkBackend::FltkBackend() = default;
FltkBackend::~FltkBackend() = default;

Backend* TheFltkBackend() {
  static FltkBackend backend;
  return &backend;
}

}  // namespace kelvora::fltk
