// `kelvora [-h] --keys SEQUENCE [--trace]`: the whole calculator on the
// headless backend, fed the sequence, printing what a person would see.
#pragma once

#include <iosfwd>
#include <string_view>

// Returns the exit status: 0 after a run, 2 when the sequence is not valid
// (then nothing runs and the reason goes to err).
int RunKeyMode(int argc, char** argv, std::string_view szSequence, bool fTrace, std::ostream& out,
               std::ostream& err);
