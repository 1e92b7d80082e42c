// The paper tape, the byte views of the panel of all bases and the key
// stream `--keys-file`, end to end through the built program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "run_kelvora.h"
#include "tests/support/child_process.h"

namespace {

// What {ac} leaves on the tape, in the form {tape} prints it, prefix and line end included.
const std::string kRule =
    "tape: \u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n";

}  // namespace

// There is no precedence: 12+3*4 is 15*4=60. Only = writes a result line, so the 15 in between
// does not appear. A repeated = puts the kept left operand first and the result second: 12+3==
// goes on with 12+15=27, and 12+3*4== with 15*60=900.
TEST(KeyModeTape, OperandsOperatorsAndResults) {
  ExpectKeys({
      {"a chain, left to right", "12+3*4={tape}",
       "tape: 12 +\ntape: 3 *\ntape: 4 =\ntape: = 60\n60.\n"},
      {"a second operator reuses the operand shown", "12++3={tape}",
       "tape: 12 +\ntape: 12 +\ntape: 3 =\ntape: = 27\n27.\n"},
      {"a repeated = adds the kept left operand", "12+3=={tape}",
       "tape: 12 +\ntape: 3 =\ntape: = 15\ntape: 12 +\ntape: 15 =\ntape: = 27\n27.\n"},
      {"the kept operand of a multiplication", "12+3*4=={tape}",
       "tape: 12 +\ntape: 3 *\ntape: 4 =\ntape: = 60\ntape: 15 *\ntape: 60 =\ntape: = 900\n900.\n"},
      {"an operator after = goes on from the result", "2*3=+1={tape}",
       "tape: 2 *\ntape: 3 =\ntape: = 6\ntape: 6 +\ntape: 1 =\ntape: = 7\n7.\n"},
      {"Enter is =", "7-2{enter}{tape}", "tape: 7 -\ntape: 2 =\ntape: = 5\n5.\n"},
      {"bitwise operators by name", "12{and}10{xor}1={tape}",
       "tape: 12 AND\ntape: 10 XOR\ntape: 1 =\ntape: = 9\n9.\n"},
      {"fractions as the clipboard has them", "1/8={tape}",
       "tape: 1 /\ntape: 8 =\ntape: = 0.125\n.125\n"},
      {"digits and clear entry add nothing", "12x{tape}", "0\n"},
      {"All Clear draws a rule", "1+2={ac}{tape}",
       "tape: 1 +\ntape: 2 =\ntape: = 3\n" + kRule + "0\n"},
  });
}

// A function of one operand writes two lines, the operand with the function's name and then the
// result, or Error in its place. The shifts move by four bits, 0xF to 0xF0 and back. The sign key
// gets lines of its own only on a result; while digits are typed it just changes the operand. In
// the last case the second * works out 999999999*9, so Error comes without any =.
TEST(KeyModeTape, FunctionsAndErrors) {
  ExpectKeys({
      {"square root", "9q{tape}", "tape: 9 \u221A\ntape: = 3\n3.\n"},
      {"reciprocal", "4{recip}{tape}", "tape: 4 1/x\ntape: = 0.25\n.25\n"},
      {"NOT", "5{not}{tape}", "tape: 5 NOT\ntape: = -6\n-6\n"},
      {"shifts", "{hex}F{shl}{shr}{shr}{tape}",
       "tape: 0xF SHL\ntape: = 0xF0\ntape: 0xF0 SHR\ntape: = 0xF\ntape: 0xF SHR\ntape: = 0x0\n0\n"},
      {"a sign change on a result", "12+3={sign}{tape}",
       "tape: 12 +\ntape: 3 =\ntape: = 15\ntape: 15 +/-\ntape: = -15\n-15.\n"},
      {"a sign typed with the digits belongs to the operand", "5{sign}+1={tape}",
       "tape: -5 +\ntape: 1 =\ntape: = -4\n-4.\n"},
      {"division by zero", "5/0={tape}", "tape: 5 /\ntape: 0 =\ntape: Error\nError\n"},
      {"square root of a negative value", "4{sign}q{tape}",
       "tape: -4 \u221A\ntape: Error\nError\n"},
      {"a chain that leaves the range", "999999999*9*{tape}",
       "tape: 999999999 *\ntape: 9 *\ntape: Error\nError\n"},
  });
}

