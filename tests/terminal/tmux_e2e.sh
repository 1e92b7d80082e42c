#!/bin/bash
# The calculator in a real terminal: runs kelvora --terminal in a detached
# tmux session, types and clicks into it, and reads the screen back.
#   tmux_e2e.sh KELVORA CASE
set -u
export LC_ALL=C.UTF-8
KELVORA=$1
CASE=$2
SOCKET="kelvora-e2e-$CASE-$$"
TMUX_CMD=(tmux -L "$SOCKET" -f /dev/null)
TERM_NAME=${KELVORA_E2E_TERM:-tmux-256color}
OUT=$(mktemp -d)
trap '"${TMUX_CMD[@]}" kill-server 2>/dev/null; rm -rf "$OUT"' EXIT

fail() {
  echo "FAIL ($CASE): $*" >&2
  echo "--- screen ---" >&2
  "${TMUX_CMD[@]}" capture-pane -p -t e2e >&2 2>/dev/null
  exit 1
}

# Starts kelvora in an 80x24 terminal (or the size given); after it ends
# the pane shows its exit status and the terminal's modes.
start() {
  local cols=${1:-80} rows=${2:-24} term=${3:-$TERM_NAME} args=${4:---terminal}
  local helpdir=${HELP_DIR:-$(dirname "$KELVORA")}
  # A server just killed may still hold its socket: each start has its own.
  "${TMUX_CMD[@]}" kill-server 2>/dev/null
  STARTS=$((${STARTS:-0} + 1))
  TMUX_CMD=(tmux -L "$SOCKET-$STARTS" -f /dev/null)
  "${TMUX_CMD[@]}" new-session -d -s e2e -x "$cols" -y "$rows" \
    "env -u DISPLAY ${START_ENV:-} LANG=${START_LANG:-C.UTF-8} LC_ALL= TERM=$term KELVORA_HELP_DIR=$helpdir \
     XDG_CONFIG_HOME=$OUT/config \
     sh -c 'ulimit -c 0; stty -g > $OUT/stty.before; echo \$\$ > $OUT/pid; exec $KELVORA $args'; \
     echo EXIT=\$?; stty -g > $OUT/stty.after; stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' '; echo; sleep 60"
  # What the program writes, byte for byte.
  "${TMUX_CMD[@]}" pipe-pane -t e2e "cat >> $OUT/bytes"
  wait_for "Kelvora"
}

screen() { "${TMUX_CMD[@]}" capture-pane -p -t e2e; }
keys() { "${TMUX_CMD[@]}" send-keys -t e2e "$@"; }

# How long a screen may take to show what is awaited: a bound for a
# failure only, generous for a loaded machine.
WAIT_SECONDS=${KELVORA_E2E_WAIT:-20}

