// The toolkit's options, fixed without its preferences files.
#pragma once

namespace kelvora::fltk {

// FLTK reads its options from preferences files the first time a widget
// asks for one (a button taking focus or a click, a scrollbar, a focus
// box), and on the way creates and rewrites those files under /etc and in
// the home folder. The calculator keeps no settings: this sets the options
// to the toolkit's own defaults and marks them read, so those files are
// never opened. Call it before any widget exists.
void FixToolkitOptions();

}  // namespace kelvora::fltk
