/*
 * Drives the calculator inside the test process from a list of steps. RunInProcess installs a
 * headless backend and the resources, then calls KelvoraMain. FeedInput runs one step per call and
 * closes the window after the last, while the other callbacks record boxes, help requests and
 * dialogs for the caller.
 */
#include "script_session.h"

#include <cstdlib>

#include "resources/resources.h"
#include "shell/app/startup.h"
#include "shell/state/shell_state.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

bool ScriptSession::FeedInput() {
  if (next_ < steps_.size()) {
    // The index moves on before the step runs, so a step that leads back into FeedInput gets the
    // next step, not itself again.
    steps_[next_++]();
    return true;
  }
  if (fClosed_) return false;
  if (atEnd_) atEnd_();
  WinInputClose(shell.hwndFrame);
  fClosed_ = true;
  return true;
}

void ScriptSession::MessageBoxShown(std::string_view szCaption, std::string_view szText) {
  shown.push_back(std::string(szCaption) + ": " + std::string(szText));
}

void ScriptSession::HelpShown(const HelpRequest& request, const HelpPanelView*) {
  shown.push_back(request.fExtended ? "help: extended"
                                    : "help: " + std::to_string(request.idPanel));
}

void ScriptSession::DialogShown(USHORT idDialog) {
  shown.push_back("dialog: " + std::to_string(idDialog));
  if (onDialog) onDialog(idDialog);
}

InProcessRun RunInProcess(std::vector<std::string> args, std::vector<ScriptSession::Step> steps,
                          ScriptSession::Step atEnd, HeadlessBackend** ppBackend,
                          std::function<void(USHORT idDialog)> onDialog) {
  setenv("KELVORA_HELP_DIR", KELVORA_BUILT_HELP_DIR, 1);
  args.insert(args.begin(), "kelvora");
  std::vector<char*> argv;
  // These pointers refer into args, so args must not change until KelvoraMain returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  ScriptSession session(std::move(steps), std::move(atEnd));
  session.onDialog = std::move(onDialog);
  HeadlessBackend backend(&session);
  if (ppBackend != nullptr) *ppBackend = &backend;
  WinSetBackend(&backend);
  WinSetResources(&CalcResources());
  InProcessRun run;
  run.status = KelvoraMain(static_cast<int>(args.size()), argv.data());
  // The backend is a local object, so it is unregistered and the caller's pointer cleared before
  // it goes out of scope.
  WinSetBackend(nullptr);
  WinSetResources(nullptr);
  if (ppBackend != nullptr) *ppBackend = nullptr;
  run.shown = session.shown;
  return run;
}
