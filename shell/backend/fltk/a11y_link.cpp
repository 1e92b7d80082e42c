/*
 * Loads a screen-reader module into a running FLTK program on demand and feeds it window and popup
 * events. The first paint starts a status watch; once that reports enabled, the module is loaded
 * and given a callback for pressing popup buttons. From then on a check before the toolkit's waits
 * lets the module name the descriptors and timeout it needs, and those are registered with FLTK.
 * The state sits in one shared Link, and event calls made before the module is loaded do nothing.
 */
#include "a11y_link.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <dlfcn.h>
#include <poll.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "backend/a11y/a11y_module.h"
#include "backend/a11y/at_status.h"

namespace kelvora::fltk {

namespace {

struct Link {
  bool fStarted = false;
  std::unique_ptr<a11y::AtStatus> status;
  bool fLoadTried = false;
  const KelvoraA11yModule* module = nullptr;
  std::vector<int> fds;        // the main context's, as the toolkit watches them
  Fl_Widget* popup = nullptr;  // cleared by the toolkit when it is deleted
  // -1 while no popup is being reported.
  int popupKind = -1;
  // Same order as buttonNames, so one index serves both.
  std::vector<Fl_Button*> popupButtons;
  std::vector<std::string> buttonNames;
};

Link& TheLink() {
  static Link link;
  return link;
}

// Depth-first in child order; that order gives each button the index the module later presses. The
// group must not be null.
void CollectButtons(Fl_Group* group, std::vector<Fl_Button*>& buttons) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (auto* button = dynamic_cast<Fl_Button*>(child)) {
      buttons.push_back(button);
    } else if (auto* inner = child->as_group()) {
      CollectButtons(inner, buttons);
    }
  }
}

// The index comes from the module, so it is range-checked, and a popup deleted in the meantime
// leaves nothing to press.
void PressPopupButton(int i) {
  Link& link = TheLink();
  if (link.popup == nullptr || i < 0 || i >= static_cast<int>(link.popupButtons.size())) return;
  link.popupButtons[static_cast<std::size_t>(i)]->do_callback();
}

const KelvoraA11yHost kHost{PressPopupButton};

void Dispatch(int, void*);
void TimedOut(void*);

// One round of the module's main context, and the toolkit told what to
// wait for next.
void Drive(void* = nullptr) {
  Link& link = TheLink();
  if (link.module == nullptr) return;
  // The help window is closed by its own buttons and keys.
  if (link.popupKind >= 0 && (link.popup == nullptr || !link.popup->visible())) {
    AccessibilityPopupClosed(link.popupKind);
  }
  pollfd polls[32];
  int msTimeout = -1;
  const int n = link.module->prepare(polls, 32, &msTimeout);
  std::vector<int> fds;
  for (int i = 0; i < n; ++i) fds.push_back(polls[i].fd);
  // Registrations are rebuilt only when the descriptor list differs from the last round, in
  // content or order.
  if (fds != link.fds) {
    for (int fd : link.fds) Fl::remove_fd(fd);
    link.fds = fds;
    for (int i = 0; i < n; ++i) {
      int when = 0;
      if ((polls[i].events & POLLIN) != 0) when |= FL_READ;
      if ((polls[i].events & POLLOUT) != 0) when |= FL_WRITE;
      if ((polls[i].events & (POLLERR | POLLHUP)) != 0) when |= FL_EXCEPT;
      Fl::add_fd(polls[i].fd, when != 0 ? when : FL_READ, Dispatch);
    }
  }
  // The old timer goes first so that at most one is pending; a negative timeout leaves none, and
  // 250 ms becomes 0.25 s.
  Fl::remove_timeout(TimedOut);
  if (msTimeout >= 0) Fl::add_timeout(msTimeout / 1000.0, TimedOut);
}

// The toolkit's wait ends on these; the check before its next wait runs the
// round (the descriptors may not change while the toolkit walks them).
void Dispatch(int, void*) {}
void TimedOut(void*) {}

