#include "painter.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "winlayer/code_page.h"
#include "winlayer/resource.h"
#include "winlayer/win.h"

namespace term {

namespace {

constexpr CellStyle kWindowStyle{kTextColour, kWindowColour, 0};

void CollectItems(HWND hwnd, HWND hwndRoot, std::vector<CellItem>& items) {
  WindowView view;
  if (!WinQueryWindowView(hwnd, &view)) return;
  for (const HWND hwndChild : view.children) {
    WindowView child;
    if (!WinQueryWindowView(hwndChild, &child) || (child.flStyle & WS_VISIBLE) == 0) continue;
    if (const std::optional<ControlKind> kind = ControlKindOf(child)) {
      const bool fWrap = *kind == ControlKind::Text && (child.flStyle & DT_WORDBREAK) != 0;
      items.push_back({*kind, WinRectInAncestor(child, hwndRoot), child.szText, fWrap});
    }
    CollectItems(hwndChild, hwndRoot, items);
  }
}

// The panels below the calculator's keys set their lines this many units
// apart.
constexpr LONG kPanelPitch = 9;

// How the rows of a root with panels along its bottom (the band) are drawn.
struct RowTier {
  int level;
  CellScale top;   // above the band
  CellScale band;  // in it
  bool fBoxes;     // the band's rows leave room for the edges of its boxes
  bool fCompact;   // a row per key above the band
};

// The tiers in the order they are tried. At each level from the largest,
// the panels' lines are n rows apart, from the level's own pitch rounded
// (9 units at 7 / level units a row) down to 2. Then at the first level a row apart,
// below the calculator as it is: too few rows for a box's edges, which the
// keys inside would cover. Then for a terminal of 24 rows, the calculator
// with a row per key (14 units) and the band with rows of 9.5 units, its
// blank rows closed up where that brings the window to 24 rows. A
// panel above the band would have the calculator's rows and lose lines, so
// every panel is in it.
std::vector<RowTier> TiersOf(int levelMin) {
  std::vector<RowTier> tiers;
  for (int level = kMaxCellLevel; level >= levelMin; --level) {
    const CellScale top = ScaleAtLevel(level);
    const int nLevel = static_cast<int>((2 * kPanelPitch * level + 7) / 14);
    for (int n = std::max(2, nLevel); n >= 2; --n) {
      tiers.push_back({level, top, {top.numX, top.denX, kPanelPitch, n}, true, false});
    }
  }
  const CellScale top = ScaleAtLevel(levelMin);
  const CellScale keyRows{top.numX, top.denX, 14, levelMin};
  const CellScale compact{top.numX, top.denX, 19, 2 * levelMin};
  tiers.push_back({levelMin, top, {top.numX, top.denX, kPanelPitch, levelMin}, false, false});
  tiers.push_back({levelMin, keyRows, compact, false, true});
  return tiers;
}

// A panel: a window of controls that is no control itself.
bool IsPanel(const WindowView& view) { return !ControlKindOf(view) && !view.children.empty(); }

// The panels below the root's controls, top to bottom.
std::vector<TopPlacement::BandPanel> BandOf(HWND hwndRoot) {
  std::vector<TopPlacement::BandPanel> band;
  WindowView root;
  if (!WinQueryWindowView(hwndRoot, &root)) return band;
  for (const HWND hwndChild : root.children) {
    WindowView child;
    if (WinQueryWindowView(hwndChild, &child) && (child.flStyle & WS_VISIBLE) != 0 &&
        IsPanel(child)) {
      band.push_back({hwndChild, std::string(child.szText), child.rcl, 0, {}});
    }
  }
  std::ranges::sort(band, [](const auto& a, const auto& b) { return a.rcl.yTop > b.rcl.yTop; });
  return band;
}

LONG HeightOf(const RECTL& rcl) { return rcl.yTop - rcl.yBottom; }

// The band's top edge in the root's units.
LONG BandTop(const TopPlacement& place) {
  return place.band.empty() ? 0 : place.band.front().rcl.yTop;
}

// The rows of the band's panels at a scale, each panel a whole number of
// rows.
int BandRows(const TopPlacement& place, const CellScale& scale) {
  int rows = 0;
  for (const TopPlacement::BandPanel& panel : place.band) rows += RowOf(HeightOf(panel.rcl), scale);
  return rows;
}

// A rectangle in the root's units in a panel's own units.
RECTL InPanel(const RECTL& rcl, const TopPlacement::BandPanel& panel) {
  return {rcl.xLeft, rcl.yBottom - panel.rcl.yBottom, rcl.xRight, rcl.yTop - panel.rcl.yBottom};
}

// The rows of the band's panels on which no control is drawn, with the
// boxes' edges left out, top to bottom: for each, its panel and its row in
// the panel.
std::vector<std::pair<std::size_t, int>> BlankRows(const TopPlacement& place,
                                                   const CellScale& band) {
  std::vector<std::pair<std::size_t, int>> blank;
  for (std::size_t i = 0; i < place.band.size(); ++i) {
    const TopPlacement::BandPanel& panel = place.band[i];
    std::vector<bool> used(static_cast<std::size_t>(RowOf(HeightOf(panel.rcl), band)), false);
    std::vector<CellItem> items;
    CollectItems(panel.hwnd, place.hwndRoot, items);
    for (const CellItem& item : items) {
      if (item.kind == ControlKind::GroupBox) continue;
      const CellRect cells = CellsOfRect(InPanel(item.rcl, panel), HeightOf(panel.rcl), band);
      for (int row = std::max(0, cells.row);
           row < std::min<int>(cells.row + cells.rows, static_cast<int>(used.size())); ++row) {
        used[static_cast<std::size_t>(row)] = true;
      }
    }
    for (std::size_t row = 0; row < used.size(); ++row) {
      if (!used[row]) blank.emplace_back(i, static_cast<int>(row));
    }
  }
  return blank;
}

// A terminal of the usual size, 80 x 24, has this many rows.
constexpr int kUsualRows = 24;

// The blank rows of the band the tightest tier closes up, top first: only
// where that lets the window fit the usual terminal (the panel of all bases
// with 64-bit words), and no more than it takes.
std::vector<std::pair<std::size_t, int>> RowsClosed(const TopPlacement& place, const RowTier& tier,
                                                    int rows, int extra) {
  if (!tier.fCompact || rows + extra <= kUsualRows) return {};
  const auto over = static_cast<std::size_t>(rows + extra - kUsualRows);
  std::vector<std::pair<std::size_t, int>> blank = BlankRows(place, tier.band);
  if (over > blank.size()) return {};
  blank.resize(over);
  return blank;
}

// The root's rows with a tier's band.
int RowsWith(const TopPlacement& place, const RowTier& tier, int extra) {
  const int rows = RowOf(place.cy - BandTop(place), tier.top) + BandRows(place, tier.band);
  return rows - static_cast<int>(RowsClosed(place, tier, rows, extra).size());
}

// A panel's row as drawn: below the rows of the panel that are closed up.
int RowInBand(const TopPlacement::BandPanel& panel, int row) {
  return panel.row + row -
         static_cast<int>(std::ranges::count_if(panel.rowsClosed, [&](int r) { return r < row; }));
}

struct Painter {
  Canvas& canvas;
  const TopPlacement& place;
  CellScale scale;

