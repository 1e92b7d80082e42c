#include "desktop.h"

#include "layer.h"
#include "win.h"

namespace {

// Nothing reaches the desktop before WinInitialize.
Backend* OpenBackend() {
  LayerState& layer = Layer();
  return layer.hab != NULLHANDLE ? layer.backend : nullptr;
}

}  // namespace

bool WinSetClipbrdText(HAB hab, std::string_view szText) {
  Backend* backend = OpenBackend();
  if (backend == nullptr || hab != Layer().hab) return false;
  backend->SetClipboardText(szText);
  return true;
}

std::string WinQueryClipbrdText(HAB hab) {
  Backend* backend = OpenBackend();
  if (backend == nullptr || hab != Layer().hab) return {};
  std::string szText = backend->ClipboardText();
  if (szText.size() > kMaxClipboardTextBytes) szText.clear();
  return szText;
}

bool WinSetFrameAbove(HWND hwndFrame, bool fAbove) {
  Backend* backend = OpenBackend();
  const Window* frame = FindWindow(hwndFrame);
  if (backend == nullptr || frame == nullptr || !IsClass(*frame, WC_FRAME)) return false;
  backend->SetFrameAbove(hwndFrame, fAbove);
  return true;
}

bool WinSetToolTip(HWND hwnd, std::string_view szText) {
  Backend* backend = OpenBackend();
  if (backend == nullptr || FindWindow(hwnd) == nullptr) return false;
  backend->SetToolTip(hwnd, szText);
  return true;
}

bool WinAlarm(HWND, ULONG) {
  Backend* backend = OpenBackend();
  if (backend == nullptr) return false;
  backend->Alarm();
  return true;
}
