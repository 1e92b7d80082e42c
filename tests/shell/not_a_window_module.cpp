// A shared library that is not the window module: it lacks the entry.
extern "C" int KelvoraSomethingElse() { return 0; }
