/*
 * Passes requests for desktop services from window code to the backend, after checking that the
 * layer is initialized and the window or handle fits. A failed check gives false or an empty
 * string, and the backend is not called. Reported lines take a looser path that falls back to
 * standard error when there is no backend. Work area placement combines a backend query with plain
 * rectangle arithmetic, then moves the frame through the ordinary window call.
 */
#include "desktop.h"

#include <cstdio>
#include <ostream>
#include <streambuf>

#include "layer.h"
#include "win.h"

namespace {

// Nothing reaches the desktop before WinInitialize.
Backend* OpenBackend() {
  LayerState& layer = Layer();
  return layer.hab != NULLHANDLE ? layer.backend : nullptr;
}

// Collects characters up to each newline and reports the line.
class ReportBuf final : public std::streambuf {
 protected:
  // The buffer sets up no put area, so each character written to the stream arrives here. Text
  // without a closing newline waits in szLine_, and flushing the stream does not report it.
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    if (traits_type::to_char_type(ch) == '\n') {
      WinReportLine(szLine_);
      szLine_.clear();
    } else {
      szLine_ += traits_type::to_char_type(ch);
    }
    return ch;
  }

 private:
  std::string szLine_;
};

}  // namespace

void Backend::ReportLine(std::string_view szLine) {
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(szLine.size()), szLine.data());
  std::fflush(stderr);
}

void WinReportLine(std::string_view szLine) {
  // Reads the backend directly and not through OpenBackend, so that lines from before
  // WinInitialize are reported too.
  Backend* backend = Layer().backend;
  if (backend != nullptr) {
    backend->ReportLine(szLine);
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(szLine.size()), szLine.data());
  }
}

std::ostream& WinReportStream() {
  // The buffer is declared before the stream that points to it, so it is also destroyed after it.
  // All callers share one unfinished line.
  static ReportBuf buf;
  static std::ostream stream(&buf);
  return stream;
}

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
  // An oversized text is dropped whole, since a number cut short would paste as a different
  // number.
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

bool WinCanSetFrameAbove() {
  const Backend* backend = OpenBackend();
  return backend != nullptr && backend->CanSetFrameAbove();
}

bool WinQueryWorkArea(HWND hwndFrame, RECTL* prcl) {
  Backend* backend = OpenBackend();
  const Window* frame = FindWindow(hwndFrame);
  if (backend == nullptr || frame == nullptr || !IsClass(*frame, WC_FRAME)) return false;
  *prcl = backend->WorkArea(hwndFrame);
  return true;
}

RECTL FitIntoArea(const RECTL& rcl, const RECTL& area) {
  LONG dx = 0;
  LONG dy = 0;
  // The right edge is pulled in first and the left edge checked after it, so the left wins when
  // both cannot fit. For an area from 0 to 100, a span of 10 to 150 first gets dx -50, then -10,
  // and ends at 0 to 140. Top wins over bottom likewise; y grows upwards.
  if (rcl.xRight > area.xRight) dx = area.xRight - rcl.xRight;
  if (rcl.xLeft + dx < area.xLeft) dx = area.xLeft - rcl.xLeft;
  if (rcl.yBottom < area.yBottom) dy = area.yBottom - rcl.yBottom;
  if (rcl.yTop + dy > area.yTop) dy = area.yTop - rcl.yTop;
  return {rcl.xLeft + dx, rcl.yBottom + dy, rcl.xRight + dx, rcl.yTop + dy};
}

bool WinKeepInWorkArea(HWND hwndFrame) {
  RECTL area;
  RECTL rcl;
  if (!WinQueryWorkArea(hwndFrame, &area) || !WinQueryWindowPos(hwndFrame, &rcl)) return false;
  const RECTL fitted = FitIntoArea(rcl, area);
  // The size never changes, so comparing one corner is enough to see whether the frame must move.
  if (fitted.xLeft != rcl.xLeft || fitted.yBottom != rcl.yBottom) {
    WinSetWindowPos(hwndFrame, HWND_TOP, fitted.xLeft, fitted.yBottom, 0, 0, SWP_MOVE);
  }
  return true;
}

bool WinSetToolTip(HWND hwnd, std::string_view szText) {
  Backend* backend = OpenBackend();
  Window* window = FindWindow(hwnd);
  if (backend == nullptr || window == nullptr) return false;
  window->szToolTip = szText;
  backend->SetToolTip(hwnd, szText);
  return true;
}

bool WinSetAccessibleName(HWND hwnd, std::string_view szName, AccessibleRole role) {
  // The name and role are only stored in the window, so this works without an open backend.
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return false;
  window->szAccessibleName = szName;
  window->accessibleRole = role;
  return true;
}

bool WinAlarm(HWND, ULONG) {
  Backend* backend = OpenBackend();
  if (backend == nullptr) return false;
  backend->Alarm();
  return true;
}