void Load() {
  Link& link = TheLink();
  if (link.fLoadTried) return;
  // Set before the attempt, so a failed load is not retried.
  link.fLoadTried = true;
  // Beside this module, wherever it was loaded from.
  Dl_info info{};
  // The address of this very function tells the loader which shared object to report.
  if (dladdr(reinterpret_cast<void*>(&Load), &info) == 0 || info.dli_fname == nullptr) return;
  const std::filesystem::path path =
      std::filesystem::path(info.dli_fname).parent_path() / kA11yModuleFile;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return;  // not installed: the window works as without a reader
  using Start = const KelvoraA11yModule* (*)(const KelvoraA11yHost*);
  auto start = reinterpret_cast<Start>(dlsym(handle, kA11yModuleEntry));
  link.module = start != nullptr ? start(&kHost) : nullptr;
  if (link.module == nullptr) return;
  Fl::add_check(Drive);
  Drive();
}

void StatusReadable(int fd, void*) {
  Link& link = TheLink();
  // A false return ends the watch; while the status is merely not enabled, the descriptor stays
  // watched.
  if (!link.status->OnReadable()) {
    Fl::remove_fd(fd);
    return;
  }
  if (link.status->Enabled()) {
    // Loaded once; the bridge itself follows the reader from then on.
    Fl::remove_fd(fd);
    Load();
  }
}

}  // namespace

void AccessibilityAfterPaint() {
  Link& link = TheLink();
  if (link.fStarted) return;
  link.fStarted = true;
  link.status = std::make_unique<a11y::AtStatus>();
  if (link.status->Start()) Fl::add_fd(link.status->fd(), FL_READ, StatusReadable);
}

// A window created before the module is loaded is not announced by this call.
void AccessibilityWindowCreated(HWND hwnd) {
  if (const KelvoraA11yModule* module = TheLink().module) module->windowCreated(hwnd);
}

void AccessibilityWindowDestroyed(HWND hwnd) {
  if (const KelvoraA11yModule* module = TheLink().module) module->windowDestroyed(hwnd);
}

void AccessibilityWindowChanged(HWND hwnd, WindowChange what) {
  if (const KelvoraA11yModule* module = TheLink().module) {
    module->windowChanged(hwnd, static_cast<unsigned>(what));
  }
}

// Shows or refreshes a popup: buttons and names are collected anew each time, while the deletion
// watch moves only if the window differs.
void AccessibilityPopupShown(int kind, Fl_Window* window, const std::string& szTitle,
                             const std::string& szText) {
  Link& link = TheLink();
  if (link.module == nullptr) return;
  if (link.popup != window) {
    if (link.popup != nullptr) Fl::release_widget_pointer(link.popup);
    link.popup = window;
    Fl::watch_widget_pointer(link.popup);
  }
  link.popupKind = kind;
  link.popupButtons.clear();
  CollectButtons(window, link.popupButtons);
  link.buttonNames.clear();
  std::vector<const char*> names;
  int iFocus = -1;
  for (Fl_Button* button : link.popupButtons) {
    std::string szName;
    // "&" marks the shortcut letter; "&&" is an ampersand.
    for (const char* p = button->label() != nullptr ? button->label() : ""; *p != '\0'; ++p) {
      // "&Save" gives "Save" and "A && B" gives "A & B"; a lone "&" at the end is dropped.
      if (*p == '&' && p[1] != '&') continue;
      if (*p == '&') ++p;
      szName += *p;
    }
    link.buttonNames.push_back(szName);
    if (Fl::focus() == button) iFocus = static_cast<int>(link.buttonNames.size()) - 1;
  }
  // Pointers are taken only after the list is complete, since growing it could move the strings.
  for (const std::string& sz : link.buttonNames) names.push_back(sz.c_str());
  // With no focused button the first one is named; with no buttons at all it stays -1.
  if (iFocus < 0 && !names.empty()) iFocus = 0;
  const KelvoraA11yPopup popup{
      kind, szTitle.c_str(), szText.c_str(), names.data(), static_cast<int>(names.size()), iFocus};
  link.module->popupShown(&popup);
}

// Ignores a kind that is not the current one, so a second close, after Drive has noticed the
// hidden window, does nothing. State is cleared before the module is told.
void AccessibilityPopupClosed(int kind) {
  Link& link = TheLink();
  if (link.module == nullptr || link.popupKind != kind) return;
  if (link.popup != nullptr) Fl::release_widget_pointer(link.popup);
  link.popup = nullptr;
  link.popupKind = -1;
  link.popupButtons.clear();
  link.module->popupClosed(kind);
}

}  // namespace kelvora::fltk
