#include "painter.h"

#include <algorithm>
#include <optional>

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
      items.push_back({*kind, WinRectInAncestor(child, hwndRoot), child.szText});
    }
    CollectItems(hwndChild, hwndRoot, items);
  }
}

// A level's scale with rows of halfUnits / 2 units instead of 7, as many
// cells across.
CellScale RowScale(int level, LONG halfUnits) {
  CellScale scale = ScaleAtLevel(level);
  scale.numY = halfUnits;
  scale.denY *= 2;
  return scale;
}

// How the rows are drawn when the root does not fit at its smallest level,
// tried in order: the band with rows of 8 units below the calculator as it
// is; then, for a terminal of 24 rows, the calculator above the band with a
// row per key (14 units) and the band with rows of 9.5 units, without the
// edges of its boxes. In half units.
struct RowTier {
  LONG numYTop;
  LONG numYBand;
};
constexpr RowTier kTiers[] = {{14, 16}, {28, 19}};

RECTL InBand(const RECTL& rcl, const RECTL& rclBand) {
  return {rcl.xLeft, rcl.yBottom - rclBand.yBottom, rcl.xRight, rcl.yTop - rclBand.yBottom};
}

// The band's top row at the root's scale, and the root's rows with the
// band drawn compact.
int BandRow(const TopPlacement& place, int level, const RowTier& tier) {
  return RowOf(place.cy - place.rclBand.yTop, RowScale(level, tier.numYTop));
}
int CompactRows(const TopPlacement& place, int level, const RowTier& tier) {
  return BandRow(place, level, tier) +
         RowOf(place.rclBand.yTop - place.rclBand.yBottom, RowScale(level, tier.numYBand));
}

HWND BandOf(HWND hwndRoot, RECTL* prcl) {
  WindowView root;
  if (!WinQueryWindowView(hwndRoot, &root)) return NULLHANDLE;
  for (const HWND hwndChild : root.children) {
    WindowView child;
    if (!WinQueryWindowView(hwndChild, &child) || (child.flStyle & WS_VISIBLE) == 0) continue;
    if (!ControlKindOf(child) && !child.children.empty() && child.rcl.yBottom == 0) {
      *prcl = child.rcl;
      return hwndChild;
    }
  }
  return NULLHANDLE;
}

struct Painter {
  Canvas& canvas;
  const TopPlacement& place;
  CellScale scale;

  // A rectangle in the root's units as cells of the root.
  CellRect Cells(const RECTL& rcl, bool fBand) const {
    if (!fBand) return CellsOfRect(rcl, place.cy, scale);
    CellRect cells = CellsOfRect(InBand(rcl, place.rclBand), BandHeight(), BandScale());
    cells.row += place.bandRow;
    return cells;
  }
  LONG BandHeight() const { return place.rclBand.yTop - place.rclBand.yBottom; }
  CellScale BandScale() const { return RowScale(place.level, place.numYBand); }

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
    const CellRect face = OnScreen(FaceOf(ControlKind::PushButton, cells));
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
    const int row = place.box.row + (fBand ? place.bandRow + MiddleRowOf(InBand(rcl, place.rclBand),
                                                                         BandHeight(), BandScale())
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
    const int row = (view.flStyle & DT_VCENTER) != 0 ? MiddleRow(rcl, area, fBand) : area.row;
    Label(area, view.szText, view.flStyle, row, style, view.hwnd);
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
    for (const HWND hwndChild : view.children) {
      WindowView child;
      if (!WinQueryWindowView(hwndChild, &child) || (child.flStyle & WS_VISIBLE) == 0) continue;
      const bool fInBand = fBand || (place.fCompact && hwndChild == place.hwndBand);
      if (const std::optional<ControlKind> kind = ControlKindOf(child)) {
        const RECTL rcl = WinRectInAncestor(child, place.hwndRoot);
        const CellRect cells = Cells(rcl, fInBand);
        switch (*kind) {
          case ControlKind::PushButton:
            PushButton(child, cells);
            break;
          case ControlKind::Selector:
            Selector(child, rcl, cells, fInBand);
            break;
          case ControlKind::Text:
            Text(child, rcl, cells, fInBand);
            break;
          case ControlKind::GroupBox:
            // At a row per key the band has no row to spare for a box's
            // edges: the keys inside would cover them.
            if (!fInBand || place.numYTop == kTiers[0].numYTop) GroupBox(child, cells);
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
  p.level = LevelThatFits(p.cx, p.cy, extra, extra, p.levelMin, cols, rows);
  p.hwndBand = BandOf(p.hwndRoot, &p.rclBand);
  if (p.level == 0 && p.hwndBand != NULLHANDLE &&
      ColumnOf(p.cx, ScaleAtLevel(p.levelMin)) + extra <= cols) {
    for (const RowTier& tier : kTiers) {
      if (CompactRows(p, p.levelMin, tier) + extra > rows) continue;
      p.level = p.levelMin;
      p.fCompact = true;
      p.numYTop = tier.numYTop;
      p.numYBand = tier.numYBand;
      p.bandRow = BandRow(p, p.level, tier);
      break;
    }
  }
  const CellScale scale = RowScale(p.level == 0 ? p.levelMin : p.level, p.numYTop);
  p.box.cols = ColumnOf(p.cx, scale);
  p.box.rows = p.fCompact ? CompactRows(p, p.level, {p.numYTop, p.numYBand}) : RowOf(p.cy, scale);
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
  *prows = (place.hwndBand != NULLHANDLE ? CompactRows(place, place.levelMin, std::end(kTiers)[-1])
                                         : RowOf(place.cy, scale)) +
           extra;
}

void PaintTop(Canvas& canvas, const TopPlacement& place) {
  Painter painter{canvas, place,
                  RowScale(place.level == 0 ? place.levelMin : place.level, place.numYTop)};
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

}  // namespace term
