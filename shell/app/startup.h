// The program as a whole: start-up, the message loop and shutdown.
#pragma once

class SettingsFile;

inline constexpr int kExitOk = 0;
inline constexpr int kExitNoWindowSystem = 1;
inline constexpr int kExitUsage = 2;

// Runs the calculator on the backend given to WinSetBackend, with the
// resources given to WinSetResources. Only the first argument counts: "-h"
// or "\h" turns help off. The panels and the above state are read from
// settings and written back to it, when there is one.
int KelvoraMain(int argc, char** argv, SettingsFile* settings = nullptr);
