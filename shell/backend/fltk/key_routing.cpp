// Keys pressed in a toolkit window, delivered to the layer.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>

#include "fltk_backend.h"
#include "keys.h"
#include "winlayer/input.h"

namespace kelvora::fltk {

namespace {

// The toolkit folds the keypad into the cursor keys; the key's second
// level tells the keypad's digits apart.
int KeypadKey(int key) {
  if (fl_xevent == nullptr || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease)) {
    return key;
  }
  XKeyEvent event = fl_xevent->xkey;
  const KeySym ks = XLookupKeysym(&event, 1);
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return FL_KP + '0' + static_cast<int>(ks - XK_KP_0);
  if (ks == XK_KP_Decimal) return FL_KP + '.';
  return key;
}

}  // namespace

bool FltkBackend::Key(TopWindow& top, bool fDown) {
  const bool fXKey =
      fl_xevent != nullptr && (fl_xevent->type == KeyPress || fl_xevent->type == KeyRelease);
  const unsigned keycode = fXKey ? fl_xevent->xkey.keycode : 0;
  const TranslatedKey key =
      TranslateKey({KeypadKey(Fl::event_key()), Fl::event_state(),
                    std::string_view(Fl::event_text(),
                                     static_cast<std::size_t>(std::max(0, Fl::event_length()))),
                    keycode, fDown});
  switch (key.route) {
    case KeyRoute::Ignore:
      return true;
    case KeyRoute::Close:
      CloseRequested(top);
      return true;
    case KeyRoute::SystemMenu:
      if (top.fMain) ShowSystemMenu(top, 0, 0);
      return true;
    case KeyRoute::Message:
      break;
  }
  // Dialogs get their keys too: the layer's dialog procedure answers Enter
  // and Esc.
  WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
  return true;
}

void FltkBackend::CloseRequested(TopWindow& top) { WinInputClose(top.hwndFrame()); }

}  // namespace kelvora::fltk
