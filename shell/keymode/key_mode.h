// `kelvora [-h] --keys SEQUENCE [--trace]`: the whole calculator on the
// headless backend, fed the sequence, printing what a person would see;
// `--keys-file FILE` feeds it a sequence a line.
#pragma once

#include <iosfwd>
#include <string_view>

// Returns the exit status: 0 after a run, 2 when the sequence is not valid
// (then nothing runs and the reason goes to err).
int RunKeyMode(int argc, char** argv, std::string_view szSequence, bool fTrace, std::ostream& out,
               std::ostream& err);

// One session over the lines read from fdLines (szName in messages), each
// printed for as --keys prints it; out is flushed whenever the next line
// is not yet there. 0 at the end of the input; 2 at a line that is no
// sequence or is too long (the reason with its line number to err; the
// lines before it have run); 1 when the input cannot be read.
int RunKeyFile(int argc, char** argv, int fdLines, std::string_view szName, bool fTrace,
               std::ostream& out, std::ostream& err);