  // A rectangle in the root's units as cells of the root; in a panel of
  // the band, from that panel's first row.
  CellRect Cells(const RECTL& rcl, const TopPlacement::BandPanel* panel) const {
    if (panel == nullptr) return CellsOfRect(rcl, place.cy, scale);
    CellRect cells = CellsOfRect(InPanel(rcl, *panel), HeightOf(panel->rcl), place.scaleBand);
    const int rowEnd = RowInBand(*panel, cells.row + cells.rows);
    cells.row = RowInBand(*panel, cells.row);
    cells.rows = std::max(1, rowEnd - cells.row);
    return cells;
  }

  // The band's panel that a child of the root is, or null.
  const TopPlacement::BandPanel* BandPanelOf(HWND hwnd) const {
    for (const TopPlacement::BandPanel& panel : place.band) {
      if (panel.hwnd == hwnd) return &panel;
    }
    return nullptr;
  }

  // The faces of a window's keys, set apart and evened out among each other.
  std::vector<std::pair<HWND, CellRect>> KeyFacesOf(const WindowView& parent,
                                                    const TopPlacement::BandPanel* panel) const {
    std::vector<HWND> hwnds;
    std::vector<KeyPlace> keys;
    for (const HWND hwndChild : parent.children) {
      WindowView child;
      if (!WinQueryWindowView(hwndChild, &child) || (child.flStyle & WS_VISIBLE) == 0 ||
          ControlKindOf(child) != ControlKind::PushButton) {
        continue;
      }
      const RECTL rcl = WinRectInAncestor(child, place.hwndRoot);
      hwnds.push_back(hwndChild);
      keys.push_back({rcl, Cells(rcl, panel)});
    }
    const std::vector<CellRect> faces = KeyFaces(keys);
    std::vector<std::pair<HWND, CellRect>> out;
    for (std::size_t i = 0; i < hwnds.size(); ++i) out.emplace_back(hwnds[i], faces[i]);
    return out;
  }

