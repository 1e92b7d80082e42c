// The bytes terminals send decode to keys, mouse reports and pastes, and
// nothing they cannot name leaks into typing.
#include "backend/terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using term::DecodeInput;
using term::InputStream;
using term::KeyPress;
using term::kModAlt;
using term::kModCtrl;
using term::kModShift;
using term::TermInput;
using term::TermKey;

TermInput Key(TermKey key, unsigned mods = 0) {
  TermInput input;
  input.kind = TermInput::Key;
  input.key = {key, 0, mods};
  return input;
}

TermInput Typed(char32_t ch, unsigned mods = 0) {
  TermInput input;
  input.kind = TermInput::Key;
  input.key = {TermKey::Char, ch, mods};
  return input;
}

TermInput Mouse(int col, int row, int button, bool fPress) {
  TermInput input;
  input.kind = TermInput::Mouse;
  input.mouse = {col, row, button, fPress};
  return input;
}

TermInput Paste() {
  TermInput input;
  input.kind = TermInput::PasteStart;
  return input;
}

TermInput StringStart() {
  TermInput input;
  input.kind = TermInput::StringStart;
  return input;
}

// Everything the stream makes of the bytes, fed in one piece or byte by
// byte, with the escape delay over at the end; a paste shows as "paste:TEXT".
std::vector<std::string> Items(const std::vector<std::string>& pieces, bool fUtf8 = true) {
  InputStream stream({}, fUtf8);
  std::vector<std::string> out;
  InputStream::Item item;
  const auto take = [&](bool fFlush) {
    while (stream.Next(fFlush, &item)) {
      if (item.kind == InputStream::Item::Paste) {
        out.push_back("paste:" + item.szPaste);
      } else if (item.input.kind == TermInput::Mouse) {
        out.push_back("mouse:" + std::to_string(item.input.mouse.col) + "," +
                      std::to_string(item.input.mouse.row));
      } else {
        const KeyPress& key = item.input.key;
        std::string sz = key.key == TermKey::Char
                             ? std::string(1, static_cast<char>(key.ch))
                             : "key" + std::to_string(static_cast<int>(key.key));
        if ((key.mods & kModAlt) != 0) sz = "alt+" + sz;
        out.push_back(sz);
      }
    }
  };
  for (const std::string& piece : pieces) {
    stream.Append(piece);
    take(false);
  }
  take(true);
  return out;
}

