// Keeps FLTK 1.3's popup menu from indexing before its window array.
#pragma once

#include <FL/Fl.H>

namespace kelvora::fltk {

// FLTK 1.3 marks "no item selected" with menu number -1 once the pointer
// leaves the menu (or after Esc); BackSpace, Up and Shift+Tab then read
// the menu window at index -1 and crash. While a guard lives, those keys
// are dropped whenever no item may be selected.
class PopupMenuGuard {
 public:
  PopupMenuGuard();
  ~PopupMenuGuard();
  PopupMenuGuard(const PopupMenuGuard&) = delete;
  PopupMenuGuard& operator=(const PopupMenuGuard&) = delete;

 private:
  Fl_Event_Dispatch previous_;
};

}  // namespace kelvora::fltk