  CellRect OnScreen(const CellRect& cells) const {
    return {place.box.col + cells.col, place.box.row + cells.row, cells.cols, cells.rows};
  }

  // The label centred, left or right in the face's middle row (or its top
  // row); the mnemonic underlined.
  void Label(const CellRect& face, std::string_view szText, ULONG flAlign, int row,
             const CellStyle& style, HWND hwnd) {
    int iMnemonic = -1;
    const std::u32string label = DecodeUtf8(ShownLabel(szText, &iMnemonic));
    const int n = std::min(face.cols, static_cast<int>(label.size()));
    int col = face.col + (face.cols - n) / 2;
    if ((flAlign & (DT_CENTER | DT_RIGHT)) == 0) col = face.col;
    if ((flAlign & DT_RIGHT) != 0) col = face.col + face.cols - n;
    for (int i = 0; i < n; ++i) {
      CellStyle cell = style;
      if (i == iMnemonic) cell.attrs |= kAttrUnderline;
      canvas.Put(col + i, row, label[static_cast<std::size_t>(i)], cell, hwnd);
    }
  }

  void PushButton(const WindowView& view, const CellRect& cells) {
    const CellRect face = OnScreen(cells);
    const bool fPlain = view.pp.lBackground == CLR_DEFAULT;
    CellStyle style;
    style.bg = ColourOfIndex(view.pp.lBackground, kWindowColour);
    style.fg = ColourOfIndex(view.pp.lForeground, kTextColour);
    if (!fPlain) style.attrs |= kAttrKey;
    if (!view.fEnabled) {
      style.attrs |= kAttrDim;
    } else if (!fPlain) {
      style.attrs |= kAttrReverseMono;
    }
    if ((view.flStyle & BS_DEFAULT) != 0 || FontIsBold(view.pp.szFontNameSize)) {
      style.attrs |= kAttrBold;
    }
    canvas.Fill(face, style, view.hwnd);
    // A button in the window's own colours shows its edges as brackets.
    if (fPlain && face.cols >= 4) {
      const int row = face.row + (face.rows - 1) / 2;
      canvas.Put(face.col, row, U'[', style, view.hwnd);
      canvas.Put(face.col + face.cols - 1, row, U']', style, view.hwnd);
    }
    Label(face, view.szText, DT_CENTER, face.row + (face.rows - 1) / 2, style, view.hwnd);
  }

  // The middle row of the units, inside the cells.
  int MiddleRow(const RECTL& rcl, const CellRect& area,
                const TopPlacement::BandPanel* panel) const {
    const int row =
        place.box.row + (panel != nullptr
                             ? RowInBand(*panel, MiddleRowOf(InPanel(rcl, *panel),
                                                             HeightOf(panel->rcl), place.scaleBand))
                             : MiddleRowOf(rcl, place.cy, scale));
    return std::clamp(row, area.row, area.row + area.rows - 1);
  }

  void Selector(const WindowView& view, const RECTL& rcl, const CellRect& cells,
                const TopPlacement::BandPanel* panel) {
    const CellRect area = OnScreen(cells);
    CellStyle style = kWindowStyle;
    style.bg = ColourOfIndex(view.pp.lBackground, kWindowColour);
    style.fg = ColourOfIndex(view.pp.lForeground, kTextColour);
    if (!view.fEnabled) style.attrs |= kAttrDim;
    canvas.Fill(area, style, view.hwnd);
    const int row = MiddleRow(rcl, area, panel);
    const std::u32string mark = view.usChecked != 0 ? U"(\u2022)" : U"( )";
    for (std::size_t i = 0; i < mark.size(); ++i) {
      canvas.Put(area.col + static_cast<int>(i), row, mark[i], style, view.hwnd);
    }
    CellRect text = area;
    text.col += kSelectorMarkCells;
    text.cols = std::max(0, text.cols - kSelectorMarkCells);
    Label(text, view.szText, DT_LEFT, row, style, view.hwnd);
  }

