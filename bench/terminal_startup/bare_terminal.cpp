// The yardstick for the calculator's start-up in a terminal: a bare ncurses
// program of ours that draws a frame of the calculator's size (73 x 20
// cells, titled, in the window colour) and waits for a key.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_CTYPE, "");
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return 1;
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  short pair = 0;
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    init_pair(1, COLOR_BLACK, COLOR_WHITE);
    pair = 1;
  }
  constexpr int kCols = 73;
  constexpr int kRows = 20;
  WINDOW* frame = newwin(kRows, kCols, (LINES - kRows) / 2, (COLS - kCols) / 2);
  wbkgd(frame, COLOR_PAIR(pair));
  box(frame, 0, 0);
  mvwaddstr(frame, 0, (kCols - 9) / 2, " Kelvora ");
  wnoutrefresh(stdscr);
  wnoutrefresh(frame);
  doupdate();
  wgetch(frame);
  delwin(frame);
  endwin();
  delscreen(screen);
  return 0;
}
