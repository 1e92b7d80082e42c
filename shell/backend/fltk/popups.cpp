#include "popups.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "code_page.h"
#include "fltk_backend.h"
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
  window_ = std::make_unique<Fl_Double_Window>(w, h);
  window_->xclass("kelvora");
  view_ = new Fl_Help_View(pad, pad, w - 2 * pad, h - 3 * pad - hButton);
  view_->textsize(look.sysFontPx);
  auto* keys = new Fl_Button(pad, h - pad - hButton, look.Px(110), hButton, "&Keys help");
  keys->labelsize(look.sysFontPx);
  keys->callback(
      [](Fl_Widget*, void* data) { WinInputKeysHelp(static_cast<HelpWindow*>(data)->hwndHelp_); },
      this);
  auto* close =
      new Fl_Button(w - pad - look.Px(90), h - pad - hButton, look.Px(90), hButton, "&Close");
  close->labelsize(look.sysFontPx);
  close->callback([](Fl_Widget* widget, void*) { widget->window()->hide(); });
  window_->end();
  window_->resizable(view_);
  Fl_Group::current(nullptr);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::ShowPanel(const HelpPanelView& panel) {
  szTitle_ = std::string(panel.szWindowTitle);
  window_->label(szTitle_.c_str());
  szHtml_ = "<html><body><h3>" + EscapeHtml(panel.szTitle) + "</h3>\n" + std::string(panel.szBody) +
            "</body></html>";
  view_->value(szHtml_.c_str());
  view_->topline(0);
  window_->show();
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