  void Text(const WindowView& view, const RECTL& rcl, const CellRect& cells,
            const TopPlacement::BandPanel* panel) {
    const CellRect area = OnScreen(cells);
    CellStyle style = kWindowStyle;
    style.bg = ColourOfIndex(view.pp.lBackground, kWindowColour);
    style.fg = ColourOfIndex(view.pp.lForeground, kTextColour);
    canvas.Fill(area, style, view.hwnd);
    const int row =
        MiddleRow((view.flStyle & DT_VCENTER) != 0 ? rcl : FirstLineOf(rcl), area, panel);
    const std::string_view szFirst = (view.flStyle & DT_WORDBREAK) != 0
                                         ? FirstTextLine(view.szText, area.cols)
                                         : std::string_view(view.szText);
    std::string_view szRest = std::string_view(view.szText).substr(szFirst.size());
    szRest = szRest.substr(0, szRest.find_last_not_of(' ') + 1);
    // A second line takes the text's next row where it has two; otherwise
    // it goes in the edge of the display's frame, as a title does: the
    // bottom edge, or the top one where a row per key leaves the frame out
    // and the row below is the next control's.
    int rowFirst = row;
    if (!szRest.empty() && area.rows >= 2) {
      rowFirst = std::min(row, area.row + area.rows - 2);
    } else if (!szRest.empty() && place.fCompact) {
      rowFirst = row - 1;
    }
    Label(area, szFirst, view.flStyle, rowFirst, style, view.hwnd);
    if (!szRest.empty()) Label(area, szRest, view.flStyle, rowFirst + 1, style, view.hwnd);
  }

  void GroupBox(const WindowView& view, const CellRect& cells) {
    CellStyle style = kWindowStyle;
    style.fg = ColourOfIndex(view.pp.lForeground, kTextColour);
    int iMnemonic = -1;
    canvas.Frame(OnScreen(cells), style, ShownLabel(view.szText, &iMnemonic));
  }

  // Two pixels a cell, the upper as the foreground of a half block.
  void Icon(const WindowView& view, const CellRect& cells) {
    if (view.icon == nullptr) return;
    const IconResource& icon = *view.icon;
    CellRect area = OnScreen(cells);
    if (area.cols <= 1 || area.rows <= 1) {
      area.cols = ColumnOf(21, scale);
      area.rows = std::max(2, RowOf(16, scale));
    }
    const auto pixel = [&](int x, int y) {
      return static_cast<std::uint32_t>(
          IconPixelRgb(icon, x * icon.cx / area.cols, y * icon.cy / (2 * area.rows))
              .value_or(kWindowColour));
    };
    for (int r = 0; r < area.rows; ++r) {
      for (int c = 0; c < area.cols; ++c) {
        const CellStyle style{pixel(c, 2 * r), pixel(c, 2 * r + 1), kAttrPicture};
        canvas.Put(area.col + c, area.row + r, U'\u2580', style, view.hwnd);
      }
    }
  }

