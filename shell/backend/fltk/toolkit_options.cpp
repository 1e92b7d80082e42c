#include "toolkit_options.h"

#include <FL/Fl.H>

// Written against FLTK 1.3.8, whose Fl keeps the options in the private
// statics options_[OPTION_LAST] and options_read_, read once from the
// preferences. FLTK 1.4 reads them differently: look again before moving on.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3 && FL_PATCH_VERSION >= 8,
              "FixToolkitOptions relies on the private option flags of FLTK 1.3");

namespace kelvora::fltk {

namespace {

// The flags are private to Fl. The usual access checking does not apply to
// the names in an explicit instantiation ([temp.spec.general]/6, C++20
// [temp.spec]/6), so the instantiation below may take their addresses as
// template arguments; the friend the instantiated class defines then sets
// them, found through the declaration that follows the template.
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
