// The whole calculator driven through `kelvora --keys`: start-up, the window
// procedure, the keyboard mapping and help on the headless backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_kelvora.h"

namespace {

// Inside the unnamed namespace this type hides the global KeysCase of run_kelvora.h, which holds a
// bare key string; here the whole argument list lets a case add --trace or -h.
struct KeysCase {
  const char* name;
  std::vector<std::string> args;  // after the program name
  const char* expectedOut;
};

// The built program finds the library next to itself.
const std::map<std::string, std::string> kBuiltLibrary = {{"KELVORA_HELP_DIR", kUnset}};

// Starts a new process for each case, so base, memory or a waiting prefix cannot carry over.
// Standard error must stay empty, so a case that expects a message there has to call RunKelvora
// itself. The default environment removes an inherited KELVORA_HELP_DIR.
void ExpectRuns(const std::vector<KeysCase>& cases,
                const std::map<std::string, std::string>& env = kBuiltLibrary) {
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunKelvora(c.args, env);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.expectedOut);
    EXPECT_EQ(result.err, "");
  }
}

std::vector<std::string> Keys(const char* szSequence) { return {"--keys", szSequence}; }
std::vector<std::string> Trace(const char* szSequence) { return {"--keys", szSequence, "--trace"}; }

TEST(KeyMode, ClicksAndTypedKeysCalculate) {
  // Digit ids count up from 259 for 0, so {#260}{#259} enters 10. A doubled brace stands for one
  // brace character, which entry rejects, so 1{{2}}3 leaves 123. The leading spaces of grouped
  // numbers are output and belong in the expected text.
  ExpectRuns({
      {"nothing typed shows the start display", Keys(""), "0\n"},
      {"typed sum", Keys("12+3="), "15.\n"},
      {"clicked sum", Keys("{d1}{d2}{add}{d3}{eq}"), "15.\n"},
      {"enter key is equals", Keys("12+3{enter}"), "15.\n"},
      {"typed carriage return is equals", Keys("12+3{0x0D}"), "15.\n"},
      {"push button by id", Keys("{#260}{#259}"), "10\n"},
      {"braces typed are rejected characters", Keys("1{{2}}3"), "123\n"},
      {"grouped decimal display keeps its leading field", Keys("1234567"), "  1,234,567\n"},
  });
}

TEST(KeyMode, TraceShowsEachTokenWithDisplayAndIndicator) {
  // A trace line holds the token, the display after it and the indicator; the plain display still
  // ends the output. What a token causes is printed before its own line, so help: 266 precedes the
  // line of {d7}. In {{{0x41}{kp5} the first two braces are one token.
  ExpectRuns({
      {"typed sum", Trace("12+3="),
       "1\t1\t[ ]\n2\t12\t[ ]\n+\t12\t[+]\n3\t3\t[+]\n=\t15.\t[ ]\n15.\n"},
      {"help mode indicator", Trace("{help}{d7}"), "{help}\t0\t[H]\nhelp: 266\n{d7}\t0\t[ ]\n0\n"},
      {"tokens as written", Trace("{{{0x41}{kp5}"),
       "{{\t0\t[ ]\n{0x41}\t0\t[ ]\n{kp5}\t5\t[ ]\n5\n"},
      // A paste's text is the caller's: its control and high bytes are
      // escaped as the usage errors escape them, and nothing is cut off.
      {"a paste's text escaped",
       Trace("{paste:1\x1b[2J\x07\xc3\xa9\t23456789012345678901234567890}"),
       "beep\n{paste:1\\x1b[2J\\x07\\xc3\\xa9\\t23456789012345678901234567890}\t0\t[ ]\n0\n"},
  });
}