TEST(KeyDecoder, EachSequenceFamily) {
  struct Case {
    const char* bytes;
    TermInput input;
  };
  const Case cases[] = {
      // Characters and control keys.
      {"7", Typed('7')},
      {"\xD0\x96", Typed(U'\u0416')},
      {"\r", Key(TermKey::Enter)},
      {"\x7F", Key(TermKey::Backspace)},
      {"\x03", Typed(0x03)},
      // xterm's cursor and function keys, in normal and application mode.
      {"\033[A", Key(TermKey::Up)},
      {"\033OA", Key(TermKey::Up)},
      {"\033[H", Key(TermKey::Home)},
      {"\033OF", Key(TermKey::End)},
      {"\033OP", Key(TermKey::F1)},
      {"\033OS", Key(TermKey::F4)},
      {"\033[E", Key(TermKey::Center)},
      {"\033[Z", Key(TermKey::Tab, kModShift)},
      // VT220's ESC [ n ~, as SSH clients send with TERM=xterm.
      {"\033[1~", Key(TermKey::Home)},
      {"\033[2~", Key(TermKey::Insert)},
      {"\033[4~", Key(TermKey::End)},
      {"\033[6~", Key(TermKey::PageDown)},
      {"\033[11~", Key(TermKey::F1)},
      {"\033[13~", Key(TermKey::F3)},
      {"\033[15~", Key(TermKey::F5)},
      {"\033[21~", Key(TermKey::F10)},
      {"\033[24~", Key(TermKey::F12)},
      {"\033[29~", Key(TermKey::Menu)},
      // The linux console's F1..F5.
      {"\033[[A", Key(TermKey::F1)},
      {"\033[[E", Key(TermKey::F5)},
      // xterm's modifiers: 1 + Shift 1, Alt 2, Ctrl 4.
      {"\033[1;5D", Key(TermKey::Left, kModCtrl)},
      {"\033[1;3S", Key(TermKey::F4, kModAlt)},
      {"\033[1;2P", Key(TermKey::F1, kModShift)},
      {"\033[3;5~", Key(TermKey::Delete, kModCtrl)},
      {"\033[21;2~", Key(TermKey::F10, kModShift)},
      {"\033[13;5u", Key(TermKey::Enter, kModCtrl)},
      // The keypad in application mode types what it is labelled.
      {"\033Op", Typed('0')},
      {"\033Oq", Typed('1')},
      {"\033Ox", Typed('8')},
      {"\033Oy", Typed('9')},
      {"\033Ok", Typed('+')},
      {"\033Om", Typed('-')},
      {"\033Oj", Typed('*')},
      {"\033Oo", Typed('/')},
      {"\033On", Typed('.')},
      {"\033OX", Typed('=')},
      {"\033OM", Key(TermKey::Enter)},
      // Alt+key is ESC and the key in one piece.
      {"\033a", Typed('a', kModAlt)},
      {"\0337", Typed('7', kModAlt)},
      {"\033\r", Key(TermKey::Enter, kModAlt)},
      // Alt with a key that has a sequence, as urxvt and PuTTY send it: ESC
      // before the sequence.
      {"\033\033[A", Key(TermKey::Up, kModAlt)},
      {"\033\033OA", Key(TermKey::Up, kModAlt)},
      {"\033\033[14~", Key(TermKey::F4, kModAlt)},
      {"\033\033[11~", Key(TermKey::F1, kModAlt)},
      {"\033\033[5~", Key(TermKey::PageUp, kModAlt)},
      // The strings terminals send: OSC, DCS, SOS, PM, APC.
      {"\033]", StringStart()},
      {"\033P", StringStart()},
      {"\033X", StringStart()},
      {"\033^", StringStart()},
      {"\033_", StringStart()},
      // Mouse reports, SGR and classic.
      {"\033[<0;10;5M", Mouse(9, 4, 0, true)},
      {"\033[<2;1;1m", Mouse(0, 0, 2, false)},
      {"\033[<64;3;4M", Mouse(2, 3, 64, true)},
      {"\033[M !!", Mouse(0, 0, 0, true)},
      {"\033[M#!!", Mouse(0, 0, 3, false)},
      {"\033[200~", Paste()},
      // Complete sequences nobody here names are dropped whole.
      {"\033[?1;2c", TermInput{}},
      {"\033[I", TermInput{}},
      {"\033[99~", TermInput{}},
      {"\033[2;3R", TermInput{}},
      {"\033Oz", TermInput{}},
      {"\033[[Z", TermInput{}},
      {"\033[<35;1;1M", TermInput{}},
      {"\xFF", TermInput{}},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.bytes;
    SCOPED_TRACE(testing::PrintToString(bytes));
    const term::Decoded decoded = DecodeInput(bytes + "5", {}, false);
    EXPECT_EQ(decoded.cbUsed, bytes.size());
    EXPECT_EQ(decoded.input, c.input);
  }
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUntilTheDelayIsOver) {
  struct Case {
    const char* bytes;
    std::size_t cbFlushed;
    TermInput flushed;
  };
  const Case cases[] = {
      {"\033", 1, Key(TermKey::Escape)},
      {"\033[", 2, Typed('[', kModAlt)},
      {"\033O", 2, Typed('O', kModAlt)},
      {"\033[1;5", 5, TermInput{}},
      {"\033[[", 3, TermInput{}},
      {"\033[M !", 5, TermInput{}},
      {"\033[<0;1", 6, TermInput{}},
      {"\xD0", 1, TermInput{}},
      {"\033\033", 1, Key(TermKey::Escape)},
      {"\033\033[1", 4, TermInput{}},
      // Alt with ] alone; with anything after it, a string.
      {"\033]", 2, Typed(']', kModAlt)},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.bytes;
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(DecodeInput(bytes, {}, false).cbUsed, 0u);
    const term::Decoded decoded = DecodeInput(bytes, {}, true);
    EXPECT_EQ(decoded.cbUsed, c.cbFlushed);
    EXPECT_EQ(decoded.input, c.flushed);
  }
  // A control byte breaks a sequence off and is read on its own.
  EXPECT_EQ(DecodeInput("\033[1;\r", {}, false).cbUsed, 4u);
}

