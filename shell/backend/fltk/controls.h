// The toolkit's side of the window tree: one top-level window per frame
// and one widget per control. Both draw what the layer's view says.
#pragma once

#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <array>
#include <memory>
#include <string>

#include "winlayer/backend_kit.h"

namespace kelvora::fltk {

class FltkBackend;

// Fonts and sizes of this display.
struct Look {
  double dpi = 96;
  int cxChar = 8;  // average character width of the system font
  int cyChar = 16;
  int sysFontPx = 13;
  int Px(int n) const;  // a size given for 96 dpi
  // *pfCells: its characters are drawn in cells of one width.
  void Font(std::string_view szFontNameSize, int* pfont, int* ppx, bool* pfCells) const;

 private:
  int FixedPitchPx(int points) const;
  mutable std::array<int, 100> fixedPitchPx_{};  // by points, once measured
};

Fl_Color ColourOfIndex(LONG lIndex, Fl_Color colDefault);
// A 16-colour icon resource as an image with transparency.
std::unique_ptr<Fl_RGB_Image> ImageOfIcon(const IconResource& icon);

class Control : public Fl_Widget {
 public:
  Control(HWND hwnd, ControlKind kind);
  HWND hwnd() const { return hwnd_; }
  ControlKind kind() const { return kind_; }
  // Reads the layer's state again.
  void Refresh(const WindowView& view, const Look& look, Fl_Color colParentBack);
  const std::string& text() const { return text_; }  // as drawn, UTF-8, without the tilde
  int mnemonic() const { return iMnemonic_; }
  bool enabled() const { return fEnabled_; }
  bool checked() const { return fChecked_; }
  bool isDefault() const { return (flStyle_ & BS_DEFAULT) != 0; }
  void draw() override;
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;

 private:
  void DrawIcon();
  void DrawLabel(int x, int y, int w, int h, Fl_Align align, Fl_Color colour);

  HWND hwnd_;
  ControlKind kind_;
  std::string text_;
  int iMnemonic_ = -1;  // byte offset of the underlined character
  bool fEnabled_ = true;
  bool fChecked_ = false;
  bool fPressed_ = false;
  ULONG flStyle_ = 0;
  Fl_Color colFore_ = FL_BLACK;
  Fl_Color colBack_ = FL_WHITE;
  Fl_Font font_ = FL_HELVETICA;
  int fontPx_ = 13;
  bool fCells_ = false;  // a character a cell: the system's fixed-pitch face
  int lineWidth_ = 1;
  std::unique_ptr<Fl_RGB_Image> icon_;
  std::unique_ptr<Fl_Image> scaledIcon_;
  const IconResource* iconSource_ = nullptr;
  int iconSide_ = 32;  // pixels of an icon static of no size
};

class TopWindow : public Fl_Window {
 public:
  TopWindow(FltkBackend& backend, HWND hwndFrame, int w, int h);
  HWND hwndFrame() const { return hwndFrame_; }
  int handle(int event) override;
  void draw() override;
  void resize(int x, int y, int w, int h) override;

  bool fMain = false;  // has a client: the window manager draws its frame
  bool fPendingShow = false;
  bool fDrawnBorder = false;  // a dialog border drawn by us
  bool fSyncing = false;      // moving because the layer said so
  bool fPainted = false;
  bool fAbove = false;  // Always on Top asked for, applied whenever the window maps
  int cAboveAsks = 0;   // asks since the window last mapped
  RECTL rclContent{};   // what the window shows, in frame coordinates
  std::string szTitle;
  std::string szIconName;
  std::unique_ptr<Fl_RGB_Image> iconImage;

  // Frame dragging, in screen coordinates.
  bool fButtonDown = false;
  int xPressRoot = 0, yPressRoot = 0, xPressWin = 0, yPressWin = 0;
  int xLastRoot = 0, yLastRoot = 0;

 private:
  void DrawBackground();
  void RepaintDamagedControls();

  FltkBackend& backend_;
  HWND hwndFrame_;
};

}  // namespace kelvora::fltk