# Polls until the command succeeds; false when the time is up.
wait_until() {
  local end=$((SECONDS + WAIT_SECONDS))
  while ((SECONDS < end)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

on_screen() { screen | grep -qF -- "$1"; }
off_screen() { ! on_screen "$1"; }

# Waits for the text on the screen.
wait_for() { wait_until on_screen "$1" || fail "never saw '$1'"; }
wait_gone() { wait_until off_screen "$1" || fail "'$1' stayed"; }

# The display's text and indicator: the words inside the display's frame.
display_words() {
  screen | awk '/│ *┌/ { f = 1; next } f && /└/ { exit } f { gsub("│", ""); if (NF) { print; exit } }'
}
display() { display_words | awk '{ print $1 }'; }
# The operator indicator at the display's right end.
indicator() { display_words | awk '{ print $2 }'; }

display_is() { [ "$(display)" = "$1" ]; }
expect_display() { wait_until display_is "$1" || fail "display shows '$(display)', not '$1'"; }

# A mouse click at a cell (0-based), as a terminal reports it in the
# normal tracking mode: press then release.
click() {
  local button=$1 col=$2 row=$3
  keys -H 1b 5b 4d "$(printf %x $((32 + button)))" "$(printf %x $((33 + col)))" \
    "$(printf %x $((33 + row)))"
  keys -H 1b 5b 4d 23 "$(printf %x $((33 + col)))" "$(printf %x $((33 + row)))"
}

# The column of a text's first character in a line, counted in characters:
# the machine's awk may count bytes, and the frame's lines are three bytes
# a cell.
col_in_line() {
  [[ "$1" == *"$2"* ]] || return 1
  local prefix=${1%%"$2"*}
  echo "${#prefix}"
}

# The cell of a text on the screen: "col row" of its first character.
cell_of() {
  local line col row=0
  while IFS= read -r line; do
    if col=$(col_in_line "$line" "$1"); then
      echo "$col $row"
      return 0
    fi
    row=$((row + 1))
  done < <(screen)
}

# The cell (0-based) of a text's first character in a row.
col_in_row() { col_in_line "$(screen | sed -n "$(($1 + 1))p")" "$2"; }

# The background of each cell of a row (0-based), a word a cell, as the
# pane's escape sequences set it.
backgrounds() {
  local line bg=default params p i
  local -a out=() sgr
  line=$("${TMUX_CMD[@]}" capture-pane -p -e -t e2e | sed -n "$(($1 + 1))p")
  while [ -n "$line" ]; do
    if [[ "$line" == $'\e['* ]]; then
      params=${line#$'\e['}
      params=${params%%m*}
      line=${line#$'\e['"$params"m}
      IFS=';' read -ra sgr <<<"${params:-0}"
      for ((i = 0; i < ${#sgr[@]}; i++)); do
        p=${sgr[i]}
        case $p in
          0 | 49) bg=default ;;
          4[0-7] | 10[0-7]) bg=$p ;;
          48)
            if [ "${sgr[i + 1]}" = 5 ]; then
              bg=5:${sgr[i + 2]}
              i=$((i + 2))
            else
              bg=2:${sgr[i + 2]}:${sgr[i + 3]}:${sgr[i + 4]}
              i=$((i + 4))
            fi
            ;;
          38) [ "${sgr[i + 1]}" = 5 ] && i=$((i + 2)) || i=$((i + 4)) ;;
        esac
      done
      continue
    fi
    out+=("$bg")
    line=${line:1}
  done
  echo "${out[@]}"
}

# Whether the background changes somewhere between two cells of a row: the
# keys under them are apart.
apart() {
  local -a bg
  read -ra bg <<<"$(backgrounds "$1")"
  local c
  for ((c = $2 + 1; c < $3; c++)); do
    [ "${bg[c]}" != "${bg[$2]}" ] && return 0
  done
  return 1
}

# The keys on the row of D and the next row of keys below are apart, and
# the selectors' label is on the selectors' row.
keys_apart() {
  local row rowA rowDec colAnd colLeft colD colE colF gap r
  local -a bg
  wait_for " D "
  read -r _ row <<<"$(cell_of " D ")"
  read -r _ rowA <<<"$(cell_of " A ")"
  read -r _ rowDec <<<"$(cell_of "Dec")"
  [ "$(cell_of "F3 -" | cut -d' ' -f2)" = "$rowDec" ] || fail "F3 - is not on the row of the selectors"
  colAnd=$(($(col_in_row "$row" "AND") + 1))
  colLeft=$(col_in_row "$row" "←")
  colD=$(($(col_in_row "$row" " D ") + 1))
  colE=$(($(col_in_row "$row" " E ") + 1))
  colF=$(($(col_in_row "$row" " F ") + 1))
  # D, E and F are keys of one colour, not the window's.
  read -ra bg <<<"$(backgrounds "$row")"
  [ "${bg[colD]}" = "${bg[colE]}" ] && [ "${bg[colE]}" = "${bg[colF]}" ] || fail "D E F differ"
  [ "$(backgrounds "$rowDec" | cut -d' ' -f$((colD + 1)))" != "${bg[colD]}" ] ||
    fail "D has the window's colour"
  apart "$row" "$colAnd" "$colLeft" || fail "AND touches ←"
  apart "$row" "$colD" "$colE" || fail "D touches E"
  apart "$row" "$colE" "$colF" || fail "E touches F"
  gap=0
  for ((r = row + 1; r < rowA; r++)); do
    [ "$(backgrounds "$r" | cut -d' ' -f$((colD + 1)))" != "${bg[colD]}" ] && gap=1
  done
  [ "$gap" = 1 ] || fail "D touches A"
}

# Waits for a text to stand on a row (0-based): the sign that a resize
# has been drawn.
on_row() { [ "$(cell_of "$1" | cut -d' ' -f2)" = "$2" ]; }
wait_on_row() { wait_until on_row "$1" "$2" || fail "'$1' is not on row $2"; }

expect_restored() {
  local status=$1
  wait_for "EXIT="
  wait_for "icanon"
  screen | grep -qx "EXIT=$status" || fail "exit status is not $status"
  cmp -s "$OUT/stty.before" "$OUT/stty.after" ||
    fail "tty modes differ: $(cat "$OUT/stty.before") before, $(cat "$OUT/stty.after") after"
  local modes
  modes=$(screen | grep -E 'icanon' | head -1)
  [[ "$modes" == *"icanon"* && "$modes" != *"-icanon"* && "$modes" != *"-echo"* &&
     "$modes" != *"-isig"* ]] || fail "terminal modes not restored: $modes"
  [ "$("${TMUX_CMD[@]}" display -p -t e2e '#{alternate_on}#{mouse_any_flag}#{cursor_flag}')" = 001 ] ||
    fail "screen, mouse or cursor not restored"
  # The last word on bracketed paste turns it off.
  [ "$(grep -ao $'\e\\[?2004[hl]' "$OUT/bytes" | tail -1)" = $'\e[?2004l' ] ||
    fail "bracketed paste left on"
}

# Each signal in turn ends the program, which leaves the terminal as it
# found it and dies of that signal.
ends_restored_by() {
  for sig in "$@"; do
    start
    kill -"$sig" "$(cat "$OUT/pid")"
    expect_restored $((128 + $(kill -l "$sig")))
    rm -f "$OUT"/stty.* "$OUT/bytes"
  done
}

case $CASE in
  calculation)
    start
    keys 1 2 + 3
    expect_display 3
    [ "$(indicator)" = + ] || fail "no + indicator"
    keys Enter
    expect_display 15.
    keys 4 '*' 5 '='
    expect_display 20.
    ;;
  base_switch)
    start
    keys 2 5 5
    expect_display 255
    keys F3 h
    expect_display FF
    wait_for "(•) Hex"
    wait_for "( ) Dec"
    keys F3 b
    expect_display "1111'1111"
    keys F3 o
    expect_display 377
    ;;
  error)
    start
    keys 1 / 0 Enter
    expect_display Error
    keys 7
    expect_display 7
    ;;
  memory_box)
    start
    keys 4 2 F4 s F4 d
    wait_for "MEMORY"
    wait_for "Value in Memory - Decimal: 42."
    wait_for "[ OK ]"
    keys Enter
    wait_gone "MEMORY"
    keys + 1 Enter
    expect_display 43.
    ;;
  help_page)
    start
    keys F1
    wait_for "Kelvora Help"
    wait_for "programmer's calculator"
    wait_for "[ Keys help ]"
    keys k
    wait_for "Typed characters"
    wait_for "[ Contents ]"
    keys o
    wait_for "programmer's calculator"
    keys Escape
    wait_gone "Keys help"
    # "?" then a key asks for that key's panel and leaves the display.
    keys '?'
    keys 8 F1
    wait_for "Kelvora Help"
    keys Escape
    keys 9
    expect_display 89
    ;;
  system_menu)
    start
    keys F10
    wait_for "About..."
    wait_for "Close"
    keys Escape
    wait_gone "About..."
    # The Menu key, as terminals send it.
    keys -H 1b 5b 32 39 7e
    wait_for "About..."
    keys Escape
    wait_gone "About..."
    keys F10 a
    wait_for "Made by"
    # The calculator's menu stays shut while the dialog is up.
    click 2 40 22
    # Had the click opened the menu, this Enter would choose About in it
    # and the dialog would stay.
    keys Enter
    wait_gone "Made by"
    screen | grep -qF "Help..." && fail "the menu opened over a dialog"
    # Menu items and the dialog's button take clicks too.
    keys F10
    wait_for "Help..."
    read -r col row <<<"$(cell_of "Help...")"
    click 0 "$col" "$row"
    wait_for "Specific Help"
    read -r col row <<<"$(cell_of "Ok")"
    click 0 "$col" "$row"
    wait_gone "Specific Help"
    # The right button opens the menu where it was pressed.
    click 2 40 12
    wait_for "Help..."
    keys Escape
    wait_gone "Help..."
    keys F10 l
    expect_restored 0
    ;;
  mouse)
    start
    for label in 7 + 8 =; do
      read -r col row <<<"$(cell_of " $label ")"
      [ -n "$col" ] || fail "no key $label"
      click 0 $((col + 1)) "$row"
    done
    expect_display 15.
    read -r col row <<<"$(cell_of "Hex")"
    click 0 "$col" "$row"
    wait_for "(•) Hex"
    expect_display F
    ;;
  too_small)
    start
    "${TMUX_CMD[@]}" resize-window -t e2e -x 60 -y 18
    wait_for "Terminal too small: Kelvora needs 73x20"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
    wait_gone "too small"
    keys 6
    expect_display 6
    # A large terminal draws the calculator larger.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 160 -y 45
    for _ in $(seq 100); do
      [ "$(screen | grep -c '│')" -gt 30 ] && break
      sleep 0.05
    done
    [ "$(screen | grep -c '│')" -gt 30 ] || fail "not drawn at the larger level"
    expect_display 6
    ;;
  word64_binary)
    # With 64-bit words the 82 characters of 64 binary digits take two rows
    # of the display at 80x24, every digit on screen: in its frame, and with
    # the tape, where a row per key leaves the display no frame.
    start 80 24
    keys F10 6
    keys F3 b
    wait_for "(•) Bin"
    keys -l "$(printf '1%.0s' $(seq 64))"
    half="1111'1111'1111'1111''1111'1111'1111'1111"
    two_rows() {
      wait_for "$half''"
      screen | grep -qF "too small" && fail "64-bit words do not fit 80x24"
      local row next digits
      row=$(screen | grep -nF "$half''" | head -1 | cut -d: -f1)
      next=$(screen | sed -n "$((row + 1))p")
      [[ $next == *"$half"* ]] || fail "the second row shows '$next'"
      digits=$(screen | sed -n "${row},$((row + 1))p" | tr -cd 1 | wc -c)
      [ "$digits" = 64 ] || fail "$digits binary digits on screen"
    }
    two_rows
    keys F10 e
    wait_for "▲"
    two_rows
    ;;
  word64_panel)
    # With 64-bit words the panel of all bases has 64 bit keys, two rows of
    # 32 under their bit numbers. One row fewer than 80x24 shows the notice;
    # 80x24 draws it whole, and a click on bit 63 clears the sign.
    start 80 23
    keys F10 6
    keys -l "0-1="
    keys F10 b
    wait_for "Terminal too small for All Bases: Kelvora needs 73x24"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
    wait_gone "too small"
    wait_for "Double   NaN"
    on_screen "─ 64 ─" || fail "no 64 on the display"
    keyrow='│ *1 1 1 1 1 1 1 1  1 1 1 1 1 1 1 1  1 1 1 1 1 1 1 1  1 1 1 1 1 1 1 1 *│'
    [ "$(screen | grep -cE "$keyrow")" = 2 ] || fail "no two rows of 32 bit keys"
    high=$(screen | grep -nE '│ *63 +55 +47 +39 +32 *│' | cut -d: -f1)
    low=$(screen | grep -nE '│ *31 +23 +15 +7 +0 *│' | cut -d: -f1)
    [ -n "$high" ] && [ -n "$low" ] || fail "the rows are not numbered"
    screen | sed -n "$((high + 1))p;$((low + 1))p" | grep -cE "$keyrow" | grep -qx 2 ||
      fail "the numbers do not stand over the keys"
    wait_for "Int64    -1"
    col=$(col_in_row "$high" "1")
    click 0 "$col" "$high"
    wait_for "Int64    9223372036854775807"
    ;;
  scaled_layouts)
    # At twice and three times the size the keys keep their gaps, across
    # and down, and the base selectors' label stays on their row.
    start 160 48
    keys_apart
    "${TMUX_CMD[@]}" resize-window -t e2e -x 250 -y 70
    for _ in $(seq 100); do
      [ "$(screen | grep -c '│')" -gt 50 ] && break
      sleep 0.05
    done
    keys_apart
    "${TMUX_CMD[@]}" resize-window -t e2e -x 160 -y 48
    # The bit keys of the panel: one width each, in their box.
    keys F10 b
    wait_for "Float    0"
    row=$(screen | grep -n '│ │ *0\( \+0\)\{15\} *│ │' | head -1 | cut -d: -f1)
    [ -n "$row" ] || fail "no row of bit keys in a box"
    row=$((row - 1))
    read -ra bg <<<"$(backgrounds "$row")"
    key=${bg[$(($(col_in_row "$row" "0")))]}
    runs=$(for b in "${bg[@]}"; do [ "$b" = "$key" ] && echo -n k || echo -n .; done |
      tr -s '.' ' ')
    read -ra widths <<<"$runs"
    [ "${#widths[@]}" = 16 ] || fail "${#widths[@]} bit keys on the row, not 16"
    for w in "${widths[@]}"; do
      [ "$w" = "${widths[0]}" ] || fail "bit keys of different widths: $runs"
    done
    ;;
  small_dialogs)
    # The dialogs fit the smallest terminal the calculator takes.
    start 73 20
    keys F10 a
    for line in "Kelvora" "Version 0.1 - a programmer's calculator." \
      "Made by the Kelvora contributors." "Free to use, copy and change." \
      "Redesigned in 2026" "by the Kelvora team."; do
      wait_for "$line"
    done
    # The box's right edge is inside the calculator's.
    screen | grep -q "Version 0.1 - a programmer's calculator\. *│ *│$" ||
      fail "the About box is cut off"
    read -r _ row <<<"$(cell_of "Ok")"
    click 0 "$(($(col_in_row "$row" "Ok") + 1))" "$row"
    wait_gone "Made by"
    keys F10 h
    for line in "General Help - Press 'Help' button twice," "or press F1." "Specific Help" \
      "Press '?', and then a  specific calculator" "button."; do
      wait_for "$line"
    done
    screen | grep -q "General Help - Press 'Help' button twice, *│ *│$" ||
      fail "the help hints are cut off"
    keys Enter
    wait_gone "Specific Help"
    # The memory box with its longest line, 32 binary digits.
    keys F3 b
    for _ in $(seq 32); do keys 1; done
    keys F4 s F4 d
    wait_for "Value in Memory - Binary: 11111111111111111111111111111111"
    wait_for "[ OK ]"
    keys Enter
    wait_gone "MEMORY"
    ;;
  exit_ctrl_q)
    start
    keys 5 C-q
    expect_restored 0
    ;;
  exit_signals)
    # SEGV stands for a fatal error: its handler puts the terminal back.
    ends_restored_by INT TERM HUP SEGV
    ;;
  exit_sent_signals)
    # Every other signal whose default action ends the process.
    ends_restored_by QUIT TRAP SYS XCPU XFSZ PIPE ALRM USR1 USR2 VTALRM PROF IO STKFLT PWR RTMIN RTMAX
    ;;
  no_display)
    # Without a display the window opens in the terminal by itself, with
    # "-h" still the first argument.
    start 80 24 "$TERM_NAME" -h
    # Help is off: F1 opens no page over the calculator, so 7 reaches it.
    keys F1 7
    expect_display 7
    screen | grep -qF "Kelvora Help" && fail "help opened with -h"
    keys C-q
    expect_restored 0
    out=$(env -u DISPLAY "$KELVORA" </dev/null 2>&1 >/dev/null)
    status=$?
    [ "$status" = 1 ] || fail "without display and terminal the status is $status"
    [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "not one line: $out"
    ;;
  help_error)
    HELP_DIR=/nonexistent start
    wait_for "HELP ERROR"
    wait_for "Help Library not available."
    keys Enter
    wait_gone "HELP ERROR"
    keys 2 '*' 2 1 Enter
    expect_display 42.
    ;;
  copy)
    start
    "${TMUX_CMD[@]}" set -g set-clipboard on
    keys 1 2 3 4 C-c
    for _ in $(seq 100); do
      [ "$("${TMUX_CMD[@]}" show-buffer 2>/dev/null)" = 1234 ] && break
      sleep 0.05
    done
    [ "$("${TMUX_CMD[@]}" show-buffer 2>/dev/null)" = 1234 ] ||
      fail "tmux's buffer holds '$("${TMUX_CMD[@]}" show-buffer 2>/dev/null)'"
    grep -qaF $'\e]52;c;MTIzNA==\a' "$OUT/bytes" || fail "no OSC 52 with 1234 written"
    # Ctrl+C types nothing and ends nothing.
    expect_display 1,234
    keys 5
    expect_display 12,345
    # The program keeps its copy for its own Paste: Ctrl+V and the menu's.
    keys Escape C-v
    expect_display 1,234
    keys Escape F10 p
    expect_display 1,234
    keys C-q
    expect_restored 0
    ;;
  paste)
    start
    keys 7 +
    expect_display 7
    "${TMUX_CMD[@]}" set-buffer -b pasted ' 1,234 '
    "${TMUX_CMD[@]}" paste-buffer -p -b pasted -t e2e
    expect_display 1,234
    keys Enter
    expect_display 1,241.
    # A prefix switches the base first, as a click on the selector does.
    "${TMUX_CMD[@]}" set-buffer -b pasted '0x1F'
    "${TMUX_CMD[@]}" paste-buffer -p -b pasted -t e2e
    expect_display 1F
    wait_for "(•) Hex"
    # Not the program's clipboard: Ctrl+V still has nothing to paste.
    keys C-v
    expect_display 1F
    keys C-q
    expect_restored 0
    ;;
  paste_refused)
    start
    keys 1 2
    expect_display 12
    for text in 12abc 99999999999999999999 0b102 '1.5.2' ''; do
      "${TMUX_CMD[@]}" set-buffer -b pasted "$text"
      "${TMUX_CMD[@]}" paste-buffer -p -b pasted -t e2e
    done
    # Input is taken in order: the key after the pastes shows whether any
    # of them typed or cleared anything.
    keys 3
    expect_display 123
    # A mouse report inside a paste is its text, not a click on 7.
    read -r col row <<<"$(cell_of " 7 ")"
    "${TMUX_CMD[@]}" set-buffer -b pasted \
      "$(printf "\\033[M %b%b" "\\x$(printf %x $((34 + col)))" "\\x$(printf %x $((33 + row)))")"
    "${TMUX_CMD[@]}" paste-buffer -p -b pasted -t e2e
    keys 4
    expect_display 1,234
    # A paste while the menu is open goes nowhere, and beeps.
    bells=$(tr -cd '\a' <"$OUT/bytes" | wc -c)
    keys F10
    wait_for "About..."
    "${TMUX_CMD[@]}" set-buffer -b pasted 5
    "${TMUX_CMD[@]}" paste-buffer -p -b pasted -t e2e
    for _ in $(seq 100); do
      [ "$(tr -cd '\a' <"$OUT/bytes" | wc -c)" -gt "$bells" ] && break
      sleep 0.05
    done
    [ "$(tr -cd '\a' <"$OUT/bytes" | wc -c)" -gt "$bells" ] || fail "no beep for a paste in the menu"
    keys Escape
    wait_gone "About..."
    expect_display 1,234
    ;;
  panel)
    start 80 46
    keys 2 5 5
    expect_display 255
    keys F10 b
    wait_for "UInt32   255"
    wait_for "Bin      0000 0000 0000 0000 0000 0000 1111 1111"
    wait_for "Swap     FF00 0000"
    wait_for "Float    3.57e-43 subnormal"
    screen | grep -qF "too small" && fail "the panel does not fit 80x46"
    [ "$(screen | grep -c '└──')" = 3 ] || fail "a frame is cut off"
    # With fewer rows the panel's lines close up, a row each, and its box
    # has no rows for its edges.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 35
    for _ in $(seq 100); do
      [ "$(screen | grep -c '└──')" = 2 ] && break
      sleep 0.05
    done
    [ "$(screen | grep -c '└──')" = 2 ] || fail "the panel's box is drawn at 80x35"
    wait_for "Float    3.57e-43 subnormal"
    screen | grep -qF "too small" && fail "the panel does not fit 80x35"
    # At 80x24 the calculator takes a row per key and the panel still fits.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
    wait_for "Float    3.57e-43 subnormal"
    screen | grep -qF "too small" && fail "the panel does not fit 80x24"
    wait_for "UInt32   255"
    screen | grep -qF "1/x" || fail "the calculator is not shown at 80x24"
    # Two rows fewer are too small, and say what is needed.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 22
    wait_for "Terminal too small for All Bases: Kelvora needs 73x23"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
    wait_for "Int32    255"
    # The right-most bit key of the lower row is bit 0.
    row=$(screen | grep -n '│ \+[01]\( \+[01]\)\{15\} *│' | tail -1 | cut -d: -f1)
    line=$(screen | sed -n "${row}p")
    prefix=${line%[01]*}
    click 0 "${#prefix}" $((row - 1))
    # A row per key leaves the display no box: the panel shows the value.
    wait_for "UInt32   254"
    wait_for "Bin      0000 0000 0000 0000 0000 0000 1111 1110"
    # Taken away, the calculator needs no more than before.
    keys F10 b
    wait_gone "Int32"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 20
    expect_display 254
    ;;
  tape)
    start 80 40
    keys F10 e
    wait_for "▲"
    keys 1 2 + 3 Enter
    wait_for "12 +"
    wait_for "= 15"
    expect_display 15.
    # A click on a result brings it back as a new operand.
    keys 7
    expect_display 7
    row=$(screen | grep -n '= 15' | head -1 | cut -d: -f1)
    line=$(screen | sed -n "${row}p")
    prefix=${line%%= 15*}
    click 0 $((${#prefix} + 1)) $((row - 1))
    expect_display 15
    keys + 1 Enter
    expect_display 16.
    wait_for "= 16"
    # Copy Tape: the whole tape as plain text on the terminal's clipboard.
    "${TMUX_CMD[@]}" set -g set-clipboard on
    keys F10 y
    expected=$'12 +\n3 =\n= 15\n15 +\n1 =\n= 16'
    for _ in $(seq 100); do
      [ "$("${TMUX_CMD[@]}" show-buffer 2>/dev/null)" = "$expected" ] && break
      sleep 0.05
    done
    [ "$("${TMUX_CMD[@]}" show-buffer 2>/dev/null)" = "$expected" ] ||
      fail "tmux's buffer holds '$("${TMUX_CMD[@]}" show-buffer 2>/dev/null)'"
    keys F10 e
    wait_gone "▲"
    keys C-q
    expect_restored 0
    ;;
  settings)
    file=$OUT/config/kelvora/settings
    start 80 50
    keys F10 b
    wait_for "UInt32"
    keys F10 e
    wait_for "▲"
    keys 1 2 + 3 Enter
    wait_for "12 +"
    keys C-q
    expect_restored 0
    grep -qx 'allbases=on' "$file" && grep -qx 'tape=on' "$file" && grep -qx 'ontop=off' "$file" ||
      fail "settings hold: $(cat "$file")"
    [ "$(ls -A "$OUT/config/kelvora")" = settings ] || fail "left beside it: $(ls -A "$OUT/config/kelvora")"
    # Both panels again after a restart, and nothing of the calculation.
    start 80 50
    wait_for "UInt32"
    wait_for "▲"
    expect_display 0
    screen | grep -qF "12 +" && fail "the tape came back"
    keys C-q
    expect_restored 0
    # A corrupt file: the defaults, one line on standard error, and the
    # file stays as it was after a change.
    printf 'allbases=on\nweird\n' >"$file"
    cp "$file" "$OUT/corrupt"
    start 80 50 "" "--terminal 2>$OUT/err"
    screen | grep -qF "UInt32" && fail "a corrupt file opened the panel"
    keys F10 b
    wait_for "UInt32"
    keys C-q
    expect_restored 0
    cmp -s "$file" "$OUT/corrupt" || fail "the corrupt file was written over"
    [ "$(wc -l <"$OUT/err")" = 1 ] && grep -q "not understood" "$OUT/err" ||
      fail "standard error: $(cat "$OUT/err")"
    # A read-only file: its settings apply, a change is not written.
    printf '# kelvora settings 1\nallbases=on\ntape=off\nontop=off\n' >"$file"
    chmod 444 "$file"
    cp "$file" "$OUT/readonly"
    start 80 50 "" "--terminal 2>$OUT/err"
    wait_for "UInt32"
    keys F10 e
    wait_for "▲"
    # Said inside the picture until the next key, and on standard error
    # once the terminal is restored.
    wait_for "is read-only;"
    [ -s "$OUT/err" ] && fail "written on the drawn terminal: $(cat "$OUT/err")"
    keys 5
    expect_display 5
    wait_gone "is read-only"
    keys C-q
    expect_restored 0
    cmp -s "$file" "$OUT/readonly" || fail "the read-only file was written over"
    [ "$(wc -l <"$OUT/err")" = 1 ] && grep -q "read-only" "$OUT/err" ||
      fail "standard error: $(cat "$OUT/err")"
    ;;
  monochrome)
    start 80 24 vt100
    keys 3
    expect_display 3
    # Keys stand apart in reverse video.
    "${TMUX_CMD[@]}" capture-pane -e -p -t e2e | grep -q $'\e\\[7m' || fail "no reverse video"
    ;;
  module_fallback)
    # A display is named but the window's module beside the program is
    # broken: the calculator opens in the terminal after saying why.
    mkdir "$OUT/bin"
    cp "$KELVORA" "$OUT/bin/kelvora"
    echo "not a library" > "$OUT/bin/kelvora-fltk.so"
    HELP_DIR=$(dirname "$KELVORA") KELVORA="$OUT/bin/kelvora" START_ENV=DISPLAY=:59996 start 160 24 "$TERM_NAME" " "
    keys 1 2 + 3 Enter
    expect_display 15.
    keys C-q
    expect_restored 0
    # The reason stays on the screen the calculator covered.
    wait_for "kelvora-fltk.so is not a shared library"
    ;;
  keys_tmux)
    # The keypad in application mode, as tmux and screen send it.
    for term in tmux-256color screen-256color; do
      start 80 24 "$term"
      keys 1 2 + 3
      expect_display 3
      keys -H 1b 4f 4d
      expect_display 15.
      keys -H 1b 4f 71 1b 4f 72 1b 4f 6b 1b 4f 78
      expect_display 8
      keys -H 1b 4f 4d
      expect_display 20.
      keys C-q
      expect_restored 0
    done
    ;;
  keys_xterm)
    start 80 24 xterm
    keys 2 5 5
    expect_display 255
    # VT220 F3, as SSH clients send it, then h: hexadecimal.
    keys -H 1b 5b 31 33 7e
    keys h
    expect_display FF
    # Up in application mode and VT220 Home: the keypad's 8 and 7.
    keys -H 1b 4f 41 1b 5b 31 7e
    expect_display FF87
    # Modified keys and unknown sequences type nothing of their own.
    keys -H 1b 5b 32 31 3b 35 7e 1b 5b 3f 31 3b 32 63 1b 61
    keys 1
    expect_display "F'F871"
    # Alt+F4 closes, as in the window.
    keys -H 1b 5b 31 3b 33 53
    expect_restored 0
    ;;
  keys_alt_replies)
    # urxvt and PuTTY send Alt with a special key as ESC before its
    # sequence; terminals answer queries with strings. Neither is typed, and
    # neither clears the entry, whatever TERM says.
    for term in xterm tmux-256color screen-256color linux vt100; do
      start 80 24 "$term"
      keys 1 2 + 3
      expect_display 3
      # Alt+Up is Up, as in the window: the keypad's 8.
      keys -H 1b 1b 5b 41
      expect_display 38
      [ "$(indicator)" = + ] || fail "$term: Alt+Up lost the operator"
      # Alt+F1 is F1, help; Alt+PageUp is PageUp, the keypad's 9.
      keys -H 1b 1b 5b 31 31 7e
      wait_for "Kelvora Help"
      keys Escape
      wait_gone "Kelvora Help"
      keys -H 1b 1b 5b 35 7e
      expect_display 389
      keys Enter
      expect_display 401.
      # 100+, then an OSC 52 reply (ESC ] 52;c;MTIzNDU= BEL), a DECRQSS
      # reply ended by ST and an APC, then 1: 101.
      keys 1 0 0 +
      keys -H 1b 5d 35 32 3b 63 3b 4d 54 49 7a 4e 44 55 3d 07
      keys -H 1b 50 31 24 72 30 3b 31 6d 1b 5c 1b 5f 47 3b 4f 4b 1b 5c
      keys 1 Enter
      expect_display 101.
      # Alt+F4 from urxvt closes, as in the window.
      keys -H 1b 1b 5b 31 34 7e
      expect_restored 0
    done
    ;;
  safe_menu)
    start
    keys 4 2
    expect_display 42
    # Always on Top is greyed here: its letter chooses nothing.
    keys F10
    wait_for "Always on Top"
    keys t
    keys Escape
    wait_gone "Always on Top"
    # Enter at once in the menu opened from the keyboard does no harm.
    keys F10
    wait_for "All Bases"
    screen | grep -qF "√" && fail "a check mark with nothing on"
    keys Enter
    wait_for "Made by"
    keys Enter
    wait_gone "Made by"
    # c copies and leaves the program running.
    keys F10 c
    wait_gone "All Bases"
    # The panel does not fit 80x22: the notice says so and how to leave,
    # and the menu that turns it off still opens, with its check mark.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 22
    keys F10 b
    wait_for "F10 then B turns All Bases off; Ctrl+Q quits"
    keys 7
    # The menu opens behind the notice, which says what its letters do.
    keys F10
    wait_for "B turns All Bases off, Esc closes the menu; Ctrl+Q quits"
    screen | grep -qF "About..." && fail "the menu is drawn over the notice"
    keys b
    wait_gone "too small"
    expect_display 42
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
    # The frame moves down a row once the new size is drawn; stray output
    # written before that would be wiped by the resize, not by Ctrl+L.
    wait_on_row Kelvora 2
    expect_display 42
    # Ctrl+L repaints what another program wrote over the screen.
    printf '\033[12;10HSTRAY-OUTPUT' > "$("${TMUX_CMD[@]}" display -p -t e2e '#{pane_tty}')"
    wait_for "STRAY-OUTPUT"
    keys C-l
    wait_gone "STRAY-OUTPUT"
    expect_display 42
    # A resize right after a click is drawn at once.
    read -r col row <<<"$(cell_of " 7 ")"
    click 0 $((col + 1)) "$row"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 72 -y 20
    wait_for "Terminal too small: Kelvora needs 73x20"
    wait_for "Ctrl+Q quits"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
    expect_display 427
    # The menu follows the window when the terminal grows.
    keys F10
    wait_for "About..."
    read -r col0 row0 <<<"$(cell_of "About...")"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 160 -y 48
    for _ in $(seq 100); do
      read -r col row <<<"$(cell_of "About...")"
      [ "$col$row" != "$col0$row0" ] && break
      sleep 0.05
    done
    [ "$col$row" != "$col0$row0" ] || fail "the menu stayed at $col0,$row0"
    keys Escape
    keys C-q
    expect_restored 0
    ;;
  panels_small)
    # Each set of panels needs what the notice says, in either order.
    start 73 19
    wait_for "Terminal too small: Kelvora needs 73x20"
    # The tape lets the calculator take no fewer rows than alone.
    keys F10 e
    "${TMUX_CMD[@]}" resize-window -t e2e -x 73 -y 20
    wait_for "▲"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 73 -y 19
    wait_for "Terminal too small: Kelvora needs 73x20"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 73 -y 20
    wait_for "▲"
    # All Bases opened after the tape keeps every line, Int32 first.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 73 -y 31
    keys F10 b
    wait_for "Float    0"
    for line in "Int32    0" "UInt32   0" "Hex      0000 0000" "Chars" "Swap"; do
      wait_for "$line"
    done
    keys 7
    wait_for "Int32    7"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 40
    wait_for "Int32    7"
    # Too small for both: the notice names them and the letters that help.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 73 -y 30
    wait_for "Terminal too small for Tape and All Bases: Kelvora needs 73x31"
    wait_for "F10 then E or B turns a panel off; Ctrl+Q quits"
    # A single row still shows the size needed.
    "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 1
    wait_for "Kelvora needs 73x31; Ctrl+Q quits"
    "${TMUX_CMD[@]}" resize-window -t e2e -x 73 -y 30
    wait_for "F10 then E or B turns a panel off"
    keys F10 b
    wait_gone "too small"
    wait_for "▲"
    expect_display 7
    keys C-q
    expect_restored 0
    ;;
  gives_way)
    # The menu, a message box and help give way to the too-small notice,
    # and come back when the terminal grows; a box's keys wait till then.
    gives_way_to_notice() {
      "${TMUX_CMD[@]}" resize-window -t e2e -x 40 -y 10
      wait_for "needs 73x20"
      off_screen "$1" || fail "'$1' is drawn over the notice"
      [ -n "${2:-}" ] && keys "$2"
      "${TMUX_CMD[@]}" resize-window -t e2e -x 80 -y 24
      wait_for "$1"
      wait_gone "needs 73x20"
    }
    start
    keys F10
    wait_for "About..."
    gives_way_to_notice "About..."
    keys Escape
    wait_gone "About..."
    keys 4 2 F4 s F4 d
    wait_for "Value in Memory - Decimal: 42."
    gives_way_to_notice "Value in Memory - Decimal: 42." Enter
    keys Enter
    wait_gone "MEMORY"
    keys F1
    wait_for "Kelvora Help"
    gives_way_to_notice "Kelvora Help"
    keys Escape
    wait_gone "Kelvora Help"
    expect_display 42
    ;;
  narrow_locale)
    # Without UTF-8 the lines are the terminal's line drawing and the
    # other marks plain ASCII, never a question mark.
    for term in tmux-256color xterm vt100; do
      rm -rf "$OUT/config"
      START_LANG=C start 80 46 "$term"
      keys 6 5 F10 b
      wait_for "Chars    ...A"
      keys F10 e
      wait_for "[^ ]"
      wait_for "[v ]"
      keys F10
      wait_for "About..."
      [ "$(screen | grep -c '?')" = 1 ] || fail "a question mark besides the ? key under $term"
      keys Escape
      wait_gone "About..."
      keys C-q
      expect_restored 0
    done
    ;;
  huge_size)
    # A size beyond what can be drawn runs clamped.
    START_ENV="LINES=100000 COLUMNS=100000" start 80 24 xterm-256color
    keys 7
    expect_display 7
    keys C-q
    expect_restored 0
    ;;
  cursor)
    # The cursor rests on the display's last character, for screen review
    # and braille; in the menu on its item.
    start
    cursor() { "${TMUX_CMD[@]}" display -p -t e2e '#{cursor_x} #{cursor_y}'; }
    cursor_on() { [ "$(cursor)" = "$(cell_of "$1" | awk -v d="${2:-0}" '{ print $1 + d, $2 }')" ]; }
    keys 1 2 3 4
    expect_display 1,234
    wait_until cursor_on "1,234" 4 || fail "cursor at $(cursor), not on the 4"
    keys + 5 6 Enter
    expect_display 1,290.
    wait_until cursor_on "1,290." 5 || fail "cursor at $(cursor), not on the point"
    keys F10
    wait_for "About..."
    wait_until cursor_on "About..." || fail "cursor at $(cursor), not on About..."
    keys Escape
    wait_gone "About..."
    wait_until cursor_on "1,290." 5 || fail "cursor at $(cursor) after the menu"
    ;;
  hang_up)
    # The terminal goes away and no SIGHUP comes: the program ends.
    "${TMUX_CMD[@]}" new-session -d -s e2e -x 80 -y 24 \
      "env -u DISPLAY LANG=C.UTF-8 TERM=tmux-256color python3 -c '
import signal, subprocess, sys
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGHUP])
p = subprocess.Popen([sys.argv[1], \"--terminal\"])
open(sys.argv[2] + \"/pid\", \"w\").write(str(p.pid))
open(sys.argv[2] + \"/status\", \"w\").write(str(p.wait()))
' $KELVORA $OUT"
    wait_for "Kelvora"
    "${TMUX_CMD[@]}" kill-server
    for _ in $(seq 100); do
      [ -s "$OUT/status" ] && break
      sleep 0.05
    done
    [ -s "$OUT/status" ] || fail "still running after the terminal went away"
    [ "$(cat "$OUT/status")" = 0 ] || fail "exit status $(cat "$OUT/status")"
    ;;
  *)
    echo "unknown case $CASE" >&2
    exit 2
    ;;
esac
echo "ok $CASE"