  void Children(HWND hwnd, const TopPlacement::BandPanel* panel) {
    WindowView view;
    if (!WinQueryWindowView(hwnd, &view)) return;
    const std::vector<std::pair<HWND, CellRect>> faces = KeyFacesOf(view, panel);
    for (const HWND hwndChild : view.children) {
      WindowView child;
      if (!WinQueryWindowView(hwndChild, &child) || (child.flStyle & WS_VISIBLE) == 0) continue;
      const TopPlacement::BandPanel* inPanel =
          panel != nullptr || hwnd != place.hwndRoot ? panel : BandPanelOf(hwndChild);
      if (const std::optional<ControlKind> kind = ControlKindOf(child)) {
        const RECTL rcl = WinRectInAncestor(child, place.hwndRoot);
        const CellRect cells = Cells(rcl, inPanel);
        switch (*kind) {
          case ControlKind::PushButton:
            for (const auto& [hwndKey, face] : faces) {
              if (hwndKey == hwndChild) PushButton(child, face);
            }
            break;
          case ControlKind::Selector:
            Selector(child, rcl, cells, inPanel);
            break;
          case ControlKind::Text:
            Text(child, rcl, cells, inPanel);
            break;
          case ControlKind::GroupBox:
            // With too few rows for a box's edges the keys inside would
            // cover them.
            if (inPanel == nullptr || place.fBandBoxes) GroupBox(child, cells);
            break;
          case ControlKind::Icon:
            Icon(child, cells);
            break;
        }
      }
      Children(hwndChild, inPanel);
    }
  }
};

std::string TitleOf(HWND hwndFrame) {
  WindowView title;
  if (!WinQueryWindowView(WinWindowFromID(hwndFrame, FID_TITLEBAR), &title)) return {};
  return Utf8FromCp866(title.szText);
}

}  // namespace

std::uint32_t ColourOfIndex(LONG lIndex, std::uint32_t rgbDefault) {
  return static_cast<std::uint32_t>(RgbOfColourIndex(lIndex).value_or(rgbDefault));
}

std::string ShownLabel(std::string_view szText, int* piMnemonic) {
  // Split before the conversion: in code page 866 a byte is a cell.
  const MnemonicLabel label = SplitMnemonic(szText);
  *piMnemonic = label.iMnemonic;
  return Utf8FromCp866(label.szText);
}

std::vector<CellItem> ItemsOfRoot(HWND hwndRoot) {
  std::vector<CellItem> items;
  CollectItems(hwndRoot, hwndRoot, items);
  return items;
}

bool PlaceTop(HWND hwndFrame, int cols, int rows, TopPlacement* place) {
  WindowView frame;
  if (!WinQueryWindowView(hwndFrame, &frame) || frame.szClass != WC_FRAME || !frame.fVisible) {
    return false;
  }
  TopPlacement p;
  p.hwndFrame = hwndFrame;
  p.hwndRoot = hwndFrame;
  WindowView root = frame;
  if (const HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT);
      hwndClient != NULLHANDLE && WinQueryWindowView(hwndClient, &root)) {
    p.hwndRoot = hwndClient;
    p.fMain = true;
  }
  p.cx = root.rcl.xRight - root.rcl.xLeft;
  p.cy = root.rcl.yTop - root.rcl.yBottom;
  const std::vector<CellItem> items = ItemsOfRoot(p.hwndRoot);
  p.levelMin = SmallestLevel(items, p.cy);
  if (p.levelMin == 0) p.levelMin = kMaxCellLevel;
  const int extra = p.fMain ? 2 : 0;
  p.band = BandOf(p.hwndRoot);
  if (p.band.empty()) {
    p.level = LevelThatFits(p.cx, p.cy, extra, extra, p.levelMin, cols, rows);
    p.scale = ScaleAtLevel(p.level == 0 ? p.levelMin : p.level);
    // A dialog wider than the terminal takes columns of 3 units instead of
    // 2.5, as long as every label still fits: 200 units are 67 cells.
    if (p.level == 0 && !p.fMain) {
      CellScale narrow = p.scale;
      narrow.numX = 3;
      narrow.denX = p.levelMin;
      if (ColumnOf(p.cx, narrow) <= cols && RowOf(p.cy, narrow) <= rows &&
          LabelsFit(items, p.cy, narrow)) {
        p.level = p.levelMin;
        p.scale = narrow;
      }
    }
    p.box.rows = RowOf(p.cy, p.scale);
  } else {
    const std::vector<RowTier> tiers = TiersOf(p.levelMin);
    const RowTier* tier = &tiers.back();
    // Never in fewer rows than the root takes without its panels.
    const int rowsLeast = RowOf(p.cy - BandTop(p), ScaleAtLevel(p.levelMin)) + extra;
    for (const RowTier& t : tiers) {
      if (ColumnOf(p.cx, t.top) + extra <= cols && RowsWith(p, t, extra) + extra <= rows &&
          rows >= rowsLeast) {
        tier = &t;
        p.level = t.level;
        break;
      }
    }
    p.scale = tier->top;
    p.scaleBand = tier->band;
    p.fBandBoxes = tier->fBoxes;
    p.fCompact = tier->fCompact;
    p.bandRow = RowOf(p.cy - BandTop(p), p.scale);
    for (const auto& [iPanel, r] :
         RowsClosed(p, *tier, p.bandRow + BandRows(p, p.scaleBand), extra)) {
      p.band[iPanel].rowsClosed.push_back(r);
    }
    int row = p.bandRow;
    for (TopPlacement::BandPanel& panel : p.band) {
      panel.row = row;
      row += RowOf(HeightOf(panel.rcl), p.scaleBand) - static_cast<int>(panel.rowsClosed.size());
    }
    p.box.rows = row;
  }
  p.box.cols = ColumnOf(p.cx, p.scale);
  p.outer = {0, 0, p.box.cols + extra, p.box.rows + extra};
  p.outer.col = std::max(0, (cols - p.outer.cols) / 2);
  p.outer.row = std::max(0, (rows - p.outer.rows) / 2);
  p.box.col = p.outer.col + extra / 2;
  p.box.row = p.outer.row + extra / 2;
  *place = p;
  return true;
}