// Digit and point keys stand as the base's row of the enabled-key table;
// a click on a disabled key does nothing.
TEST(KeyMode, EnabledKeysFollowTheBase) {
  // The same clicks run in all four bases: octal keeps 1, 2, 7 and the last 1, hence 1271. In the
  // traced case one value passes through them: binary 1, octal 17 is F, another F makes FF or 255,
  // a decimal 9 makes 2559. Hexadecimal shows Display Error for 1.5, which has a fraction, and for
  // 4294967296, which is 2^32 and one more than 32 bits hold.
  ExpectRuns({
      {"decimal has 0-9 and point", Keys("{d1}{d2}{d7}{d8}{d9}{dA}{dF}{point}{d1}"),
       "   12,789.1\n"},
      {"binary has only 0 and 1", Keys("{bin}{d1}{d2}{d7}{d8}{d9}{dA}{dF}{point}{d1}"), "11\n"},
      {"octal has 0-7", Keys("{oct}{d1}{d2}{d7}{d8}{d9}{dA}{dF}{point}{d1}"), "1271\n"},
      {"hexadecimal has 0-F and no point", Keys("{hex}{d1}{d2}{d7}{d8}{d9}{dA}{dF}{point}{d1}"),
       "1278'9AF1\n"},
      {"each switch sets its row and entry goes on in the new base",
       Trace("{bin}{d2}{d1}{oct}{d8}{d7}{hex}{point}{dF}{dec}{dF}{d9}"),
       "{bin}\t0\t[ ]\n{d2}\t0\t[ ]\n{d1}\t1\t[ ]\n{oct}\t1\t[ ]\n{d8}\t1\t[ ]\n{d7}\t17\t[ ]\n"
       "{hex}\tF\t[ ]\n{point}\tF\t[ ]\n{dF}\tFF\t[ ]\n{dec}\t255\t[ ]\n{dF}\t255\t[ ]\n"
       "{d9}\t   2,559\t[ ]\n   2,559\n"},
      {"the same base again changes nothing", Keys("{d9}{dec}{dec}"), "9\n"},
      {"switching keeps the value", Keys("255{hex}{dec}"), "255\n"},
      {"a digit after Display Error starts afresh", Trace("1.5{hex}{d5}"),
       "1\t1\t[ ]\n.\t1.\t[ ]\n5\t1.5\t[ ]\n{hex}\tDisplay Error\t[ ]\n{d5}\t5\t[ ]\n5\n"},
      {"and so does a typed one", Keys("4294967296{hex}5"), "5\n"},
      {"memory view key starts disabled", Keys("{mview}"), "0\n"},
  });
}

// The point key is enabled in decimal only, but entry never refuses the point:
// typed in hexadecimal it stays on the decimal value and shows after the
// switch back, while a click on the disabled key does nothing.
TEST(KeyMode, PointTypedInAnotherBaseKeepsToTheDecimalValue) {
  // F is 15, so "15." shows that the point was kept and "15" that the click was ignored. In F.1
  // the digit extends the hexadecimal entry to F1, which is 15 * 16 + 1 = 241.
  ExpectRuns({
      {"typed point", Keys("{hex}F.{dec}"), "15.\n"},
      {"clicked point", Keys("{hex}F{point}{dec}"), "15\n"},
      {"keypad point", Keys("{hex}F{del}{dec}"), "15.\n"},
      {"the next digit drops it", Keys("{hex}F.1{dec}"), "241\n"},
  });
}

// An enabled key, a selector, a menu item or a second ? uses up help mode. A typed digit, F1 and a
// disabled key leave it armed, so {help}7{d8} enters 7 and then asks for help on 8.
TEST(KeyMode, HelpModeTakesTheNextClick) {
  // For a digit key the help number is its control id, 259 plus the digit; for a character after a
  // prefix it is the character code, 83 for S. In {d5}h{f5}SS the first S uses up help mode and
  // leaves F5 waiting, so the second completes F5 S and gives -5.
  ExpectRuns({
      {"key after ? asks for its panel and is not entered", Keys("{help}{d7}"), "help: 266\n0\n"},
      {"the next click enters it", Keys("{help}{d7}{d7}"), "help: 266\n7\n"},
      {"? twice is general help", Keys("{help}{help}"), "help: extended\n0\n"},
      {"selector after ? asks for help and keeps the base", Keys("{help}{hex}{dA}1"),
       "help: 112\n1\n"},
      {"about item after ? asks for help and opens nothing", Keys("{help}{about}"),
       "help: 122\n0\n"},
      {"help item after ?", Keys("{help}{helpinfo}"), "help: 123\n0\n"},
      {"typed digit is entered and help mode stays armed", Keys("{help}7{d8}"), "help: 267\n7\n"},
      {"disabled key sends nothing, so the mode stays armed", Keys("{help}{dA}{d1}"),
       "help: 260\n0\n"},
      {"F1 is general help", Keys("{f1}"), "help: extended\n0\n"},
      {"F1 leaves help mode armed", Keys("{help}{f1}{d5}"), "help: extended\nhelp: 264\n0\n"},
      {"H arms help mode", Trace("h"), "h\t0\t[H]\n0\n"},
      {"H twice is general help", Keys("hh"), "help: extended\n0\n"},
      {"H arms help mode in hexadecimal too", Keys("{hex}H{d5}"), "help: 264\n0\n"},
      {"prefixed key in help mode asks for its character code, the prefix waits",
       Keys("{d5}h{f5}SS"), "help: 83\n-5\n"},
      {"prefix then j arms help mode without showing H", Trace("{f5}j{d7}"),
       "{f5}\t0\t[ ]\nj\t0\t[ ]\nhelp: 266\n{d7}\t0\t[ ]\n0\n"},
  });
}