// Each terminal's own description: every key it names decodes to that key,
// except that the keypad's application keys type their label whatever name
// the entry gives them (vt100 calls keypad 8 F10).
TEST(KeyDecoder, EveryKeyOfEachTerminalDescription) {
  struct Term {
    const char* szName;
    std::vector<std::pair<std::string, TermInput>> sentinels;
  };
  const Term terms[] = {
      {"tmux-256color",
       {{"\033OM", Key(TermKey::Enter)},
        {"\033Oq", Typed('1')},
        {"\033Ox", Typed('8')},
        {"\033Ok", Typed('+')},
        {"\033[1~", Key(TermKey::Home)}}},
      {"screen-256color", {{"\033OM", Key(TermKey::Enter)}, {"\033Oq", Typed('1')}}},
      {"xterm-256color",
       {{"\033Ok", Typed('+')},
        {"\033Op", Typed('0')},
        {"\033On", Typed('.')},
        {"\033[1;5D", Key(TermKey::Left, kModCtrl)}}},
      {"xterm", {{"\033[13~", Key(TermKey::F3)}, {"\033OR", Key(TermKey::F3)}}},
      {"linux", {{"\033[[C", Key(TermKey::F3)}, {"\033[G", Key(TermKey::Center)}}},
      {"vt100", {{"\033Ox", Typed('8')}, {"\033OP", Key(TermKey::F1)}}},
  };
  FILE* file = std::fopen("/dev/null", "r+");
  for (const Term& t : terms) {
    SCOPED_TRACE(t.szName);
    SCREEN* screen = newterm(t.szName, file, file);
    ASSERT_NE(screen, nullptr) << "no terminfo entry";
    const term::KeyTable table = term::TerminfoKeys();
    EXPECT_GE(table.size(), 10u);
    for (const auto& [seq, key] : table) {
      SCOPED_TRACE(testing::PrintToString(seq));
      const term::Decoded decoded = DecodeInput(seq, table, false);
      EXPECT_EQ(decoded.cbUsed, seq.size());
      ASSERT_EQ(decoded.input.kind, TermInput::Key);
      const bool fKeypad = seq.size() == 3 && seq.starts_with("\033O") &&
                           std::string_view("pqrstuvwxyklmjonXM").find(seq[2]) != std::string::npos;
      if (fKeypad) continue;  // the sentinels check these
      EXPECT_EQ(decoded.input.key, key);
    }
    for (const auto& [seq, input] : t.sentinels) {
      SCOPED_TRACE(testing::PrintToString(seq));
      const term::Decoded decoded = DecodeInput(seq, table, false);
      EXPECT_EQ(decoded.cbUsed, seq.size());
      EXPECT_EQ(decoded.input, input);
    }
    endwin();
    delscreen(screen);
  }
  std::fclose(file);
}

TEST(KeyDecoder, TheTerminalDescriptionNamesSequencesOfNoCommonForm) {
  const term::KeyTable table = {{"\033!f1", {TermKey::F1}}};
  EXPECT_EQ(DecodeInput("\033!f", table, false).cbUsed, 0u);
  const term::Decoded decoded = DecodeInput("\033!f1", table, false);
  EXPECT_EQ(decoded.cbUsed, 4u);
  EXPECT_EQ(decoded.input, Key(TermKey::F1));
}

TEST(InputStream, PiecesAsTheyArrive) {
  using V = std::vector<std::string>;
  // A sequence split in transit is still one key.
  EXPECT_EQ(Items({"\033", "OA"}), (V{"key1"}));
  EXPECT_EQ(Items({"\033[1", ";5", "D"}), (V{"key3"}));
  // Esc that came by itself, then a key: two keys; in one piece: Alt+key.
  EXPECT_EQ(Items({"\033", "9"}), (V{"key14", "9"}));
  EXPECT_EQ(Items({"\0339"}), (V{"alt+9"}));
  EXPECT_EQ(Items({"\033", "\033"}), (V{"key14", "key14"}));
  EXPECT_EQ(Items({"1\033"}), (V{"1", "key14"}));
  // Everything between a paste's marks is text, mouse reports and key
  // sequences too, whatever pieces the marks come in.
  EXPECT_EQ(Items({"\033[200~12\033[<0;3;3M\033OA3\033[201~4"}),
            (V{"paste:12\033[<0;3;3M\033OA3", "4"}));
  EXPECT_EQ(Items({"\033[20", "0~1", "2\033[2", "01", "~\033[M !!"}), (V{"paste:12", "mouse:0,0"}));
  EXPECT_EQ(Items({"\033[200~\033[201~"}), (V{"paste:"}));
  // Two ESCs before anything but a sequence: Esc, then the rest; Alt with
  // a key's sequence keeps its Alt whatever the pieces.
  EXPECT_EQ(Items({"\033\0339"}), (V{"key14", "alt+9"}));
  EXPECT_EQ(Items({"12+3\033\033[A"}), (V{"1", "2", "+", "3", "alt+key1"}));
  EXPECT_EQ(Items({"\033\033", "[1", "4~"}), (V{"alt+key20"}));
  // Byte by byte gives what one piece gives.
  const std::string sz = "1\033[13~h\033Oq\xD0\x96\033[200~7\033[<0;1;1M\033[201~\033[<0;2;3M";
  V bytes;
  for (const char ch : sz) bytes.emplace_back(1, ch);
  EXPECT_EQ(Items(bytes), Items({sz}));
  EXPECT_EQ(Items({sz}).size(), 7u);
}

