// The yardstick: a bare FLTK program with one fixed window of the given
// size, 46 plain buttons and a label. With KELVORA_PAINT_FD set it writes
// "painted" to that descriptor once its first paint has reached the server,
// as kelvora does.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool fPainted = false;

class BareWindow : public Fl_Window {
 public:
  using Fl_Window::Fl_Window;
  void draw() override {
    Fl_Window::draw();
    fPainted = true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 398;
  const int h = argc > 2 ? std::atoi(argv[2]) : 265;
  int fdPainted = -1;
  if (const char* sz = std::getenv("KELVORA_PAINT_FD")) fdPainted = std::atoi(sz);
  BareWindow window(w, h, "Bare");
  Fl_Box label(8, 4, w - 16, h / 8, "0");
  label.box(FL_DOWN_BOX);
  static std::string labels[46];
  const int cols = 7;
  const int bw = (w - 16) / cols;
  const int bh = (h - h / 8 - 16) / 7;
  for (int i = 0; i < 46; ++i) {
    labels[i] = std::to_string(i);
    new Fl_Button(8 + (i % cols) * bw, h / 8 + 8 + (i / cols) * bh, bw, bh, labels[i].c_str());
  }
  window.end();
  window.size_range(w, h, w, h);
  window.show(argc > 2 ? 1 : argc, argv);
  while (true) {
    Fl::flush();
    if (fPainted && fdPainted >= 0) {
      XSync(fl_display, False);
      if (write(fdPainted, "painted\n", 8) < 0) {
        // Nobody listens.
      }
      close(fdPainted);
      fdPainted = -1;
    }
    if (Fl::wait() == 0 && Fl::first_window() == nullptr) break;
  }
  return 0;
}
