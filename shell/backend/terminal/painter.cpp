#include "painter.h"

#include <algorithm>
#include <optional>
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
// with a row per key (14 units) and the band with rows of 9.5 units. A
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

RECTL InBand(const RECTL& rcl, const RECTL& rclBand) {
  return {rcl.xLeft, rcl.yBottom - rclBand.yBottom, rcl.xRight, rcl.yTop - rclBand.yBottom};
}

// A panel: a window of controls that is no control itself.
bool IsPanel(const WindowView& view) { return !ControlKindOf(view) && !view.children.empty(); }

// The lowest panel along the root's bottom, and the rectangle of all the
// panels stacked on it.
HWND BandOf(HWND hwndRoot, RECTL* prclAll) {
  WindowView root;
  if (!WinQueryWindowView(hwndRoot, &root)) return NULLHANDLE;
  HWND hwndLowest = NULLHANDLE;
  LONG yTop = 0;
  for (const HWND hwndChild : root.children) {
    WindowView child;
    if (!WinQueryWindowView(hwndChild, &child) || (child.flStyle & WS_VISIBLE) == 0 ||
        !IsPanel(child)) {
      continue;
    }
    yTop = std::max(yTop, child.rcl.yTop);
    if (child.rcl.yBottom == 0) {
      *prclAll = child.rcl;
      hwndLowest = hwndChild;
    }
  }
  if (hwndLowest != NULLHANDLE) prclAll->yTop = yTop;
  return hwndLowest;
}

// The root's rows with a tier's band.
int RowsWith(const TopPlacement& place, const RowTier& tier) {
  return RowOf(place.cy - place.rclBand.yTop, tier.top) +
         RowOf(place.rclBand.yTop - place.rclBand.yBottom, tier.band);
}

struct Painter {
  Canvas& canvas;
  const TopPlacement& place;
  CellScale scale;

  // A rectangle in the root's units as cells of the root.
  CellRect Cells(const RECTL& rcl, bool fBand) const {
    if (!fBand) return CellsOfRect(rcl, place.cy, scale);
    CellRect cells = CellsOfRect(InBand(rcl, place.rclBand), BandHeight(), place.scaleBand);
    cells.row += place.bandRow;
    return cells;
  }
  LONG BandHeight() const { return place.rclBand.yTop - place.rclBand.yBottom; }

  // A child of the root in the band: one of the panels in it.
  bool InBandPanel(const WindowView& child) const {
    return place.hwndBand != NULLHANDLE && child.hwndParent == place.hwndRoot && IsPanel(child) &&
           child.rcl.yBottom >= place.rclBand.yBottom && child.rcl.yTop <= place.rclBand.yTop;
  }

