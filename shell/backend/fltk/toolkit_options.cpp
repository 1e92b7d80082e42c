#include "toolkit_options.h"

#include <FL/Fl.H>

namespace kelvora::fltk {

namespace {

// The flags are private to Fl; an explicit instantiation may name them
// (access is not checked there), and the friend it defines sets them.
template <unsigned char* pRead, unsigned char (*pOptions)[Fl::OPTION_LAST]>
struct OptionFlags {
  friend void SetOptionFlags() {
    // FLTK's defaults when no preferences file says otherwise.
    (*pOptions)[Fl::OPTION_ARROW_FOCUS] = 0;
    (*pOptions)[Fl::OPTION_VISIBLE_FOCUS] = 1;
    (*pOptions)[Fl::OPTION_DND_TEXT] = 1;
    (*pOptions)[Fl::OPTION_SHOW_TOOLTIPS] = 1;
    (*pOptions)[Fl::OPTION_FNFC_USES_GTK] = 1;
    *pRead = 1;
  }
};

void SetOptionFlags();
template struct OptionFlags<&Fl::options_read_, &Fl::options_>;

}  // namespace

void FixToolkitOptions() { SetOptionFlags(); }

}  // namespace kelvora::fltk
