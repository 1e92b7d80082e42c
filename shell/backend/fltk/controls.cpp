// Drawing and mouse handling of the controls and the top-level windows.
#include "controls.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "fltk_backend.h"
#include "winlayer/code_page.h"
#include "winlayer/input.h"

namespace kelvora::fltk {

int Look::Px(int n) const { return std::max(1, static_cast<int>(std::lround(n * dpi / 96.0))); }

// "N.Face": N points of the face; the faces of the old system map onto the
// toolkit's three. The system's fixed-pitch face is the system face set in
// cells (*pfCells): a face of its own, opened at start-up for the display
// alone, cost the first paint a tenth of its time and half a megabyte.
void Look::Font(std::string_view szFontNameSize, int* pfont, int* ppx, bool* pfCells) const {
  *pfont = FL_HELVETICA;
  *ppx = sysFontPx;
  *pfCells = false;
  const std::size_t dot = szFontNameSize.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 3) return;
  int points = 0;
  for (const char ch : szFontNameSize.substr(0, dot)) {
    if (ch < '0' || ch > '9') return;
    points = points * 10 + (ch - '0');
  }
  const std::string_view szFace = szFontNameSize.substr(dot + 1);
  if (szFace.starts_with("Tms") || szFace.starts_with("Times")) *pfont = FL_TIMES;
  if (szFace.starts_with("Courier")) *pfont = FL_COURIER;
  *pfCells = szFace.ends_with("Monospaced");
  if (FontIsBold(szFace)) *pfont |= FL_BOLD;
  *ppx = *pfont == FL_COURIER ? FixedPitchPx(points)
                              : std::max(6, static_cast<int>(std::lround(points * dpi / 72.0)));
}

// A fixed-pitch face lays text out in columns that must fit their control,
// which is measured in dialog units: its cell keeps the width it has at
// 96 dpi in step with the dialog unit here (the system font's average
// width), nearest the size its points give among the sizes that do so.
int Look::FixedPitchPx(int points) const {
  const int pxNominal = std::max(6, static_cast<int>(std::lround(points * dpi / 72.0)));
  if (points <= 0 || points >= static_cast<int>(fixedPitchPx_.size())) return pxNominal;
  int& px = fixedPitchPx_[static_cast<std::size_t>(points)];
  if (px != 0) return px;
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr int kSystemFontPx96 = 13;  // 10 points at 96 dpi
  fl_font(FL_HELVETICA, kSystemFontPx96);
  const double cxChar96 = std::max(1.0, std::round(fl_width(kAlphabet, 52) / 52.0));
  fl_font(FL_COURIER, std::max(6, static_cast<int>(std::lround(points * 96 / 72.0))));
  const double cell = fl_width("0", 1) * cxChar / cxChar96;
  // Every size tried opens a face of its own (about a millisecond and a
  // glyph cache each at start-up), so only the sizes next to the one that
  // scaling the nominal cell gives are tried.
  fl_font(FL_COURIER, pxNominal);
  const double cxNominal = std::max(1.0, fl_width("0", 1));
  const int sizeGuess = static_cast<int>(std::lround(cell * pxNominal / cxNominal));
  px = pxNominal;
  double best = -1;
  for (int size = std::max(6, sizeGuess - 1); size <= std::max(6, sizeGuess + 1); ++size) {
    fl_font(FL_COURIER, size);
    const double miss = std::abs(fl_width("0", 1) - cell);
    if (best < 0 || miss < best - 0.01 ||
        (miss < best + 0.01 && std::abs(size - pxNominal) < std::abs(px - pxNominal))) {
      best = miss;
      px = size;
    }
  }
  return px;
}

Fl_Color ColourOfIndex(LONG lIndex, Fl_Color colDefault) {
  const std::optional<ULONG> rgb = RgbOfColourIndex(lIndex);
  if (!rgb) return colDefault;
  return fl_rgb_color(static_cast<uchar>(*rgb >> 16), static_cast<uchar>(*rgb >> 8),
                      static_cast<uchar>(*rgb));
}

