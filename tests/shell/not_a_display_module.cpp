// A shared library that is not the display module: it lacks the entry.
extern "C" int KelvoraSomethingElse() { return 0; }
