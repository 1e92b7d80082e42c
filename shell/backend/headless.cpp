/*
 * Records what the layer tells a backend, or passes it to the session if there is one, in place of
 * drawing it. Input enters through WaitInput, which asks the session for the next step or answers
 * a modal dialog itself. Open clears the histories, and the query methods read back what was kept.
 */
#include "headless.h"

#include <algorithm>

#include "winlayer/input.h"
#include "winlayer/win.h"

// The clipboard text and a work area set earlier are not reset, and carry over from one Open to
// the next.
bool HeadlessBackend::Open() {
  fOpen_ = true;
  hwndAnswered_ = 0;
  focus_.clear();
  tracked_.clear();
  above_.clear();
  toolTips_.clear();
  return true;
}

void HeadlessBackend::Close() { fOpen_ = false; }

void HeadlessBackend::WindowDestroyed(HWND hwnd) { toolTips_.erase(hwnd); }

void HeadlessBackend::WindowChanged(HWND hwnd, WindowChange what) {
  if (what == WindowChange::Focus) focus_.push_back(hwnd);
}

bool HeadlessBackend::WaitInput(HWND hwndModal) {
  if (hwndModal == 0) return session_ != nullptr && session_->FeedInput();
  // Only the last dialog answered is remembered. The first wait for window 7 reports it and clicks
  // OK; another wait for 7 straight after means it is still up, and cancels it.
  if (hwndModal != hwndAnswered_) {
    hwndAnswered_ = hwndModal;
    if (session_ != nullptr) session_->DialogShown(WinQueryWindowID(hwndModal));
    WinInputClick(WinWindowFromID(hwndModal, DID_OK));
  } else {
    // The OK button did not end it: close the dialog instead.
    WinDismissDlg(hwndModal, DID_CANCEL);
  }
  return true;
}

void HeadlessBackend::TrackFrame(HWND hwndFrame, USHORT fsTrack) {
  tracked_.push_back({hwndFrame, fsTrack});
}

USHORT HeadlessBackend::MessageBox(HWND, std::string_view szCaption, std::string_view szText,
                                   ULONG) {
  if (session_ != nullptr) session_->MessageBoxShown(szCaption, szText);
  return MBID_OK;
}

void HeadlessBackend::ShowHelp(HWND, const HelpRequest& request, const HelpPanelView* panel) {
  if (session_ != nullptr) session_->HelpShown(request, panel);
}

void HeadlessBackend::SetClipboardText(std::string_view szText) {
  szClipboard_ = szText;
  if (session_ != nullptr) session_->ClipboardSet(szText);
}

void HeadlessBackend::SetFrameAbove(HWND hwndFrame, bool fAbove) {
  std::erase(above_, hwndFrame);
  if (fAbove) above_.push_back(hwndFrame);
  if (session_ != nullptr) session_->FrameAboveSet(fAbove);
}

bool HeadlessBackend::IsAbove(HWND hwndFrame) const {
  return std::ranges::find(above_, hwndFrame) != above_.end();
}

void HeadlessBackend::SetToolTip(HWND hwnd, std::string_view szText) {
  toolTips_[hwnd] = std::string(szText);
}

// The view points into the stored text: it holds until that tooltip is set again, its window is
// destroyed or Open clears the map.
std::string_view HeadlessBackend::ToolTipOf(HWND hwnd) const {
  const auto it = toolTips_.find(hwnd);
  return it == toolTips_.end() ? std::string_view() : std::string_view(it->second);
}

void HeadlessBackend::Alarm() {
  if (session_ != nullptr) session_->Alarmed();
}