// The terminal reads UTF-8 with the window's decoder: what it refuses types
// nothing, and the next key is read as before.
TEST(InputStream, BrokenUtf8TypesNothing) {
  using V = std::vector<std::string>;
  for (const char* sz : {"\xC0\x80", "\xE0\x80\x80", "\xF8\x88\x80", "\xED\xA0\x80",
                         "\xF4\x90\x80\x80", "\xE2\x82"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(sz)));
    EXPECT_EQ(Items({std::string(sz) + "7"}), (V{"7"}));
  }
  const std::vector<std::string> split = {"\xF0\x9F", "\x98\x80"};
  EXPECT_EQ(Items(split).size(), 1u);
}

// What terminals answer to queries, and what they send on their own, as
// strings: none of it types, whole or in any two pieces, and what follows
// is read as before.
TEST(InputStream, TerminalStringsTypeNothing) {
  using V = std::vector<std::string>;
  const char* const strings[] = {
      "\033]52;c;MTIzNDU=\a",              // OSC 52, the clipboard, ended by BEL
      "\033]52;c;MTIzNDU=\033\\",          // ... by ST
      "\033]10;rgb:ffff/ffff/ffff\033\\",  // OSC 10 and 11, the colours
      "\033]11;rgb:0000/0000/0000\a",      //
      "\033]4;1;rgb:cdcd/0000/0000\a",     // OSC 4, a palette entry
      "\033P1$r0;1m\033\\",                // DCS: DECRQSS
      "\033P1+r544e=787465726d\033\\",     // DCS: XTGETTCAP
      "\033_Gi=31;OK\033\\",               // APC: a graphics reply
      "\033^12+3=\033\\",                  // PM
      "\033X4+4\033\\",                    // SOS
      "\033]0;1\x18",                      // cut off by CAN
      "\033]0;1\x1A",                      // ... by SUB
  };
  for (const char* szString : strings) {
    const std::string sz = std::string("100+") + szString + "1";
    SCOPED_TRACE(testing::PrintToString(sz));
    const V expected = {"1", "0", "0", "+", "1"};
    EXPECT_EQ(Items({sz}), expected);
    for (std::size_t i = 1; i < sz.size(); ++i) {
      EXPECT_EQ(Items({sz.substr(0, i), sz.substr(i)}), expected) << "cut at " << i;
    }
    V bytes;
    for (const char ch : sz) bytes.emplace_back(1, ch);
    EXPECT_EQ(Items(bytes), expected);
  }
  // Where the text is not UTF-8, the one-byte forms of the introducers and
  // of ST.
  EXPECT_EQ(Items({"1\x9D"
                   "52;c;MTIzNDU=\x9C"
                   "2"},
                  false),
            (V{"1", "2"}));
  EXPECT_EQ(Items({"1\033P1$r0m\x9C"
                   "2"},
                  false),
            (V{"1", "2"}));
  // An ESC that does not end the string cuts it off and starts a key.
  EXPECT_EQ(Items({"\033]52;c;MT", "\033[A7"}), (V{"key1", "7"}));
  // Nothing of a long string is kept or typed, however it comes.
  std::vector<std::string> pieces = {"\033]52;c;"};
  for (int i = 0; i < 256; ++i) pieces.emplace_back(64 * 1024, '7');
  pieces.emplace_back("\a8");
  EXPECT_EQ(Items(pieces), (V{"8"}));
}

// A string whose end never comes is given up, and keys work again.
TEST(InputStream, AnUnfinishedStringIsGivenUp) {
  InputStream stream;
  InputStream::Item item;
  stream.Append("\033]11;rgb:00");
  EXPECT_FALSE(stream.Next(true, &item));
  EXPECT_TRUE(stream.Unfinished());
  stream.DropUnfinished();
  stream.Append("5");
  ASSERT_TRUE(stream.Next(true, &item));
  EXPECT_EQ(item.input, Typed('5'));
}

}  // namespace