// Each line is written in the base in force at that moment, so one calculation can mix them: 0xFF
// + 1 ends as 256. A fraction has no form outside decimal and is written without a prefix. The
// tape still records 1.5 where the display can only say Display Error.
TEST(KeyModeTape, NumbersInTheirBase) {
  ExpectKeys({
      {"hexadecimal, then decimal", "{hex}FF+{dec}1={tape}",
       "tape: 0xFF +\ntape: 1 =\ntape: = 256\n256.\n"},
      {"binary", "{bin}101+1={tape}", "tape: 0b101 +\ntape: 0b1 =\ntape: = 0b110\n110\n"},
      {"octal", "{oct}17+1={tape}", "tape: 0o17 +\ntape: 0o1 =\ntape: = 0o20\n20\n"},
      {"a value the base cannot show stays decimal", "1/2={hex}+1={tape}",
       "tape: 1 /\ntape: 2 =\ntape: = 0.5\ntape: 0.5 +\ntape: 0x1 =\ntape: = 1.5\nDisplay Error\n"},
  });
}

// {tapeline:N} counts rows of the panel, not lines of the tape, and the newest line stands on row
// 8. The three lines of 12+3= therefore fill rows 6 to 8. In the scrolling cases nine lines are
// written, one more than fits: after {tapeup} row 2 is the second line, "2 =", and after
// {tapedown} row 8 is the result 11 again.
TEST(KeyModeTape, ARowBringsItsNumberBack) {
  ExpectKeys({
      {"a result as a new operand", "{tapepanel}12+3={tapeline:8}+1={tape}",
       "tape: 12 +\ntape: 3 =\ntape: = 15\ntape: 15 +\ntape: 1 =\ntape: = 16\n16.\n"},
      {"an operand too", "{tapepanel}12+3={tapeline:6}", "12\n"},
      {"in the base it was written in", "{tapepanel}{hex}A+5={dec}{tapeline:8}", "F\n"},
      {"a decimal number switches back to decimal", "{tapepanel}12+3={hex}{tapeline:8}", "15\n"},
      {"Error, a rule or an empty row bring nothing",
       "{tapepanel}5/0={ac}7{tapeline:8}{tapeline:7}{tapeline:1}", "7\n"},
      {"nothing while the panel is hidden", "12+3=7{tapeline:8}", "7\n"},
      {"scrolled back as far as the first line", "{tapepanel}1+2=3+4=5+6={tapeup}{tapeline:2}",
       "2\n"},
      {"and forward again", "{tapepanel}1+2=3+4=5+6={tapeup}{tapedown}{tapeline:8}", "11\n"},
  });
}

// 1+2+...+30+= writes 32 lines; the rows show lines 25 to 32.
TEST(KeyModeTape, TheWheelScrollsItALineAtATime) {
  // The = follows a + directly, so the total shown serves as right operand too: 465+465=930. That
  // adds the lines "465 =" and "= 930" to the thirty operand lines.
  std::string szSum;
  for (int i = 1; i <= 30; ++i) szSum += std::to_string(i) + "+";
  szSum += "=";
  // Line n holds the number n up to 30, so the number brought back tells which line the row shows.
  // From 25 on row 1, -6 leads to 19, and -10 followed by 3 to 18. Steps past either end stop
  // there, and wheel steps made while the panel is hidden are not caught up when it opens.
  ExpectKeys({
      {"towards the first line", "{tapepanel}" + szSum + "{tapewheel:-6}{tapeline:1}", "19\n"},
      {"no further than the first", "{tapepanel}" + szSum + "{tapewheel:-999}{tapeline:1}", "1\n"},
      {"and back towards the newest",
       "{tapepanel}" + szSum + "{tapewheel:-10}{tapewheel:3}{tapeline:1}", "18\n"},
      {"no further than the newest",
       "{tapepanel}" + szSum + "{tapewheel:-3}{tapewheel:50}{tapeline:8}", "930\n"},
      {"nothing while the panel is hidden", szSum + "{tapewheel:-6}{tapepanel}{tapeline:1}",
       "25\n"},
  });
}

