// The message box and the help window.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>
#include <string_view>

#include "controls.h"
#include "winlayer/backend.h"

class Fl_Help_View;
class Fl_Button;

namespace kelvora::fltk {

class FltkBackend;

// A modal box with the caption, the text and one OK button; returns when
// it is answered.
void RunMessageBox(FltkBackend& backend, const std::string& szCaption, const std::string& szText);

inline constexpr int kMaxHelpListDepth = 4;

// A help panel as the toolkit's HTML view takes it. Preformatted lines
// longer than cchLine characters wrap at a blank, their continuation
// indented under the line's second column; 0 leaves them whole.
std::string HelpPageHtml(std::string_view szTitle, std::string_view szBody, int cchLine = 0);

// The help instance's window: the panel and ways to keys help and back to
// the contents.
class HelpWindow {
 public:
  HelpWindow(HWND hwndHelp, const Look& look);
  ~HelpWindow();
  void ShowPanel(const HelpPanelView& panel);
  // The page is wider than the view: part of it is only seen by scrolling sideways.
  bool Cut() const;

 private:
  HWND hwndHelp_;
  std::unique_ptr<Fl_Double_Window> window_;
  Fl_Help_View* view_ = nullptr;
  Fl_Widget* first_ = nullptr;  // the button with the focus when the window opens
  std::string szTitle_;
  std::string szPanelTitle_, szBody_;
  std::string szHtml_;
  int cchLine_ = 0;  // the preformatted lines' width the page was made for

  int LineWidth() const;
  void Reflow();
};

}  // namespace kelvora::fltk
