/*
 * Keeps the one LayerState that the window layer works on, and starts and stops it. A backend must
 * be set before WinInitialize, which opens it and creates the desktop window; the message queue
 * can be created only after that. WinTerminate undoes this and leaves the layer ready to be
 * initialized again.
 */
#include "layer.h"

#include "win.h"

namespace {

LayerState state;

}  // namespace

LayerState& Layer() { return state; }

Window* FindWindow(HWND hwnd) {
  const auto it = state.windows.find(hwnd);
  return it == state.windows.end() ? nullptr : it->second.get();
}

void NotifyChange(HWND hwnd, WindowChange what) {
  if (state.backend != nullptr && state.hab != NULLHANDLE) state.backend->WindowChanged(hwnd, what);
}

DeviceMetrics LayerMetrics() {
  return state.backend != nullptr ? state.backend->Metrics() : DeviceMetrics{};
}

bool IsClass(const Window& window, std::string_view szClass) { return window.szClass == szClass; }

HWND FrameOf(HWND hwnd) {
  // The walk ends at the desktop, whose parent is left null.
  for (Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->hwndParent)) {
    if (IsClass(*w, WC_FRAME)) return w->hwnd;
  }
  return NULLHANDLE;
}

void WinSetBackend(Backend* backend) { state.backend = backend; }
void WinSetResources(const ResourceModule* resources) { state.resources = resources; }

HAB WinInitialize(ULONG) {
  if (state.hab != NULLHANDLE || state.backend == nullptr) return NULLHANDLE;
  if (!state.backend->Open()) return NULLHANDLE;
  state.hab = 1;
  // The desktop is entered directly as the root of the window tree, sized from the backend's
  // metrics.
  auto desktop = std::make_unique<Window>();
  desktop->hwnd = HWND_DESKTOP;
  desktop->szClass = "desktop";
  desktop->flStyle = WS_VISIBLE;
  const DeviceMetrics metrics = state.backend->Metrics();
  desktop->rcl = {0, 0, metrics.cxDesktop, metrics.cyDesktop};
  state.windows.emplace(HWND_DESKTOP, std::move(desktop));
  RegisterPublicClasses();
  return state.hab;
}

bool WinTerminate(HAB hab) {
  if (hab == NULLHANDLE || hab != state.hab) return false;
  Window* desktop = FindWindow(HWND_DESKTOP);
  // The last child is looked up afresh on each pass, because destroying a window changes this
  // list.
  while (desktop != nullptr && !desktop->children.empty()) {
    WinDestroyWindow(desktop->children.back());
  }
  Backend* backend = state.backend;
  const ResourceModule* resources = state.resources;
  // Resets everything, including handles and focus; the backend and resources were set from
  // outside and are carried over.
  state = LayerState{};
  state.backend = backend;
  state.resources = resources;
  if (backend != nullptr) backend->Close();
  return true;
}

HMQ WinCreateMsgQueue(HAB hab, LONG) {
  if (hab == NULLHANDLE || hab != state.hab || state.hmq != NULLHANDLE) return NULLHANDLE;
  state.hmq = 1;
  return state.hmq;
}

bool WinDestroyMsgQueue(HMQ hmq) {
  if (hmq == NULLHANDLE || hmq != state.hmq) return false;
  state.hmq = NULLHANDLE;
  // Messages still waiting are dropped with the queue.
  state.queue.clear();
  return true;
}