std::unique_ptr<Fl_RGB_Image> ImageOfIcon(const IconResource& icon) {
  const int cx = icon.cx;
  const int cy = icon.cy;
  auto* pixels = new uchar[static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy) * 4]();
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      const std::optional<ULONG> rgb = IconPixelRgb(icon, x, y);
      if (!rgb) continue;
      uchar* p = pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) +
                           static_cast<std::size_t>(x)) *
                              4;
      p[0] = static_cast<uchar>(*rgb >> 16);
      p[1] = static_cast<uchar>(*rgb >> 8);
      p[2] = static_cast<uchar>(*rgb);
      p[3] = 0xFF;
    }
  }
  auto image = std::make_unique<Fl_RGB_Image>(pixels, cx, cy, 4);
  image->alloc_array = 1;  // the image frees the pixels
  return image;
}

Control::Control(HWND hwnd, ControlKind kind) : Fl_Widget(0, 0, 1, 1), hwnd_(hwnd), kind_(kind) {
  clear_visible_focus();
}

void Control::Refresh(const WindowView& view, const Look& look, Fl_Color colParentBack) {
  // Split after the conversion: the underline wants a byte offset in UTF-8.
  MnemonicLabel label = SplitMnemonic(Utf8FromCp866(view.szText));
  text_ = std::move(label.szText);
  iMnemonic_ = label.iMnemonic;
  fEnabled_ = view.fEnabled;
  fChecked_ = view.usChecked != 0;
  flStyle_ = view.flStyle;
  int font = FL_HELVETICA;
  look.Font(view.pp.szFontNameSize, &font, &fontPx_, &fCells_);
  font_ = static_cast<Fl_Font>(font);
  lineWidth_ = look.Px(1);
  const bool fButton = kind_ == ControlKind::PushButton;
  colFore_ = ColourOfIndex(view.pp.lForeground, FL_BLACK);
  colBack_ =
      ColourOfIndex(view.pp.lBackground, fButton ? ColourOfIndex(15, FL_GRAY) : colParentBack);
  if (view.icon != iconSource_) {
    iconSource_ = view.icon;
    icon_ = view.icon != nullptr ? ImageOfIcon(*view.icon) : nullptr;
    scaledIcon_.reset();
  }
  // The About dialog gives its icon 16 dialog units; the help hints' icon
  // of no size shows as large.
  iconSide_ = std::max(1, std::min(16 * look.cxChar / 4, 16 * look.cyChar / 8));
  // Its own style: the windows around it show or hide themselves.
  if ((view.flStyle & WS_VISIBLE) != 0) {
    show();
  } else {
    hide();
  }
  if (!fEnabled_) fPressed_ = false;
  redraw();
}

void Control::DrawLabel(int x, int y, int w, int h, Fl_Align align, Fl_Color colour) {
  DrawLine(text_, iMnemonic_, x, y, w, h, align, colour);
}

// A face drawn a character a cell: the cell is its widest digit.
double Control::CellWidth() const {
  double cxCell = 0;
  if (fCells_) {
    for (const char* digit = "0123456789"; *digit != '\0'; ++digit) {
      cxCell = std::max(cxCell, fl_width(digit, 1));
    }
  }
  return cxCell;
}

// As drawn in the current font, trailing blanks left out.
double Control::TextWidth(std::string_view sz) const {
  sz = sz.substr(0, sz.find_last_not_of(' ') + 1);
  const int cb = static_cast<int>(sz.size());
  if (fCells_) return CellWidth() * fl_utf_nb_char(reinterpret_cast<const uchar*>(sz.data()), cb);
  return fl_width(sz.data(), cb);
}