TEST(KeyMode, MenuItemsOpenTheirDialogs) {
  ExpectRuns({
      {"about", Keys("{about}"), "dialog: 124\n0\n"},
      {"help hints", Keys("{helpinfo}"), "dialog: 125\n0\n"},
      {"typed keys reach the calculator afterwards", Keys("{about}12"), "dialog: 124\n12\n"},
  });
}

// An error lasts until the next key event or command; a key release clears
// fError, a selector click does not.
TEST(KeyMode, ErrorClearing) {
  // The error flag and the displayed text are separate. In 5/0= the release of the typed = clears
  // the flag, but the old text stays until {hex} redraws and shows 0. Clicks cause no key release,
  // so there the redraw prints Error again. {about} clears the flag without a redraw, and a
  // selector after it shows 0.
  ExpectRuns({
      {"division by zero", Keys("5/0="), "Error\n"},
      {"selector after clicks keeps the error", Keys("{d5}{div}{d0}{eq}{hex}"), "Error\n"},
      {"selector after a typed key shows the value", Keys("5/0={hex}"), "0\n"},
      {"clear entry after the error", Keys("{d5}{div}{d0}{eq}{ce}"), "0\n"},
      {"a digit after the error", Keys("{d5}{div}{d0}{eq}{d7}"), "7\n"},
      {"about clears the flag but does not redraw", Keys("{d5}{div}{d0}{eq}{about}"),
       "dialog: 124\nError\n"},
      {"about then a selector shows the value", Keys("{d5}{div}{d0}{eq}{about}{hex}"),
       "dialog: 124\n0\n"},
  });
}

TEST(KeyMode, MemoryViewBox) {
  // Memory arithmetic leaves the entry alone: with 5 stored, {0xB9} takes away the entered 2, so
  // memory holds 3 and the display keeps 2. F4 D opens the box even while a click on {mview} would
  // do nothing.
  ExpectRuns({
      {"stored value", Keys("15{sto}{mview}"), "MEMORY: Value in Memory - Decimal: 15.\n15\n"},
      {"in hexadecimal", Keys("255{sto}{hex}{mview}"),
       "MEMORY: Value in Memory - Hexadecimal: FF\nFF\n"},
      {"F4 D while the key is disabled", Keys("{f4}d"),
       "MEMORY: Value in Memory - Decimal: 0\n0\n"},
      {"typed 0xB9 subtracts from memory", Keys("5{sto}{ce}2{0xB9}{f4}D"),
       "MEMORY: Value in Memory - Decimal: 3.\n2\n"},
  });
}

TEST(KeyMode, KeypadAndCursorKeys) {
  // Cursor keys enter the digit at their keypad place, such as Home 7, Up 8 and End 1; Ins is 0
  // and Del the point. They do not use up a waiting prefix: {f3}{up}o enters 8, then F3 o shows it
  // in octal as 10.
  ExpectRuns({
      {"home up pgup kp5 ins del left", Keys("{home}{up}{pgup}{kp5}{ins}{del}{left}"),
       "   78,950.4\n"},
      {"end down pgdn right", Keys("{end}{down}{pgdn}{right}"), "   1,236\n"},
      {"escape clears the entry", Keys("9{esc}"), "0\n"},
      {"keypad keys work while a prefix waits", Keys("{f3}{up}o"), "10\n"},
  });
}

