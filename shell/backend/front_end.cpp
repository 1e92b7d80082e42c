// The rules, in order:
// - `--terminal`: the terminal, which must be there;
// - no DISPLAY and a terminal: the terminal (over SSH, on a console);
// - otherwise the window, if its module loads: when a terminal is there too,
//   it takes over if no display opens;
// - a module that is missing or broken: the terminal where there is one,
//   else nothing.
#include "front_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display_loader.h"
#include "display_module.h"
#include "terminal/terminal_backend.h"

namespace {

// Enough for any path a user would read.
constexpr std::size_t kPathShown = 1024;

// Why standard input and output are not a terminal that can be drawn on,
// or empty when they are.
std::string TerminalUnusableReason() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return "standard input and output are not both a terminal";
  }
  const char* szTerm = std::getenv("TERM");
  if (szTerm == nullptr || *szTerm == '\0') return "TERM does not name the terminal type";
  if (std::string_view(szTerm) == "dumb") return "the terminal type dumb cannot move the cursor";
  return {};
}

bool DisplaySet() {
  const char* szDisplay = std::getenv("DISPLAY");
  return szDisplay != nullptr && *szDisplay != '\0';
}

// Tries the display first and falls back to the terminal.
class DisplayOrTerminal final : public Backend {
 public:
  explicit DisplayOrTerminal(Backend* display) : display_(display) {}
  bool Open() override {
    active_ = display_->Open() ? display_ : term::TerminalBackend();
    return active_ == display_ || active_->Open();
  }
  void Close() override { active_->Close(); }
  DeviceMetrics Metrics() const override { return active_->Metrics(); }
  void WindowCreated(HWND hwnd) override { active_->WindowCreated(hwnd); }
  void WindowDestroyed(HWND hwnd) override { active_->WindowDestroyed(hwnd); }
  void WindowChanged(HWND hwnd, WindowChange what) override { active_->WindowChanged(hwnd, what); }
  bool WaitInput(HWND hwndModal) override { return active_->WaitInput(hwndModal); }
  void TrackFrame(HWND hwndFrame, USHORT fsTrack) override {
    active_->TrackFrame(hwndFrame, fsTrack);
  }
  USHORT MessageBox(HWND hwndOwner, std::string_view szCaption, std::string_view szText,
                    ULONG flStyle) override {
    return active_->MessageBox(hwndOwner, szCaption, szText, flStyle);
  }
  void ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) override {
    active_->ShowHelp(hwndHelp, request, panel);
  }
  void SetClipboardText(std::string_view szText) override { active_->SetClipboardText(szText); }
  std::string ClipboardText() override { return active_->ClipboardText(); }
  void SetFrameAbove(HWND hwndFrame, bool fAbove) override {
    active_->SetFrameAbove(hwndFrame, fAbove);
  }
  bool CanSetFrameAbove() const override { return active_->CanSetFrameAbove(); }
  void ReportLine(std::string_view szLine) override {
    if (active_ != nullptr) {
      active_->ReportLine(szLine);
    } else {
      Backend::ReportLine(szLine);
    }
  }
  void SetToolTip(HWND hwnd, std::string_view szText) override {
    active_->SetToolTip(hwnd, szText);
  }
  void Alarm() override { active_->Alarm(); }

 private:
  Backend* display_;
  Backend* active_ = nullptr;
};

std::string ModuleProblem(const LoadedDisplay& display) {
  if (display.szPath.empty()) {
    return std::string("the window's module ") + kDisplayModuleFile + " was not found";
  }
  return "the window's module " + PrintableArgument(display.szPath, kPathShown) + " is " +
         display.szProblem;
}

}  // namespace

FrontEnd ChooseFrontEnd(const CommandLine& line) {
  const std::string szNoTerminal = TerminalUnusableReason();
  const bool fTerminal = szNoTerminal.empty();
  if (line.fTerminal) {
    if (!fTerminal) return {nullptr, "cannot draw in this terminal: " + szNoTerminal};
    return {term::TerminalBackend(), {}};
  }
  if (!DisplaySet() && fTerminal) return {term::TerminalBackend(), {}};
  const LoadedDisplay& display = LoadDisplayModule();
  if (display.backend == nullptr) {
    const std::string szProblem = ModuleProblem(display);
    if (!fTerminal) return {nullptr, szProblem + "; kelvora --keys SEQUENCE runs without a window"};
    std::fprintf(stderr, "kelvora: %s; the calculator opens in the terminal\n", szProblem.c_str());
    return {term::TerminalBackend(), {}};
  }
  if (!fTerminal) return {display.backend, {}};
  static DisplayOrTerminal backend(display.backend);
  return {&backend, {}};
}
