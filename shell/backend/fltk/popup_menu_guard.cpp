#include "popup_menu_guard.h"

#include <FL/Fl_Window.H>

namespace kelvora::fltk {

namespace {

bool fMaySelectNothing = false;

// Well inside the menu window: the toolkit selects an item there. Its
// border and the strip below the last item select none.
bool OverAnItem() {
  const Fl_Window* menu = Fl::grab();
  if (menu == nullptr) return false;
  const int x = Fl::event_x_root() - menu->x();
  const int y = Fl::event_y_root() - menu->y();
  const int edge = Fl::box_dx(menu->box()) + 2;
  return x >= edge && x < menu->w() - edge && y >= edge && y < menu->h() - 2 * edge - 4;
}

bool MovesUp() {
  const int key = Fl::event_key();
  return key == FL_BackSpace || key == FL_Up || key == 0xFE20 /* ISO_Left_Tab */ ||
         (key == FL_Tab && Fl::event_shift() != 0);
}

int Dispatch(int event, Fl_Window* window) {
  switch (event) {
    case FL_ENTER:
    case FL_MOVE:
    case FL_DRAG:
    case FL_PUSH:
      fMaySelectNothing = !OverAnItem();
      break;
    case FL_KEYBOARD:
      if (fMaySelectNothing && MovesUp()) return 1;
      if (Fl::event_key() == FL_Escape) fMaySelectNothing = true;
      break;
    default:
      break;
  }
  return Fl::handle_(event, window);
}

}  // namespace

PopupMenuGuard::PopupMenuGuard() : previous_(Fl::event_dispatch()) {
  // The popup starts in the first menu with no item chosen, which is safe.
  fMaySelectNothing = false;
  Fl::event_dispatch(Dispatch);
}

PopupMenuGuard::~PopupMenuGuard() { Fl::event_dispatch(previous_); }

}  // namespace kelvora::fltk