TEST(KeyMode, PrefixTables) {
  // A prefix takes the next typed character even when it has no meaning for it: 9{f3}55 loses the
  // first 5 and gives 95. The shifts move by a digit, not a bit, so 5 becomes 50 and 55 becomes 5.
  // AND and XOR work on bits: 110 and 011 give 2 and 5.
  ExpectRuns({
      {"F3 o octal", Keys("9{f3}o"), "11\n"},
      {"F3 O octal", Keys("9{f3}O"), "11\n"},
      {"F3 b binary", Keys("9{f3}b"), "1001\n"},
      {"F3 H hexadecimal", Keys("99{f3}H"), "63\n"},
      {"F3 d back to decimal", Keys("99{f3}h{f3}d"), "99\n"},
      {"F3 5 ends the prefix and does nothing", Keys("9{f3}55"), "95\n"},
      {"a prefix replaces the one waiting", Keys("7{f3}{f4}S{mview}"),
       "MEMORY: Value in Memory - Decimal: 7.\n7\n"},
      {"F4 R recalls", Keys("7{f4}s{ce}{f4}r"), "7.\n"},
      {"F4 A adds to memory", Keys("7{f4}a{f4}A{f4}d"),
       "MEMORY: Value in Memory - Decimal: 14.\n7\n"},
      {"F5 S sign", Keys("5{f5}S"), "-5\n"},
      {"F5 7 and", Keys("6{f5}73="), "2.\n"},
      {"F5 & and", Keys("6{f5}&3="), "2.\n"},
      {"F5 comma shifts left", Keys("5{f5},"), "50\n"},
      {"F5 < shifts left", Keys("5{f5}<"), "50\n"},
      {"F5 point shifts right", Keys("55{f5}."), "5\n"},
      {"F5 > shifts right", Keys("55{f5}>"), "5\n"},
      {"F5 a clears all", Keys("9{f5}a"), "0\n"},
      {"F5 c clears the entry", Keys("9{f5}c"), "0\n"},
      {"F5 n runs NOT", Keys("{hex}0{f5}n"), "FFFF'FFFF\n"},
      {"F5 q square root", Keys("9{f5}q"), "3.\n"},
      {"F5 r reciprocal", Keys("4{f5}r"), ".25\n"},
      {"F5 x xor", Keys("6{f5}x3="), "5.\n"},
      {"F5 backslash or", Keys("6{f5}\\1="), "7.\n"},
      {"F5 bar or", Keys("6{f5}|1="), "7.\n"},
      {"no prefix sequence for digits", Keys("6{f5}1"), "6\n"},
  });
}

TEST(KeyMode, HelpSwitchTurnsHelpOff) {
  // With help off, ? still arms the mode and the next click is still consumed, so of two {d7}
  // clicks one is entered.
  ExpectRuns({
      {"-h: F1 does nothing", {"-h", "--keys", "{f1}5"}, "5\n"},
      {"-h: ? swallows the next key once", {"-h", "--keys", "{help}{d7}{d7}"}, "7\n"},
      {"\\h works the same", {"\\h", "--keys", "{help}{d7}{d7}"}, "7\n"},
  });
}

// Gives a test its own folder as KELVORA_HELP_DIR. It starts empty, so without WriteLibrary the
// library is missing.
class HelpLibraryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kelvora-help-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void WriteLibrary(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written before a
    // child starts. Opening truncates, so a second call replaces the library.
    std::ofstream(folder_ / "Kelvo.hlp", std::ios::binary) << text;
  }
  std::map<std::string, std::string> Env() const {
    return {{"KELVORA_HELP_DIR", folder_.string()}};
  }

  std::filesystem::path folder_;
};

