// Runs the calculator in this process on the headless backend, one scripted
// user action at a time, and records what a person would have seen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/headless.h"

class ScriptSession final : public HeadlessSession {
 public:
  using Step = std::function<void()>;

  explicit ScriptSession(std::vector<Step> steps, Step atEnd = {})
      : steps_(std::move(steps)), atEnd_(std::move(atEnd)) {}

  bool FeedInput() override;
  void MessageBoxShown(std::string_view szCaption, std::string_view szText) override;
  void HelpShown(const HelpRequest& request, const HelpPanelView* panel) override;
  void DialogShown(USHORT idDialog) override;

  std::vector<std::string> shown;  // "CAPTION: text", "help: N", "dialog: N"
  std::function<void(USHORT idDialog)> onDialog;

 private:
  std::vector<Step> steps_;
  Step atEnd_;
  std::size_t next_ = 0;
  bool fClosed_ = false;
};

struct InProcessRun {
  int status = -1;
  std::vector<std::string> shown;
};

// Runs KelvoraMain with the arguments (after the program name); the help
// library is the one built next to kelvora.
InProcessRun RunInProcess(std::vector<std::string> args, std::vector<ScriptSession::Step> steps,
                          ScriptSession::Step atEnd = {}, HeadlessBackend** ppBackend = nullptr,
                          std::function<void(USHORT idDialog)> onDialog = {});