// In cells each character takes the width of the face's widest digit,
// centred in it: blanks, separators and digits then have the one width a
// leading field of blanks assumes, and a number keeps its place as it grows.
void Control::DrawLine(std::string_view szLine, int iMnemonic, int x, int y, int w, int h,
                       Fl_Align align, Fl_Color colour) {
  fl_font(font_, fontPx_);
  fl_color(colour);
  const char* sz = szLine.data();
  const int cb = static_cast<int>(szLine.size());
  const double cxCell = CellWidth();
  // The x of the byte at offset ib, from the start of the text.
  const auto xAt = [&](int ib) {
    if (!fCells_) return static_cast<int>(fl_width(sz, ib));
    return static_cast<int>(
        std::lround(cxCell * fl_utf_nb_char(reinterpret_cast<const uchar*>(sz), ib)));
  };
  const int tw = xAt(cb);
  int xText = x;
  if ((align & FL_ALIGN_RIGHT) != 0) {
    xText = x + w - tw;
  } else if ((align & FL_ALIGN_LEFT) == 0) {
    xText = x + (w - tw) / 2;
  }
  const int cyFont = fl_height();
  const int yBase = (align & FL_ALIGN_TOP) != 0 ? y + cyFont - fl_descent()
                                                : y + (h - cyFont) / 2 + cyFont - fl_descent();
  fl_push_clip(x, y, w, h);
  if (!fCells_) {
    fl_draw(sz, cb, xText, yBase);
  } else {
    int iCell = 0;
    for (int ib = 0; ib < cb; ++iCell) {
      const int cbChar = std::max(1, fl_utf8len1(sz[ib]));
      if (sz[ib] != ' ') {
        const double xCentred = iCell * cxCell + (cxCell - fl_width(sz + ib, cbChar)) / 2;
        fl_draw(sz + ib, cbChar, xText + static_cast<int>(std::lround(xCentred)), yBase);
      }
      ib += cbChar;
    }
  }
  if (iMnemonic >= 0 && iMnemonic < cb) {
    const int xU = xText + xAt(iMnemonic);
    const int cbU = std::max(1, fl_utf8len1(sz[iMnemonic]));
    const int wU = fCells_ ? xAt(iMnemonic + cbU) - xAt(iMnemonic)
                           : static_cast<int>(fl_width(sz + iMnemonic, cbU));
    fl_rectf(xU, yBase + 1, std::max(1, wU), lineWidth_);
  }
  fl_pop_clip();
}

// A text that may break takes a second line where it is wider than the
// control and the control is high enough for two; a separator that ends
// the first line may hang past the edge.
void Control::DrawText(Fl_Align align, Fl_Color colour) {
  fl_font(font_, fontPx_);
  const int cyFont = fl_height();
  if ((flStyle_ & DT_WORDBREAK) == 0 || h() < 2 * cyFont || TextWidth(text_) <= w()) {
    fCut_ = TextWidth(text_) > w();
    DrawLabel(x(), y(), w(), h(), align, colour);
    return;
  }
  const int cols = static_cast<int>(w() / std::max(1.0, fCells_ ? CellWidth() : fl_width("0", 1)));
  const std::string_view szFirst = FirstTextLine(text_, cols);
  std::string_view szRest = std::string_view(text_).substr(szFirst.size());
  szRest = szRest.substr(0, szRest.find_last_not_of(' ') + 1);
  fCut_ = TextWidth(szFirst.substr(0, szFirst.find_last_not_of('\'') + 1)) > w() ||
          TextWidth(szRest) > w();
  const int yTop = (align & FL_ALIGN_TOP) != 0 ? y() : y() + (h() - 2 * cyFont) / 2;
  const auto alignLine = static_cast<Fl_Align>(align | FL_ALIGN_TOP);
  DrawLine(szFirst, -1, x(), yTop, w(), cyFont, alignLine, colour);
  DrawLine(szRest, -1, x(), yTop + cyFont, w(), cyFont, alignLine, colour);
}

