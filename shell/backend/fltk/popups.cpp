#include "popups.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>

#include "fltk_backend.h"
#include "winlayer/code_page.h"
#include "winlayer/input.h"
#include "winlayer/pm_messages.h"

namespace kelvora::fltk {

namespace {

// Labels give "@" and "&" a meaning of their own.
std::string LabelText(const std::string& sz) {
  std::string out;
  for (const char ch : sz) {
    if (ch == '@' || ch == '&') out += ch;
    out += ch;
  }
  return out;
}

std::string EscapeHtml(std::string_view sz) {
  std::string out;
  for (const char ch : sz) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// One character as the view shows it: an entity, or a UTF-8 sequence.
std::size_t CharLength(std::string_view sz) {
  if (sz[0] == '&') {
    const std::size_t semicolon = sz.find(';');
    if (semicolon != std::string_view::npos && semicolon <= 8) return semicolon + 1;
  }
  std::size_t n = 1;
  while (n < sz.size() && (static_cast<unsigned char>(sz[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// A preformatted line of at most cchLine characters per line: broken at
// its last blank that fits (or, without one, where it is full), and
// continued under the column that follows the line's first run of blanks,
// so a table of keys stays a table. Tags take no room.
std::string WrapPreLine(std::string_view szLine, std::size_t cchLine) {
  std::size_t indent = 0;
  if (const std::size_t gap = szLine.find("  "); gap != std::string_view::npos) {
    const std::size_t second = szLine.find_first_not_of(' ', gap);
    for (std::size_t i = 0; second != std::string_view::npos && i < second; ++indent) {
      if (szLine[i] == '<') {
        const std::size_t end = szLine.find('>', i);
        i = end == std::string_view::npos ? second : end + 1;
        --indent;
      } else {
        i += CharLength(szLine.substr(i));
      }
    }
    if (second == std::string_view::npos || indent > cchLine / 2) indent = 0;
  }
  std::string out;
  std::size_t col = 0;
  std::size_t breakAt = std::string::npos;  // the blank in out to break at
  std::size_t colBreak = 0;
  for (std::size_t i = 0; i < szLine.size();) {
    if (szLine[i] == '<') {
      const std::size_t end = szLine.find('>', i);
      const std::size_t n = end == std::string_view::npos ? szLine.size() - i : end + 1 - i;
      out += szLine.substr(i, n);
      i += n;
      continue;
    }
    const std::size_t n = CharLength(szLine.substr(i));
    const bool fBlank = szLine[i] == ' ';
    if (!fBlank && col >= cchLine) {
      std::string szTail;
      if (breakAt != std::string::npos && colBreak > indent) {
        szTail = out.substr(breakAt + 1);
        out.resize(breakAt);
        col = indent + (col - colBreak - 1);
      } else {
        col = indent;
      }
      out += '\n';
      out.append(indent, ' ');
      out += szTail;
      breakAt = std::string::npos;
    }
    if (fBlank) {
      breakAt = out.size();
      colBreak = col;
    }
    out += szLine.substr(i, n);
    ++col;
    i += n;
  }
  return out;
}

// Key names in the body's own sans-serif, bold: the view draws <kbd> in
// a fixed-width face and spaces them unevenly from the words around them.
// Lists nested deeper than kMaxHelpListDepth indent no further, or a
// hostile library pushes its items off the right of the page.
std::string BodyHtml(std::string_view szBody, int cchLine) {
  std::string out;
  int depth = 0;
  bool fPre = false;
  for (std::size_t i = 0; i < szBody.size();) {
    const std::string_view rest = szBody.substr(i);
    const auto starts = [&](std::string_view tag) { return rest.starts_with(tag); };
    if (starts("<kbd>") || starts("</kbd>")) {
      out += starts("<kbd>") ? "<b>" : "</b>";
      i += starts("<kbd>") ? 5 : 6;
    } else if (starts("<ul>") || starts("<ol>")) {
      if (++depth <= kMaxHelpListDepth) out += rest.substr(0, 4);
      i += 4;
    } else if (starts("</ul>") || starts("</ol>")) {
      if (depth > 0 && depth-- <= kMaxHelpListDepth) out += rest.substr(0, 5);
      i += 5;
    } else if (starts("<pre>") || starts("</pre>")) {
      fPre = starts("<pre>");
      const std::size_t n = fPre ? 5 : 6;
      out += rest.substr(0, n);
      i += n;
    } else if (fPre && cchLine > 0) {
      const std::size_t end = std::min(rest.find('\n'), rest.find("</pre>"));
      const std::string_view szLine = rest.substr(0, end);
      out += WrapPreLine(szLine, static_cast<std::size_t>(cchLine));
      i += szLine.size();
      if (i < szBody.size() && szBody[i] == '\n') out += szBody[i++];
    } else {
      out += szBody[i++];
    }
  }
  return out;
}

}  // namespace

std::string HelpPageHtml(std::string_view szTitle, std::string_view szBody, int cchLine) {
  return "<html><body><h3>" + EscapeHtml(szTitle) + "</h3>\n" + BodyHtml(szBody, cchLine) +
         "</body></html>";
}

namespace {

// The help window's own keys: Esc closes it, Tab and Shift+Tab move
// between its buttons, Enter presses the focused one, and the cursor keys
// scroll the page. They are taken here, before the toolkit would offer
// them as shortcuts to the window under the pointer, the calculator's.
class HelpFrame final : public Fl_Double_Window {
 public:
  HelpFrame(int w, int h) : Fl_Double_Window(w, h) {}
  int handle(int event) override {
    if (event == FL_KEYBOARD && Key()) return 1;
    return Fl_Double_Window::handle(event);
  }
  void resize(int x, int y, int w, int h) override {
    Fl_Double_Window::resize(x, y, w, h);
    if (resized) resized();
  }

  Fl_Help_View* view = nullptr;
  std::array<Fl_Button*, 3> buttons{};
  std::function<void()> resized;

 private:
  bool Key() {
    if (Fl::event_state(FL_CTRL | FL_META) != 0) return false;
    // A button's underlined letter presses it, with Alt or without.
    for (Fl_Button* button : buttons) {
      const char* szAmp = std::strchr(button->label(), '&');
      if (szAmp != nullptr &&
          Fl::event_key() == std::tolower(static_cast<unsigned char>(szAmp[1]))) {
        button->do_callback();
        return true;
      }
    }
    if (Fl::event_state(FL_ALT) != 0) return false;
    const int line = fl_height(view->textfont(), view->textsize());
    const int page = std::max(line, view->h() - view->scrollbar_size() - line);
    switch (Fl::event_key()) {
      case FL_Escape:
        hide();
        return true;
      case FL_Enter:
      case FL_KP_Enter:
        for (Fl_Button* button : buttons) {
          if (Fl::focus() == button) button->do_callback();
        }
        return true;
      case FL_Tab:
        MoveFocus(Fl::event_state(FL_SHIFT) != 0 ? -1 : 1);
        return true;
      case FL_Up:
        return ScrollTo(view->topline() - line);
      case FL_Down:
        return ScrollTo(view->topline() + line);
      case FL_Page_Up:
        return ScrollTo(view->topline() - page);
      case FL_Page_Down:
        return ScrollTo(view->topline() + page);
      case FL_Home:
        return ScrollTo(0);
      case FL_End:
        return ScrollTo(view->size());
      default:
        return false;
    }
  }

  void MoveFocus(int step) {
    const int n = static_cast<int>(buttons.size());
    int i = 0;
    while (i < n && Fl::focus() != buttons[static_cast<std::size_t>(i)]) ++i;
    if (i == n) i = step > 0 ? -1 : 0;
    buttons[static_cast<std::size_t>(((i + step) % n + n) % n)]->take_focus();
  }

  // The view lets its top line run past the end; its scrollbar stops at
  // the last page.
  bool ScrollTo(int top) {
    const int last = std::max(0, view->size() - (view->h() - view->scrollbar_size()));
    view->topline(std::clamp(top, 0, last));
    return true;
  }
};

}  // namespace

void RunMessageBox(FltkBackend& backend, const std::string& szCaption, const std::string& szText) {
  const Look& look = backend.look();
  const int pad = look.Px(12);
  fl_font(FL_HELVETICA, look.sysFontPx);
  const std::string szLabel = LabelText(szText);
  int wText = 0;
  int hText = 0;
  fl_measure(szLabel.c_str(), wText, hText, 0);
  const int wButton = look.Px(80);
  const int hButton = look.Px(28);
  const int w = std::max(wText + 2 * pad, look.Px(240));
  const int h = hText + hButton + 3 * pad;
  Fl_Group::current(nullptr);
  Fl_Double_Window window((DisplayWidth(fl_display, fl_screen) - w) / 2,
                          (DisplayHeight(fl_display, fl_screen) - h) / 2, w, h);
  window.copy_label(szCaption.c_str());
  window.xclass("kelvora");
  Fl_Box text(pad, pad, w - 2 * pad, hText);
  text.copy_label(szLabel.c_str());
  text.labelsize(look.sysFontPx);
  text.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  Fl_Return_Button ok((w - wButton) / 2, h - pad - hButton, wButton, hButton, "OK");
  ok.labelsize(look.sysFontPx);
  ok.callback([](Fl_Widget* widget, void*) { widget->window()->hide(); });
  window.end();
  window.callback([](Fl_Widget* widget, void*) { widget->hide(); });
  window.set_modal();
  window.show();
  while (window.shown()) backend.Pump();
}

HelpWindow::HelpWindow(HWND hwndHelp, const Look& look) : hwndHelp_(hwndHelp) {
  const int w = look.Px(480);
  const int h = look.Px(360);
  const int pad = look.Px(8);
  const int hButton = look.Px(28);
  Fl_Group::current(nullptr);
  auto* frame = new HelpFrame(w, h);
  window_.reset(frame);
  window_->xclass("kelvora");
  view_ = new Fl_Help_View(pad, pad, w - 2 * pad, h - 3 * pad - hButton);
  // The window's own sans-serif family, not the view's default serif one.
  view_->textfont(FL_HELVETICA);
  view_->textsize(look.sysFontPx);
  view_->scrollbar_size(look.Px(Fl::scrollbar_size()));
  // The keyboard stays with the buttons; the keys scroll the view.
  view_->clear_visible_focus();
  for (int i = 0; i < view_->children(); ++i) view_->child(i)->clear_visible_focus();
  auto* keys = new Fl_Button(pad, h - pad - hButton, look.Px(110), hButton, "&Keys help");
  keys->labelsize(look.sysFontPx);
  keys->callback(
      [](Fl_Widget*, void* data) { WinInputKeysHelp(static_cast<HelpWindow*>(data)->hwndHelp_); },
      this);
  auto* contents =
      new Fl_Button(pad * 2 + look.Px(110), h - pad - hButton, look.Px(100), hButton, "C&ontents");
  contents->labelsize(look.sysFontPx);
  contents->callback(
      [](Fl_Widget*, void* data) { WinInputContents(static_cast<HelpWindow*>(data)->hwndHelp_); },
      this);
  auto* close =
      new Fl_Button(w - pad - look.Px(90), h - pad - hButton, look.Px(90), hButton, "&Close");
  close->labelsize(look.sysFontPx);
  close->callback([](Fl_Widget* widget, void*) { widget->window()->hide(); });
  window_->end();
  frame->view = view_;
  frame->buttons = {keys, contents, close};
  frame->resized = [this] { Reflow(); };
  first_ = keys;
  window_->resizable(view_);
  Fl_Group::current(nullptr);
}

HelpWindow::~HelpWindow() = default;

// Characters of the fixed-width face a preformatted line may hold: the
// view's width less its scrollbar and margins.
int HelpWindow::LineWidth() const {
  fl_font(FL_COURIER, view_->textsize());
  const double cx = fl_width("0", 1);
  const int cxPage =
      view_->w() - view_->scrollbar_size() - 2 * Fl::box_dw(view_->box()) - 2 * view_->textsize();
  return cx > 0 ? std::max(8, static_cast<int>(cxPage / cx)) : 0;
}

void HelpWindow::Reflow() {
  if (szHtml_.empty() || LineWidth() == cchLine_) return;
  const int top = view_->topline();
  cchLine_ = LineWidth();
  szHtml_ = HelpPageHtml(szPanelTitle_, szBody_, cchLine_);
  view_->value(szHtml_.c_str());
  view_->topline(top);
}

bool HelpWindow::Cut() const {
  for (int i = 0; i < view_->children(); ++i) {
    const Fl_Widget& child = *view_->child(i);
    if (child.type() == FL_HORIZONTAL && child.visible()) return true;
  }
  return false;
}

void HelpWindow::ShowPanel(const HelpPanelView& panel) {
  szTitle_ = std::string(panel.szWindowTitle);
  window_->label(szTitle_.c_str());
  szPanelTitle_ = std::string(panel.szTitle);
  szBody_ = std::string(panel.szBody);
  cchLine_ = LineWidth();
  szHtml_ = HelpPageHtml(szPanelTitle_, szBody_, cchLine_);
  view_->value(szHtml_.c_str());
  view_->topline(0);
  const bool fOpening = !window_->shown();
  window_->show();
  // The toolkit would give the focus back to the button it had last time.
  if (fOpening) first_->take_focus();
}

USHORT FltkBackend::MessageBox(HWND, std::string_view szCaption, std::string_view szText, ULONG) {
  shown.szMessageCaption = Utf8FromCp866(szCaption);
  shown.szMessageText = Utf8FromCp866(szText);
  fDirty_ = true;
  RunMessageBox(*this, shown.szMessageCaption, shown.szMessageText);
  shown.szMessageCaption.clear();
  shown.szMessageText.clear();
  fDirty_ = true;
  return MBID_OK;
}

void FltkBackend::ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) {
  // A panel the library lacks is reported to the application instead.
  if (panel == nullptr) return;
  auto& window = helpWindows_[hwndHelp];
  if (!window) window = std::make_unique<HelpWindow>(hwndHelp, look_);
  window->ShowPanel(*panel);
  shown.szHelpTitle = std::string(panel->szWindowTitle);
  shown.idHelpPanel = request.idPanel;
  fDirty_ = true;
}

}  // namespace kelvora::fltk
