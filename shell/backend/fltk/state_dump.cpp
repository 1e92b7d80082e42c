// The test hook: with KELVORA_STATE_FILE set, the backend writes what its
// windows show (after painting it) to that file, one line a window or
// control, so a test driving the real window with X input can read it.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "fltk_backend.h"
#include "popups.h"
#include "winlayer/win.h"

namespace kelvora::fltk {

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return "button";
    case ControlKind::Selector:
      return "selector";
    case ControlKind::Text:
      return "text";
    case ControlKind::GroupBox:
      return "groupbox";
    case ControlKind::Icon:
      return "icon";
  }
  return "?";
}

}  // namespace

// The text goes to a neighbouring file first and is then renamed over the old one, so a reader
// polling the path finds either the former state or a whole new one. If the neighbour cannot be
// opened, the former state stays.
void FltkBackend::WriteState() {
  const std::string szTemp = szStateFile_ + ".new";
  {
    std::ofstream out(szTemp, std::ios::trunc);
    if (!out) return;
    for (TopWindow* top : tops_) {
      out << "window\t" << WinQueryWindowID(top->hwndFrame()) << '\t'
          << (top->fMain ? "main" : "dialog") << '\t' << (top->shown() && top->visible() ? 1 : 0)
          << '\t' << top->x() << ' ' << top->y() << ' ' << top->w() << ' ' << top->h() << '\t'
          << top->szTitle << '\t' << top->szIconName << '\n';
      for (const auto& [hwnd, node] : nodes_) {
        // The controls of a window follow its own line. Title bars, menus and the client have a
        // node but no widget, and are left out.
        if (node.top != top || node.control == nullptr) continue;
        const Control& c = *node.control;
        out << "control\t" << WinQueryWindowID(hwnd) << '\t' << KindName(c.kind()) << '\t'
            << (c.enabled() ? 1 : 0) << '\t' << (c.checked() ? 1 : 0) << '\t' << c.x() << ' '
            << c.y() << ' ' << c.w() << ' ' << c.h() << '\t' << c.text() << '\t' << c.mnemonic()
            << '\t' << (c.cut() ? 1 : 0) << '\n';
      }
    }
    if (!shown.szMessageCaption.empty()) {
      out << "message\t" << shown.szMessageCaption << '\t' << shown.szMessageText << '\n';
    }
    // ShowSystemMenu sets this text and writes the state before its popup takes over, then clears
    // it once the popup returns.
    if (!shown.szMenu.empty()) out << "menu\t" << shown.szMenu << '\n';
    if (shown.idHelpPanel >= 0) {
      const bool fCut = std::any_of(helpWindows_.begin(), helpWindows_.end(),
                                    [](const auto& help) { return help.second->Cut(); });
      out << "help\t" << shown.szHelpTitle << '\t' << shown.idHelpPanel << '\t' << (fCut ? 1 : 0)
          << '\n';
    }
    out << "end\n";
  }
  // The stream's block has ended by now, so its buffer is flushed and the file closed before it
  // takes the final name.
  std::rename(szTemp.c_str(), szStateFile_.c_str());
}

}  // namespace kelvora::fltk