void Control::draw() {
  const Fl_Color colText = fEnabled_ ? colFore_ : fl_color_average(colFore_, colBack_, 0.45f);
  const int lw = lineWidth_;
  switch (kind_) {
    case ControlKind::PushButton: {
      fl_color(colBack_);
      fl_rectf(x(), y(), w(), h());
      const Fl_Color colLight = fl_color_average(FL_WHITE, colBack_, 0.55f);
      const Fl_Color colDark = fl_color_average(FL_BLACK, colBack_, 0.6f);
      fl_color(fPressed_ ? colDark : colLight);
      fl_rectf(x(), y(), w(), lw);
      fl_rectf(x(), y(), lw, h());
      fl_color(fPressed_ ? colLight : colDark);
      fl_rectf(x(), y() + h() - lw, w(), lw);
      fl_rectf(x() + w() - lw, y(), lw, h());
      if (isDefault()) {
        fl_color(FL_BLACK);
        fl_rect(x(), y(), w(), h());
      }
      const int shift = fPressed_ ? lw : 0;
      DrawLabel(x() + shift, y() + shift, w(), h(), FL_ALIGN_CENTER, colText);
      break;
    }
    case ControlKind::Selector: {
      fl_color(colBack_);
      fl_rectf(x(), y(), w(), h());
      fl_font(font_, fontPx_);
      const int d = std::max(4, std::min(h() - 2, fl_height() - fl_descent()));
      const int yBox = y() + (h() - d) / 2;
      fl_color(FL_WHITE);
      fl_pie(x() + 1, yBox, d, d, 0, 360);
      fl_color(fEnabled_ ? FL_BLACK : colText);
      fl_line_style(FL_SOLID, lw);
      fl_arc(x() + 1, yBox, d, d, 0, 360);
      fl_line_style(0);
      if (fChecked_) {
        const int dDot = std::max(2, d / 2);
        fl_pie(x() + 1 + (d - dDot) / 2, yBox + (d - dDot) / 2, dDot, dDot, 0, 360);
      }
      const int xText = x() + d + d / 2 + 2;
      DrawLabel(xText, y(), w() - (xText - x()), h(), FL_ALIGN_LEFT, colText);
      break;
    }
    case ControlKind::Text: {
      const ULONG fl = flStyle_;
      Fl_Align align = (fl & DT_RIGHT) != 0    ? FL_ALIGN_RIGHT
                       : (fl & DT_CENTER) != 0 ? FL_ALIGN_CENTER
                                               : FL_ALIGN_LEFT;
      if ((fl & DT_VCENTER) == 0) align |= FL_ALIGN_TOP;
      fl_color(colBack_);
      fl_rectf(x(), y(), w(), h());
      DrawText(align, colText);
      break;
    }
    case ControlKind::GroupBox: {
      fl_color(colFore_);
      for (int i = 0; i < lw; ++i) fl_rect(x() + i, y() + i, w() - 2 * i, h() - 2 * i);
      if (!text_.empty()) {
        fl_font(font_, fontPx_);
        // The label breaks the top edge.
        const int tw = static_cast<int>(TextWidth(text_));
        fl_color(colBack_);
        fl_rectf(x() + 2 * lw, y(), std::min(tw + 2 * lw, w() - 4 * lw), lw);
        DrawLabel(x() + 3 * lw, y(), w() - 5 * lw, fl_height(), FL_ALIGN_LEFT | FL_ALIGN_TOP,
                  colText);
      }
      break;
    }
    case ControlKind::Icon:
      DrawIcon();
      break;
  }
}

// The icon keeps its shape and fits the control, scaled with the dialog.
void Control::DrawIcon() {
  const int side = std::min(w(), h());
  if (!icon_ || side <= 0) return;
  if (!scaledIcon_ || scaledIcon_->w() != side) {
    const Fl_RGB_Scaling scaling = Fl_Image::RGB_scaling();
    Fl_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
    scaledIcon_.reset(icon_->copy(side, side));
    Fl_Image::RGB_scaling(scaling);
  }
  scaledIcon_->draw(x(), y());
}

// An icon static of no size takes the icon's size, growing up from its
// lower-left corner as the window system's coordinates have it.
void Control::resize(int x, int y, int w, int h) {
  if (kind_ == ControlKind::Icon && w <= 0 && h <= 0) {
    Fl_Widget::resize(x, y - iconSide_, iconSide_, iconSide_);
  } else {
    Fl_Widget::resize(x, y, w, h);
  }
}

int Control::handle(int event) {
  if (event == FL_MOUSEWHEEL) {
    if (Fl::event_dy() == 0) return 0;
    WinInputWheel(hwnd_, Fl::event_dy() * kWheelLines);
    return 1;
  }
  if (kind_ != ControlKind::PushButton && kind_ != ControlKind::Selector) return 0;
  switch (event) {
    case FL_PUSH:
      // A right click anywhere opens the system menu: the window takes it.
      if (Fl::event_button() == FL_RIGHT_MOUSE) return 0;
      if (Fl::event_button() != FL_LEFT_MOUSE) return 1;
      fPressed_ = fEnabled_;
      redraw();
      return 1;
    case FL_DRAG: {
      const bool fInside = Fl::event_inside(this) != 0;
      if (fEnabled_ && fPressed_ != fInside) {
        fPressed_ = fInside;
        redraw();
      }
      return 1;
    }
    case FL_RELEASE:
      if (Fl::event_button() != FL_LEFT_MOUSE) return 1;
      if (fPressed_) {
        fPressed_ = false;
        redraw();
        // The layer decides again whether the control takes the click.
        if (Fl::event_inside(this)) WinInputClick(hwnd_);
      }
      return 1;
    case FL_ENTER:
    case FL_LEAVE:
      return 1;  // the pointer rests on the key: its tooltip may show
    default:
      return 0;  // never the keyboard focus: the client keeps it
  }
}

