// Paints the window layer's top-level windows into a canvas: the
// calculator's client inside a frame with its title, a dialog as a framed
// box, each control at its template place, in template order.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "cell_map.h"
#include "winlayer/window_view.h"

namespace term {

// The system's window colour and the text on it.
inline constexpr std::uint32_t kWindowColour = 0xCCCCCC;
inline constexpr std::uint32_t kTextColour = 0x000000;

// The pop-ups' colours: the system menu and its rows, message boxes and
// their OK, the line of a notice, the help page and its buttons.
inline constexpr CellStyle kMenuStyle{kTextColour, 0xFFFFFF, 0};
inline constexpr CellStyle kMenuDisabledStyle{kTextColour, 0xFFFFFF, kAttrDim};
inline constexpr CellStyle kMenuSelectedStyle{0xFFFFFF, 0x000080, kAttrReverseMono};
inline constexpr CellStyle kBoxStyle{kTextColour, kWindowColour, 0};
inline constexpr CellStyle kOkStyle{kTextColour, 0xFFFFFF, kAttrBold};
inline constexpr CellStyle kPageStyle{kTextColour, 0xFFFFFF, 0};
inline constexpr CellStyle kPageButtonStyle{kTextColour, kWindowColour, kAttrReverseMono};

std::uint32_t ColourOfIndex(LONG lIndex, std::uint32_t rgbDefault);

// How one top-level window sits on the terminal.
struct TopPlacement {
  HWND hwndFrame = NULLHANDLE;
  HWND hwndRoot = NULLHANDLE;  // the client of a main window, else the frame
  bool fMain = false;          // drawn with a border and title around the root
  LONG cx = 0;                 // the root's size in units
  LONG cy = 0;
  int levelMin = 0;  // the first level at which its labels fit
  int level = 0;     // the level it is drawn at; 0 when it does not fit
  CellScale scale;   // the root's cells (above the band, when it has one)
  CellRect box;      // the root's cells on the terminal
  CellRect outer;    // with the border of a main window
  // The panels along the root's bottom (the band), top to bottom. The band
  // has rows of its own, below the row of its top edge, that set the
  // panels' lines (9 units apart) a whole number of rows apart; each panel
  // starts on a row of its own, so its lines fall on the same rows
  // whichever panel is above it.
  struct BandPanel {
    HWND hwnd = NULLHANDLE;
    std::string szName;           // its window text, code page 866 with its "~"
    RECTL rcl{};                  // in the root's units
    int row = 0;                  // its first row, counted from the root's top
    std::vector<int> rowsClosed;  // its blank rows left out, counted from its top
  };
  std::vector<BandPanel> band;
  CellScale scaleBand;
  int bandRow = 0;
  // Whether the band's rows leave room for the edges of its boxes, and
  // whether the calculator above it takes a row per key.
  bool fBandBoxes = true;
  bool fCompact = false;
};

// Reads the window and its controls; false when it is not a shown frame.
bool PlaceTop(HWND hwndFrame, int cols, int rows, TopPlacement* place);
// The root's controls as the level choice sees them; the texts view the
// layer's windows.
std::vector<CellItem> ItemsOfRoot(HWND hwndRoot);
// The terminal size a main window needs at its smallest level, and the rows
// it needs without the panels of its band.
void NeededSize(const TopPlacement& place, int* pcols, int* prows, int* prowsAlone = nullptr);

void PaintTop(Canvas& canvas, const TopPlacement& place);
// The cells a control's drawing covers on the terminal (a key's face), as
// PaintTop draws it; false for a window that is not a control of the root.
bool ControlCells(const TopPlacement& place, HWND hwndControl, CellRect* pcells);

// Where the terminal's cursor rests for the window with the focus, so that
// screen review and braille follow it: on a text's last character (the
// display's value), on the start of a key's label. A window of controls
// stands for its first tab stop. False when nothing of it is drawn.
bool FocusCell(const Canvas& canvas, HWND hwndFocus, int* pcol, int* prow);

// Label text as the terminal shows it: code page 866 to UTF-8, the "~"
// marker dropped; *piMnemonic gets the underlined character's index.
std::string ShownLabel(std::string_view szText, int* piMnemonic);

}  // namespace term