TEST_F(HelpLibraryFolder, MissingLibraryIsReportedAndTheCalculatorWorksWithoutHelp) {
  // Run directly because this fault also writes to standard error, which ExpectRuns would refuse.
  const ProcessResult result = RunKelvora(Keys("{help}{d7}1+1="), Env());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "HELP ERROR: Help Library not available.\n2.\n")
      << "one box at start-up, then ? swallows one key";
  // One line says where it looked and how to point elsewhere.
  EXPECT_EQ(result.err, "kelvora: help library Kelvo.hlp not found in " + folder_.string() +
                            "; set KELVORA_HELP_DIR to its folder to override\n");
  ExpectRuns({{"-h asks for no library", {"-h", "--keys", "1"}, "1\n"}}, Env());
}

TEST_F(HelpLibraryFolder, UnreadableLibrary) {
  std::filesystem::create_directory(folder_ / "Kelvo.hlp");
  ExpectRuns({{"a folder in its place", Keys("1"), "HELP ERROR: Unable to create Help.\n1\n"}},
             Env());
}

TEST_F(HelpLibraryFolder, MalformedLibrary) {
  WriteLibrary("not a help library\npanel 136 General\n<p>x</p>\n");
  // No help: extended line appears for F1: a library refused at start-up leaves the run without
  // help.
  ExpectRuns({{"wrong first line", Keys("{f1}1"), "HELP ERROR: Unable to create Help.\n1\n"}},
             Env());
}

// The first line is fine, so the fault shows when help is first shown: the
// help manager reports it, and the calculator says so rather than asking
// for general help from the same library, every time help is asked for.
TEST_F(HelpLibraryFolder, LibraryBrokenPastItsFirstLine) {
  // Each text breaks the library after a valid first line: a script element, an attribute on a
  // paragraph, a named entity, and text that belongs to no panel.
  for (const char* szRest :
       {"panel 136 General\n<script>x</script>\n", "panel 136 General\n<p class=\"x\">x</p>\n",
        "panel 136 General\na &nbsp; b\n", "a body before any panel line\n"}) {
    WriteLibrary(std::string("KELVORA-HELP 1\n") + szRest);
    ExpectRuns({{"a panel by ? and a key", Keys("{help}{d7}"),
                 "help: 266\nHELP ERROR: Help Library not available.\n0\n"},
                {"F1, twice", Keys("{f1}{f1}5"),
                 "help: extended\nHELP ERROR: Help Library not available.\n"
                 "help: extended\nHELP ERROR: Help Library not available.\n5\n"}},
               Env());
  }
  // A library that reads but lacks the panel: general help answers.
  WriteLibrary("KELVORA-HELP 1\npanel 136 General\n<p>x</p>\n");
  // The request for panel 266 fails and general help is asked for instead, without an error line,
  // because the library itself could be read.
  ExpectRuns({{"missing panel", Keys("{help}{d7}"), "help: 266\nhelp: extended\n0\n"}}, Env());
}

TEST_F(HelpLibraryFolder, LibraryFromTheVariableFolder) {
  WriteLibrary("KELVORA-HELP 1\npanel 136 General\n<p>General.</p>\n");
  ExpectRuns({{"general help found", Keys("{f1}"), "help: extended\n0\n"},
              {"a missing panel falls back to general help", Keys("{help}{d7}"),
               "help: 266\nhelp: extended\n0\n"}},
             Env());
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* token;     // must be named in the message, with...
  const char* position;  // ...its position
};

TEST(KeyMode, UsageErrorsRunNothing) {
  // Positions count characters from 1 and mark the start of the token: in ab{dA}{da} six
  // characters come first, so {da} is at 7.
  const std::vector<UsageCase> cases = {
      {"unknown name", Keys("{foo}"), "\"{foo}\"", "position 1"},
      {"unknown name later", Keys("12{bar}3"), "\"{bar}\"", "position 3"},
      {"names are case-sensitive", Keys("ab{dA}{da}"), "\"{da}\"", "position 7"},
      {"lone closing brace", Keys("1}2"), "\"}\"", "position 2"},
      {"unclosed brace", Keys("1{ac"), "\"{ac\"", "position 2"},
      {"brace opened inside a brace", Keys("{a{c}"), "\"{a\"", "position 1"},
      {"empty braces", Keys("{}"), "\"{}\"", "position 1"},
      {"id of no control", Keys("{#999}"), "\"{#999}\"", "position 1"},
      {"id of the display, not a push button", Keys("{#288}"), "\"{#288}\"", "position 1"},
      {"id of a selector, not a push button", Keys("{#109}"), "\"{#109}\"", "position 1"},
      {"id not decimal", Keys("{#0x103}"), "\"{#0x103}\"", "position 1"},
      {"code with one digit", Keys("{0x1}"), "\"{0x1}\"", "position 1"},
      {"code not hexadecimal", Keys("{0xG1}"), "\"{0xG1}\"", "position 1"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunKelvora(c.args, kBuiltLibrary);
    EXPECT_EQ(result.status, 2);
    // Even 12{bar}3 prints nothing for its valid start, so the whole sequence is checked before
    // the first key is sent.
    EXPECT_EQ(result.out, "") << "nothing may run";
    EXPECT_NE(result.err.find(c.token), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.position), std::string::npos) << result.err;
    // The first newline is also the last character, so there is exactly one line. For empty text
    // both sides would be npos and equal; the searches above rule that out.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
  }
}

