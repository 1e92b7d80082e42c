// The terminal is put back however the program ends: SIGINT, SIGTERM and
// SIGHUP ask the main loop to stop, and every other signal that would end
// the process writes the reset sequences from its handler before the
// default action.
#pragma once

#include <string>

namespace term {

// The modes to put back after a fatal signal: call before the screen
// library changes them.
void SaveTerminalModes();
// fdWake is written to when a stop is asked for, to wake a waiting poll.
void InstallTerminalGuard(int fdWake, std::string szReset);
void RemoveTerminalGuard();
// The signal that asked the program to stop, or 0.
int StopSignal();
// Dies of the stop signal, as the shell that started us expects.
void RaiseStopSignal();

}  // namespace term