  // The faces of a window's keys, set apart and evened out among each other.
  std::vector<std::pair<HWND, CellRect>> KeyFacesOf(const WindowView& parent, bool fBand) const {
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
      keys.push_back({rcl, Cells(rcl, fBand)});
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
  int MiddleRow(const RECTL& rcl, const CellRect& area, bool fBand) const {
    const int row =
        place.box.row + (fBand ? place.bandRow + MiddleRowOf(InBand(rcl, place.rclBand),
                                                             BandHeight(), place.scaleBand)
                               : MiddleRowOf(rcl, place.cy, scale));
    return std::clamp(row, area.row, area.row + area.rows - 1);
  }

  void Selector(const WindowView& view, const RECTL& rcl, const CellRect& cells, bool fBand) {
    const CellRect area = OnScreen(cells);
    CellStyle style = kWindowStyle;
    style.bg = ColourOfIndex(view.pp.lBackground, kWindowColour);
    style.fg = ColourOfIndex(view.pp.lForeground, kTextColour);
    if (!view.fEnabled) style.attrs |= kAttrDim;
    canvas.Fill(area, style, view.hwnd);
    const int row = MiddleRow(rcl, area, fBand);
    const std::u32string mark = view.usChecked != 0 ? U"(\u2022)" : U"( )";
    for (std::size_t i = 0; i < mark.size(); ++i) {
      canvas.Put(area.col + static_cast<int>(i), row, mark[i], style, view.hwnd);
    }
    CellRect text = area;
    text.col += kSelectorMarkCells;
    text.cols = std::max(0, text.cols - kSelectorMarkCells);
    Label(text, view.szText, DT_LEFT, row, style, view.hwnd);
  }

  void Text(const WindowView& view, const RECTL& rcl, const CellRect& cells, bool fBand) {
    const CellRect area = OnScreen(cells);
    CellStyle style = kWindowStyle;
    style.bg = ColourOfIndex(view.pp.lBackground, kWindowColour);
    style.fg = ColourOfIndex(view.pp.lForeground, kTextColour);
    canvas.Fill(area, style, view.hwnd);
    const int row =
        MiddleRow((view.flStyle & DT_VCENTER) != 0 ? rcl : FirstLineOf(rcl), area, fBand);
    const std::string_view szFirst = (view.flStyle & DT_WORDBREAK) != 0
                                         ? FirstTextLine(view.szText, area.cols)
                                         : std::string_view(view.szText);
    std::string_view szRest = std::string_view(view.szText).substr(szFirst.size());
    szRest = szRest.substr(0, szRest.find_last_not_of(' ') + 1);
    // A second line goes in the edge of the display's frame, as a title
    // does: the bottom edge, or the top one where a row per key leaves the
    // frame out and the row below is the next control's.
    const int rowFirst = !szRest.empty() && place.fCompact ? row - 1 : row;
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

  void Children(HWND hwnd, bool fBand) {
    WindowView view;
    if (!WinQueryWindowView(hwnd, &view)) return;
    const std::vector<std::pair<HWND, CellRect>> faces = KeyFacesOf(view, fBand);
    for (const HWND hwndChild : view.children) {
      WindowView child;
      if (!WinQueryWindowView(hwndChild, &child) || (child.flStyle & WS_VISIBLE) == 0) continue;
      const bool fInBand = fBand || InBandPanel(child);
      if (const std::optional<ControlKind> kind = ControlKindOf(child)) {
        const RECTL rcl = WinRectInAncestor(child, place.hwndRoot);
        const CellRect cells = Cells(rcl, fInBand);
        switch (*kind) {
          case ControlKind::PushButton:
            for (const auto& [hwndKey, face] : faces) {
              if (hwndKey == hwndChild) PushButton(child, face);
            }
            break;
          case ControlKind::Selector:
            Selector(child, rcl, cells, fInBand);
            break;
          case ControlKind::Text:
            Text(child, rcl, cells, fInBand);
            break;
          case ControlKind::GroupBox:
            // With too few rows for a box's edges the keys inside would
            // cover them.
            if (!fInBand || place.fBandBoxes) GroupBox(child, cells);
            break;
          case ControlKind::Icon:
            Icon(child, cells);
            break;
        }
      }
      Children(hwndChild, fInBand);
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
  p.hwndBand = BandOf(p.hwndRoot, &p.rclBand);
  if (p.hwndBand == NULLHANDLE) {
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
    for (const RowTier& t : tiers) {
      if (ColumnOf(p.cx, t.top) + extra <= cols && RowsWith(p, t) + extra <= rows) {
        tier = &t;
        p.level = t.level;
        break;
      }
    }
    p.scale = tier->top;
    p.scaleBand = tier->band;
    p.fBandBoxes = tier->fBoxes;
    p.fCompact = tier->fCompact;
    p.bandRow = RowOf(p.cy - p.rclBand.yTop, p.scale);
    p.box.rows = RowsWith(p, *tier);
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

void NeededSize(const TopPlacement& place, int* pcols, int* prows) {
  const CellScale scale = ScaleAtLevel(place.levelMin);
  const int extra = place.fMain ? 2 : 0;
  *pcols = ColumnOf(place.cx, scale) + extra;
  *prows = (place.hwndBand != NULLHANDLE ? RowsWith(place, TiersOf(place.levelMin).back())
                                         : RowOf(place.cy, scale)) +
           extra;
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
  painter.Children(place.hwndRoot, false);
}

bool ControlCells(const TopPlacement& place, HWND hwndControl, CellRect* pcells) {
  WindowView view;
  if (!WinQueryWindowView(hwndControl, &view) || !ControlKindOf(view)) return false;
  Canvas canvas;
  const Painter painter{canvas, place, place.scale};
  // In the band when the root's child that holds it is a panel of the band.
  bool fBand = false;
  HWND hwnd = view.hwndParent;
  while (hwnd != place.hwndRoot) {
    WindowView ancestor;
    if (hwnd == NULLHANDLE || !WinQueryWindowView(hwnd, &ancestor)) return false;
    fBand = fBand || painter.InBandPanel(ancestor);
    hwnd = ancestor.hwndParent;
  }
  if (ControlKindOf(view) != ControlKind::PushButton) {
    *pcells = painter.OnScreen(painter.Cells(WinRectInAncestor(view, place.hwndRoot), fBand));
    return true;
  }
  WindowView parent;
  if (!WinQueryWindowView(view.hwndParent, &parent)) return false;
  for (const auto& [hwndKey, face] : painter.KeyFacesOf(parent, fBand)) {
    if (hwndKey != hwndControl) continue;
    *pcells = painter.OnScreen(face);
    return true;
  }
  return false;
}

}  // namespace term