void NeededSize(const TopPlacement& place, int* pcols, int* prows, int* prowsAlone) {
  const CellScale scale = ScaleAtLevel(place.levelMin);
  const int extra = place.fMain ? 2 : 0;
  *pcols = ColumnOf(place.cx, scale) + extra;
  const int rowsAlone = RowOf(place.cy - BandTop(place), scale) + extra;
  *prows = std::max(
      rowsAlone,
      place.band.empty() ? 0 : RowsWith(place, TiersOf(place.levelMin).back(), extra) + extra);
  if (prowsAlone != nullptr) *prowsAlone = rowsAlone;
}

void PaintTop(Canvas& canvas, const TopPlacement& place) {
  Painter painter{canvas, place, place.scale};
  canvas.Fill(place.outer, kWindowStyle);
  if (place.fMain) {
    canvas.Frame(place.outer, kWindowStyle, TitleOf(place.hwndFrame));
    // The system menu's place on the frame, as on the title bar.
    const HWND hwndSysMenu = WinWindowFromID(place.hwndFrame, FID_SYSMENU);
    if (hwndSysMenu != NULLHANDLE) {
      const std::u32string mark = U"[\u2261]";
      for (std::size_t i = 0; i < mark.size(); ++i) {
        canvas.Put(place.outer.col + 1 + static_cast<int>(i), place.outer.row, mark[i],
                   kWindowStyle, hwndSysMenu);
      }
    }
  } else {
    canvas.Frame(place.outer, kWindowStyle);
  }
  painter.Children(place.hwndRoot, nullptr);
}

bool FocusCell(const Canvas& canvas, HWND hwndFocus, int* pcol, int* prow) {
  WindowView view;
  if (!WinQueryWindowView(hwndFocus, &view)) return false;
  std::optional<ControlKind> kind = ControlKindOf(view);
  HWND hwnd = hwndFocus;
  for (std::size_t i = 0; !kind && i < view.children.size(); ++i) {
    WindowView child;
    if (WinQueryWindowView(view.children[i], &child) && (child.flStyle & WS_VISIBLE) != 0 &&
        (child.flStyle & WS_TABSTOP) != 0 && ControlKindOf(child)) {
      kind = ControlKindOf(child);
      hwnd = child.hwnd;
    }
  }
  if (!kind) return false;
  const bool fLast = *kind == ControlKind::Text;
  std::optional<std::pair<int, int>> first;
  std::optional<std::pair<int, int>> shown;
  for (int row = 0; row < canvas.rows(); ++row) {
    for (int col = 0; col < canvas.cols(); ++col) {
      const Cell& cell = canvas.At(col, row);
      if (cell.hwnd != hwnd) continue;
      if (!first) first.emplace(col, row);
      // A plain button's brackets are its edges, not its label.
      const bool fLabel = cell.ch != U' ' && (fLast || (cell.ch != U'[' && cell.ch != U']'));
      if (fLabel && (fLast || !shown)) shown.emplace(col, row);
    }
  }
  if (!first) return false;
  std::tie(*pcol, *prow) = shown.value_or(*first);
  return true;
}

bool ControlCells(const TopPlacement& place, HWND hwndControl, CellRect* pcells) {
  WindowView view;
  if (!WinQueryWindowView(hwndControl, &view) || !ControlKindOf(view)) return false;
  Canvas canvas;
  const Painter painter{canvas, place, place.scale};
  // In the band when the root's child that holds it is a panel of the band.
  const TopPlacement::BandPanel* panel = nullptr;
  HWND hwnd = view.hwndParent;
  while (hwnd != place.hwndRoot) {
    WindowView ancestor;
    if (hwnd == NULLHANDLE || !WinQueryWindowView(hwnd, &ancestor)) return false;
    if (ancestor.hwndParent == place.hwndRoot) panel = painter.BandPanelOf(hwnd);
    hwnd = ancestor.hwndParent;
  }
  if (ControlKindOf(view) != ControlKind::PushButton) {
    *pcells = painter.OnScreen(painter.Cells(WinRectInAncestor(view, place.hwndRoot), panel));
    return true;
  }
  WindowView parent;
  if (!WinQueryWindowView(view.hwndParent, &parent)) return false;
  for (const auto& [hwndKey, face] : painter.KeyFacesOf(parent, panel)) {
    if (hwndKey != hwndControl) continue;
    *pcells = painter.OnScreen(face);
    return true;
  }
  return false;
}

}  // namespace term
