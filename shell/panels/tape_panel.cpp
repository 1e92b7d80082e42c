#include "tape_panel.h"

#include <algorithm>
#include <string>

#include "panel_stack.h"
#include "state/shell_state.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

// Rows are keys with centred text: padded on the left to one width, the
// lines stand right-aligned in the fixed-pitch font as on a paper roll.
constexpr std::size_t kColumns = 38;
constexpr std::size_t kScrollStep = kTapeRows / 2;

HWND TapePanelOf(HWND hwndClient) { return ShownPanel(hwndClient, IDD_TAPE); }

std::size_t MaxBack() {
  const std::size_t count = shell.tape.Lines().size();
  return count > kTapeRows ? count - kTapeRows : 0;
}

// The tape line on a row, or null for an empty row.
const TapeLine* LineOnRow(int row) {
  const TapeView& view = shell.tapeView;
  const auto& lines = shell.tape.Lines();
  const std::size_t shown = std::min<std::size_t>(lines.size(), kTapeRows);
  const auto empty = kTapeRows - shown;  // rows above the first line
  if (static_cast<std::size_t>(row) < empty) return nullptr;
  const std::size_t first = lines.size() - shown - std::min(view.back, MaxBack());
  return &lines[first + static_cast<std::size_t>(row) - empty];
}

// Scrolls back (positive) or forward by lines, within the tape.
void ScrollBy(HWND hwndClient, long lines) {
  TapeView& view = shell.tapeView;
  const auto count = static_cast<std::size_t>(lines < 0 ? -lines : lines);
  view.back =
      lines > 0 ? std::min(view.back + count, MaxBack()) : view.back - std::min(view.back, count);
  view.fDrawn = false;
  view.generation = shell.tape.Generation();  // a scroll is no new line
  DrawTapePanel(hwndClient);
}

// The thumb between the scroll keys: as long against their gap as the rows
// are against the tape, and as far down it as the rows are.
void PlaceThumb(HWND hwndPanel) {
  const HWND hwndThumb = WinWindowFromID(hwndPanel, IDB_TAPETHUMB);
  RECTL rclUp;
  RECTL rclDown;
  WinQueryWindowPos(WinWindowFromID(hwndPanel, IDB_TAPEUP), &rclUp);
  WinQueryWindowPos(WinWindowFromID(hwndPanel, IDB_TAPEDOWN), &rclDown);
  const LONG cyTrack = rclUp.yBottom - rclDown.yTop;
  const std::size_t count = shell.tape.Lines().size();
  const TapeView& view = shell.tapeView;
  LONG cyThumb = cyTrack;
  LONG yTop = rclUp.yBottom;
  if (count > static_cast<std::size_t>(kTapeRows)) {
    cyThumb = std::max<LONG>(cyTrack / 8 + 1, static_cast<LONG>(cyTrack * kTapeRows / count));
    const std::size_t first = count - kTapeRows - std::min(view.back, MaxBack());
    yTop -= static_cast<LONG>((cyTrack - cyThumb) * first / (count - kTapeRows));
  }
  WinSetWindowPos(hwndThumb, HWND_TOP, rclUp.xLeft, yTop - cyThumb, rclUp.xRight - rclUp.xLeft,
                  cyThumb, SWP_MOVE | SWP_SIZE);
  const std::size_t shown = std::min<std::size_t>(count, kTapeRows);
  const std::size_t last = count - std::min(view.back, MaxBack());
  const std::string szWhere = count == 0
                                  ? std::string("The tape is empty")
                                  : "Lines " + std::to_string(last - shown + 1) + "-" +
                                        std::to_string(last) + " of " + std::to_string(count);
  WinSetToolTip(hwndThumb, szWhere);
}

}  // namespace

void ShowTapePanel(HWND hwndClient, bool fShow) {
  if (const HWND hwndPanel = ShowPanel(hwndClient, IDD_TAPE, fShow); fShow && hwndPanel) {
    // A screen reader reads the rows as the lines of a list.
    WinSetAccessibleName(hwndPanel, "Tape", AccessibleRole::List);
    WinSetAccessibleName(WinWindowFromID(hwndPanel, IDB_TAPEUP), "earlier lines");
    WinSetAccessibleName(WinWindowFromID(hwndPanel, IDB_TAPEDOWN), "later lines");
    for (int row = 0; row < kTapeRows; ++row) {
      const HWND hwndRow = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_TAPEROW0 + row));
      WinSetToolTip(hwndRow,
                    "A line with a number brings it back. Keys: F6, the arrow keys, then Space");
      WinSetAccessibleName(hwndRow, "", AccessibleRole::ListItem);
    }
  }
  shell.tapeView = {};
  DrawTapePanel(hwndClient);
}

bool IsTapePanelShown(HWND hwndClient) { return TapePanelOf(hwndClient) != NULLHANDLE; }

void DrawTapePanel(HWND hwndClient) {
  const HWND hwndPanel = TapePanelOf(hwndClient);
  if (hwndPanel == NULLHANDLE) return;
  TapeView& view = shell.tapeView;
  if (view.fDrawn && view.generation == shell.tape.Generation()) return;
  // A new line brings the newest into view.
  if (view.generation != shell.tape.Generation()) view.back = 0;
  view.generation = shell.tape.Generation();
  view.fDrawn = true;
  for (int row = 0; row < kTapeRows; ++row) {
    const TapeLine* line = LineOnRow(row);
    std::string szText = line != nullptr ? line->szText : std::string();
    if (szText.size() < kColumns) szText.insert(0, kColumns - szText.size(), ' ');
    const auto id = static_cast<USHORT>(IDB_TAPEROW0 + row);
    if (WinQueryDlgItemText(hwndPanel, id) != szText) WinSetDlgItemText(hwndPanel, id, szText);
  }
  WinEnableWindow(WinWindowFromID(hwndPanel, IDB_TAPEUP), view.back < MaxBack());
  WinEnableWindow(WinWindowFromID(hwndPanel, IDB_TAPEDOWN), view.back > 0);
  PlaceThumb(hwndPanel);
}

bool ScrollTapeByWheel(HWND hwndClient, ControlId idUnder, int cLines) {
  if (!IsTapePanelShown(hwndClient) || (idUnder != IDD_TAPE && !IsTapeControl(idUnder))) {
    return false;
  }
  ScrollBy(hwndClient, -cLines);
  return true;
}

bool IsTapeControl(ControlId id) {
  return id == IDB_TAPEUP || id == IDB_TAPEDOWN || (id >= IDB_TAPEROW0 && id <= IDB_TAPEROWLAST);
}

const TapeLine* TapeCommand(HWND hwndClient, ControlId id) {
  if (id == IDB_TAPEUP || id == IDB_TAPEDOWN) {
    const auto step = static_cast<long>(kScrollStep);
    ScrollBy(hwndClient, id == IDB_TAPEUP ? step : -step);
    return nullptr;
  }
  const TapeLine* line = LineOnRow(id - IDB_TAPEROW0);
  return line != nullptr && !line->szNumber.empty() ? line : nullptr;
}