// Whatever the bad token holds, the message is one short line of plain text.
TEST(KeyMode, UsageErrorsEscapeAndCutTheToken) {
  // The brace is not closed, so the whole argument of 131,001 characters is the bad token. It
  // stays just below the 131,072 bytes that Linux allows for one argument with 4 KiB pages.
  const std::string szLong = "{" + std::string(131000, '7');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\n}", "\"{\\n}\""},
      {"{\x1b[2J}", "\"{\\x1b[2J}\""},
      {"{\t\x7f\xbd}", "\"{\\t\\x7f\\xbd}\""},
      {szLong, "\"{777777777777777777777777777777777777777...\""},
  };
  for (const auto& [szKeys, szShown] : cases) {
    SCOPED_TRACE(szShown);
    const ProcessResult result = RunKelvora({"--keys", szKeys}, kBuiltLibrary);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(szShown), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
    EXPECT_LT(result.err.size(), 120u);
    // The final newline is left out because it lies outside the tested range. Bytes from 0x80 up
    // fail whether char is signed or not: they are either negative or larger than 0x7E.
    for (const char ch : result.err.substr(0, result.err.size() - 1)) {
      EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E) << static_cast<int>(static_cast<unsigned char>(ch));
    }
  }
  const ProcessResult result = RunKelvora({"--keys", "1", "\x1b]0;x\a"}, kBuiltLibrary);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.substr(0, result.err.find("usage:")),
            "kelvora: unexpected argument \\x1b]0;x\\x07\n");
}

TEST(KeyMode, CommandLineMistakes) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"no sequence", {"--keys"}},
      {"unknown option after the sequence", {"--keys", "1", "--bogus"}},
      {"trace before keys", {"--trace", "--keys", "1"}},
      {"another first argument before keys", {"-H", "--keys", "1"}},
  };
  for (const auto& [name, args] : cases) {
    SCOPED_TRACE(name);
    const ProcessResult result = RunKelvora(args, kBuiltLibrary);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage:"), std::string::npos);
  }
}

// Only as the first argument; after --keys they are mistakes.
TEST(KeyMode, HelpAndVersionOptions) {
  const ProcessResult help = RunKelvora({"--help"}, kBuiltLibrary);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* szPart :
       {"usage: kelvora", "--keys SEQUENCE", "--trace", "--version", "KELVORA_HELP_DIR"}) {
    EXPECT_NE(help.out.find(szPart), std::string::npos) << szPart;
  }
  // As the first argument --version wins: the --keys 1 behind it is ignored and no display is
  // printed.
  const ProcessResult version = RunKelvora({"--version", "--keys", "1"}, kBuiltLibrary);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kelvora " KELVORA_VERSION "\n");
  EXPECT_EQ(version.err, "");
  const ProcessResult late = RunKelvora({"--keys", "1", "--version"}, kBuiltLibrary);
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.out, "");
  EXPECT_NE(late.err.find("usage:"), std::string::npos);
}

TEST(KeyMode, WithoutADisplayTheWindowCannotOpen) {
  const ProcessResult result = RunKelvora({}, kBuiltLibrary);
  // The failure must be told apart from a usage error, which has status 2. The child inherits the
  // environment of the test run, so this needs a run without a display.
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.status, 2);
  EXPECT_EQ(result.out, "");
}

}  // namespace