// The copy works without the panel being open. Each line of the text is printed behind its own
// "clipboard: " prefix, and an empty tape still gives one such line with nothing after it.
TEST(KeyModeTape, CopyTapeGivesEveryLine) {
  ExpectKeys({
      {"one clipboard text of lines", "{hex}A+5={copytape}",
       "clipboard: 0xA +\nclipboard: 0x5 =\nclipboard: = 0xF\nF\n"},
      {"an empty tape", "{copytape}", "clipboard: \n0\n"},
  });
}

TEST(KeyModeTape, KeepsTheLastThousandLines) {
  std::string szKeys;
  // With no operator pending, "n=" writes "n =" and "= n". That makes 1200 lines, of which the
  // oldest 200 must go.
  for (int i = 1; i <= 600; ++i) szKeys += std::to_string(i) + "=";  // two lines each
  const ProcessResult result = RunKelvora({"--keys", szKeys + "{tape}"});
  ASSERT_EQ(result.status, 0);
  const std::size_t first = result.out.find("tape: ");
  std::size_t lines = 0;
  // Searching from at + 1 steps past the match just counted; first is kept for the check of the
  // oldest line.
  for (std::size_t at = first; at != std::string::npos; at = result.out.find("tape: ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1000u);
  // Lines of the first 100 numbers went; 101 is the oldest kept.
  EXPECT_EQ(result.out.substr(first, 16), "tape: 101 =\ntape");
}

TEST(KeyModeByteViews, PanelLinesForPatterns) {
  // Runs the keys with the panel open and looks for the three byte view lines as one block, so
  // their order and adjacency are checked while the lines around them are left to other tests.
  const auto Panel = [](std::string szKeys, const char* szChars, const char* szSwapped,
                        const char* szFloat) {
    const ProcessResult result = RunKelvora({"--keys", "{panel}" + szKeys});
    SCOPED_TRACE(szKeys);
    EXPECT_EQ(result.status, 0);
    const std::string szExpected =
        std::string("Chars: ") + szChars + "\nSwapped: " + szSwapped + "\nFloat: " + szFloat + "\n";
    EXPECT_NE(result.out.find("Bin: "), std::string::npos);
    // The whole output is added to a failure message, since find alone tells nothing about what
    // was printed instead.
    EXPECT_NE(result.out.find(szExpected), std::string::npos) << result.out;
  };
  const std::string kDots = "\u00B7\u00B7\u00B7\u00B7";
  Panel("0", kDots.c_str(), "0000 0000", "0");
  // The bit pattern of the float 1. Its bytes are 3F 80 00 00: 3F is the character '?', and the
  // others show as dots.
  Panel("{hex}3F800000", "?\u00B7\u00B7\u00B7", "0000 803F", "1");
  // An exponent of all ones is Inf when the fraction is zero and NaN when it is not, as in the
  // next pattern.
  Panel("{hex}7F800000", kDots.c_str(), "0000 807F", "Inf");
  Panel("{hex}7FC00000", kDots.c_str(), "0000 C07F", "NaN");
  // The lowest bit alone is the smallest subnormal float, about 1.4e-45, printed with the fewest
  // digits that identify it.
  Panel("1", kDots.c_str(), "0100 0000", "1e-45 subnormal");
  // Four printable bytes make the order visible: Chars starts at the highest byte, Swapped at the
  // lowest.
  Panel("{hex}41424344", "ABCD", "4443 4241", "12.141422");
  Panel("1{sign}", kDots.c_str(), "FFFF FFFF", "NaN");
  // A value that is not whole has no bit pattern, so all three views are dashes.
  Panel("1.5", "-", "-", "-");
}

// Files of key sequences, a line each, through --keys-file.
class KeyFile : public ::testing::Test {
 protected:
  // The process id and the test name together keep tests that run at the same time in separate
  // processes out of each other's folders.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kelvora-keys-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Each call makes a new file, so a test can hold several at once. Binary mode keeps line ends
  // such as CRLF exactly as given. The stream is a temporary that is closed at the end of its
  // statement, so the text is on disk before the path is returned.
  std::string Write(const std::string& szText) {
    const std::string szPath = (dir_ / ("keys" + std::to_string(++files_))).string();
    std::ofstream(szPath, std::ios::binary) << szText;
    return szPath;
  }

  std::filesystem::path dir_;
  // Starts at 0 for each test, because googletest builds a new fixture object every time.
  int files_ = 0;
};

// Every case is a process of its own; the state is carried only between the lines of one file.
// "12+", "3=" and "*2=" give 12, 15 and 30, the last line going on from the result. An empty line
// does not end an operand either: 1, an empty line and 2 make 12.
TEST_F(KeyFile, EachLineAnsweredStateCarried) {
  struct FileCase {
    const char* name;
    std::string szText;
    std::string expectedOut;
  };
  const FileCase cases[] = {
      {"lines share one session", "12+\n3=\n*2=\n", "12\n15.\n30.\n"},
      {"an empty line shows the display again", "1\n\n2\n", "1\n1\n12\n"},
      {"no final newline", "1+2\n=", "2\n3.\n"},
      {"CRLF line ends", "1+2\r\n=\r\n", "2\n3.\n"},
      {"an empty file runs no line", "", ""},
      {"messages come in their line", "5{sto}\n{mview}\n",
       "5\nMEMORY: Value in Memory - Decimal: 5.\n5\n"},
      {"the panel after every line while shown", "{panel}\n255\n",
       "Int32: 0\nUInt32: 0\nHex: 0000 0000\nOct: 00000000000\n"
       "Bin: 0000 0000 0000 0000 0000 0000 0000 0000\nChars: \u00B7\u00B7\u00B7\u00B7\n"
       "Swapped: 0000 0000\nFloat: 0\nBits: enabled\n0\n"
       "Int32: 255\nUInt32: 255\nHex: 0000 00FF\nOct: 00000000377\n"
       "Bin: 0000 0000 0000 0000 0000 0000 1111 1111\nChars: \u00B7\u00B7\u00B7\u00B7\n"
       "Swapped: FF00 0000\nFloat: 3.57e-43 subnormal\nBits: enabled\n255\n"},
      {"the tape goes on across lines", "1+\n2=\n{tape}\n",
       "1\n3.\ntape: 1 +\ntape: 2 =\ntape: = 3\n3.\n"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunKelvora({"--keys-file", Write(c.szText)});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.expectedOut);
    EXPECT_EQ(result.err, "");
  }
}

// A trace line holds the key, the display after it and the pending operator in brackets, separated
// by tabs. The ordinary answer of a line follows the trace of its last key.
TEST_F(KeyFile, TraceLinesForEveryToken) {
  const ProcessResult result = RunKelvora({"--keys-file", Write("1+\n2=\n"), "--trace"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "1\t1\t[ ]\n+\t1\t[+]\n1\n2\t2\t[+]\n=\t3.\t[ ]\n3.\n");
}

TEST_F(KeyFile, ABadLineStopsWithItsNumber) {
  const ProcessResult result = RunKelvora({"--keys-file", Write("1+\n2=\n4{nokey}\n5\n")});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "1\n3.\n");
  EXPECT_EQ(result.err,
            "kelvora: --keys-file: line 3: unknown key name: \"{nokey}\" at position 2\n");
}

TEST_F(KeyFile, StandardInputAndMissingFiles) {
  const std::string szPath = Write("6*7\n=\n");
  // The program and the path reach the script as $0 and $1, so neither has to be quoted into its
  // text. exec puts the program in the shell's place, and the status waited for is the program's
  // own.
  const ChildResult piped = RunToEnd(
      {"/bin/sh", "-c", std::string("exec \"$0\" --keys-file - < \"$1\""), KELVORA_EXE, szPath},
      {"PATH=/usr/bin:/bin"}, std::chrono::seconds(20));
  EXPECT_TRUE(piped.fExited);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.szOut, "7\n42.\n");

  const ProcessResult missing = RunKelvora({"--keys-file", (dir_ / "none").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("kelvora: --keys-file: cannot read "), std::string::npos);

  const ProcessResult bare = RunKelvora({"--keys-file"});
  EXPECT_EQ(bare.status, 2);
  // The 34 characters are the first line with its newline; what follows it is not compared.
  EXPECT_EQ(bare.err.substr(0, 34), "kelvora: --keys-file needs a file\n");
}

// Work that is lost is never reported as done: output that cannot be
// written and input that cannot be read fail with one line saying why.
TEST_F(KeyFile, LostOutputOrInputFails) {
  // Writing to /dev/full fails with "No space left on device", and >&- starts the program with its
  // output closed. The empty stream succeeds even there, as it has no answer to write. A folder
  // can be opened but not read: the status is 2 when it is named as the file and 1 when it is
  // standard input.
  const struct {
    const char* name;
    std::string szShell;  // run with $0 the program
    int status;
    std::string szErr;
  } cases[] = {
      {"a full disk", "exec \"$0\" --keys 12+3= >/dev/full", 1,
       "kelvora: cannot write the output: No space left on device\n"},
      {"a full disk under a stream", "exec \"$0\" --keys-file - </dev/null >/dev/full", 0, ""},
      {"a stream's answers to a full disk", "echo 1 | exec \"$0\" --keys-file - >/dev/full", 1,
       "kelvora: cannot write the output: No space left on device\n"},
      {"a closed output", "exec \"$0\" --keys 12+3= >&-", 1,
       "kelvora: cannot write the output: Bad file descriptor\n"},
      {"a folder named", "exec \"$0\" --keys-file /", 2,
       "kelvora: --keys-file: cannot read /: Is a directory\n"},
      {"a folder as standard input", "exec \"$0\" --keys-file - </", 1,
       "kelvora: --keys-file: cannot read standard input: Is a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Standard error goes to a file because the script itself decides where standard output goes.
    // O_TRUNC empties what the case before left.
    const int fdErr = open((dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Child child({"/bin/sh", "-c", c.szShell, KELVORA_EXE}, {"PATH=/usr/bin:/bin"}, -1, fdErr);
    close(fdErr);
    // The error file is read only after the program has ended, when its text is complete.
    const std::optional<ChildResult> result = child.Wait(std::chrono::seconds(20));
    ASSERT_TRUE(result && result->fExited);
    EXPECT_EQ(result->status, c.status);
    std::ifstream errFile(dir_ / "err");
    const std::string szErr((std::istreambuf_iterator<char>(errFile)), {});
    EXPECT_EQ(szErr, c.szErr);
  }
}

// A line is never kept as tokens: one of the greatest length runs, one
// longer, or a stream without line ends, stops with its line number.
TEST_F(KeyFile, LongLinesRunOrStopAtTheBound) {
  // Builds a line of exactly 2^20 = 1048576 bytes: the loop stops at 1048574 and "1=" fills the
  // last two. It holds 524288 ones, which with the pending 5+ give 524293.
  std::string szFull;
  while (szFull.size() + 2 < (std::size_t{1} << 20)) szFull += "1+";
  szFull += "1=";
  const ProcessResult full = RunKelvora({"--keys-file", Write("5+\n" + szFull + "\n")});
  EXPECT_EQ(full.status, 0);
  EXPECT_EQ(full.out, "5\n   524,293.\n");
  EXPECT_EQ(full.err, "");

  const ProcessResult over = RunKelvora({"--keys-file", Write("5+\n" + szFull + "1\n7\n")});
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.out, "5\n");
  EXPECT_EQ(over.err, "kelvora: --keys-file: line 2: longer than 1048576 bytes\n");

  // This input never ends and has no newline, so the run can finish only because of the bound.
  const ProcessResult zeros = RunKelvora({"--keys-file", "/dev/zero"});
  EXPECT_EQ(zeros.status, 2);
  EXPECT_EQ(zeros.out, "");
  EXPECT_EQ(zeros.err, "kelvora: --keys-file: line 1: longer than 1048576 bytes\n");
}

// Lines already at hand are answered together; each packet of a packet
// pipe is one write of the program's.
TEST_F(KeyFile, AnswersToLinesAtHandAreWrittenTogether) {
  std::string szLines;
  for (int i = 0; i < 2000; ++i) szLines += "1+\n";
  const std::string szPath = Write(szLines);
  int out[2];
  // With O_DIRECT a read returns at most one packet, so counting the reads below counts the
  // writes.
  ASSERT_EQ(pipe2(out, O_DIRECT | O_CLOEXEC), 0);
  Child child({"/bin/sh", "-c", "exec \"$0\" --keys-file - <\"$1\"", KELVORA_EXE, szPath},
              {"PATH=/usr/bin:/bin"}, out[1]);
  // The parent must give up its write end, or read would never report the end of the output.
  close(out[1]);
  std::string szOut;
  int cWrites = 0;
  // Larger than any packet: the part of a packet that does not fit the buffer would be discarded.
  char buffer[65536];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    ASSERT_GT(n, 0);
    szOut.append(buffer, static_cast<std::size_t>(n));
    ++cWrites;
  }
  close(out[0]);
  const std::optional<ChildResult> result = child.Wait(std::chrono::seconds(20));
  ASSERT_TRUE(result && result->fExited);
  EXPECT_EQ(result->status, 0);
  EXPECT_EQ(std::ranges::count(szOut, '\n'), 2000);
  // A packet holds at most a page.
  EXPECT_LE(cWrites, static_cast<int>(szOut.size() / 4096) + 2);
}

// A coprocess writes a line and waits for its answer before the next.
TEST_F(KeyFile, ACoprocessHasEachAnswerBeforeTheProgramWaits) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  // The shell gets this descriptor under the same number, passed as $1. The write end stays
  // close-on-exec: a copy of it in the child would keep the program from ever seeing the end of
  // its input.
  fcntl(in[0], F_SETFD, 0);  // the read end alone is inherited
  Child child(
      {"/bin/sh", "-c", "exec \"$0\" --keys-file - <&\"$1\"", KELVORA_EXE, std::to_string(in[0])},
      {"PATH=/usr/bin:/bin"}, out[1]);
  close(in[0]);
  close(out[1]);
  // The answer to what was sent, waited for as the coprocess would.
  const auto answer = [&out](std::size_t cch) {
    std::string sz;
    while (sz.size() < cch) {
      pollfd pfd{out[0], POLLIN, 0};
      if (poll(&pfd, 1, 20000) != 1) break;
      char buffer[256];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      sz.append(buffer, static_cast<std::size_t>(n));
    }
    return sz;
  };
  ASSERT_EQ(write(in[1], "12+\n", 4), 4);
  EXPECT_EQ(answer(3), "12\n");
  // Sent only after the first answer was waited for, with the input still open, so the program
  // cannot hold answers back until its input ends.
  ASSERT_EQ(write(in[1], "3=\n", 3), 3);
  EXPECT_EQ(answer(4), "15.\n");
  // Ends the program's input; no further output may follow, and the program must then exit with
  // status 0.
  close(in[1]);
  EXPECT_EQ(answer(1), "");
  close(out[0]);
  const std::optional<ChildResult> result = child.Wait(std::chrono::seconds(20));
  ASSERT_TRUE(result && result->fExited);
  EXPECT_EQ(result->status, 0);
}