TopWindow::TopWindow(FltkBackend& backend, HWND hwndFrame, int w, int h)
    : Fl_Window(w, h), backend_(backend), hwndFrame_(hwndFrame) {
  end();
  xclass("kelvora");
  callback([](Fl_Widget* widget, void*) {
    auto* top = static_cast<TopWindow*>(widget);
    top->backend_.CloseRequested(*top);
  });
}

int TopWindow::handle(int event) {
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
      return 1;  // keys come to the window itself
    case FL_KEYDOWN:
    case FL_SHORTCUT:
      return backend_.Key(*this, true) ? 1 : 0;
    case FL_KEYUP:
      return backend_.Key(*this, false) ? 1 : 0;
    case FL_PUSH:
      if (backend_.EndPointerTracking(*this)) return 1;
      if (Fl_Window::handle(event) != 0) return 1;  // a control took it
      if (Fl::event_button() == FL_LEFT_MOUSE) {
        fButtonDown = true;
        xPressRoot = xLastRoot = Fl::event_x_root();
        yPressRoot = yLastRoot = Fl::event_y_root();
        xPressWin = x();
        yPressWin = y();
      }
      backend_.BackgroundPress(*this, Fl::event_button(), Fl::event_x(), Fl::event_y());
      return 1;
    case FL_DRAG:
    case FL_MOVE:
      if (fButtonDown || backend_.Tracking(*this)) {
        xLastRoot = Fl::event_x_root();
        yLastRoot = Fl::event_y_root();
        backend_.Dragged(*this);
        return 1;
      }
      return Fl_Window::handle(event);
    case FL_RELEASE:
      if (Fl::event_button() == FL_LEFT_MOUSE && fButtonDown) {
        fButtonDown = false;
        xLastRoot = Fl::event_x_root();
        yLastRoot = Fl::event_y_root();
        backend_.Dragged(*this);
        return 1;
      }
      return Fl_Window::handle(event);
    default:
      return Fl_Window::handle(event);
  }
}

void TopWindow::draw() {
  if ((damage() & ~FL_DAMAGE_CHILD) != 0) {
    DrawBackground();
    draw_children();
  } else {
    RepaintDamagedControls();
  }
  fPainted = true;
}

// The frame fills the client's background; a dialog gets its border.
void TopWindow::DrawBackground() {
  fl_color(color());
  fl_rectf(0, 0, w(), h());
  if (fDrawnBorder) {
    const int b = static_cast<int>(backend_.Metrics().cxBorder);
    fl_color(fl_rgb_color(0x80, 0x80, 0x80));
    for (int i = 0; i < b; ++i) fl_rect(i, i, w() - 2 * i, h() - 2 * i);
    fl_color(FL_BLACK);
    fl_rect(0, 0, w(), h());
  }
}

// Controls overlap: C/E covers part of 0, Bin part of Oct, every key its
// neighbours by a unit. A control drawn alone would paint over them, so
// its rectangle is painted again as a whole, every control in template
// order.
void TopWindow::RepaintDamagedControls() {
  struct Rect {
    int x, y, w, h;
  };
  std::vector<Rect> damaged;
  for (int i = 0; i < children(); ++i) {
    const Fl_Widget& c = *child(i);
    if (c.damage() != 0 && c.visible()) damaged.push_back({c.x(), c.y(), c.w(), c.h()});
  }
  for (const Rect& r : damaged) {
    fl_push_clip(r.x, r.y, r.w, r.h);
    DrawBackground();
    for (int i = 0; i < children(); ++i) draw_child(*child(i));
    fl_pop_clip();
  }
  for (int i = 0; i < children(); ++i) child(i)->clear_damage();
}

void TopWindow::resize(int x, int y, int w, int h) {
  const bool fMoved = x != this->x() || y != this->y();
  Fl_Window::resize(x, y, w, h);
  if (fMoved && !fSyncing && shown()) backend_.MovedByUser(*this);
}

}  // namespace kelvora::fltk
