#include "key_mode.h"

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "backend/headless.h"
#include "engine/calc_state.h"
#include "key_sequence.h"
#include "line_reader.h"
#include "panels/all_bases_panel.h"
#include "resources/ids.h"
#include "resources/panel_lines.h"
#include "resources/resources.h"
#include "state/kept_windows.h"
#include "state/shell_state.h"
#include "winlayer/backend_kit.h"
#include "winlayer/code_page.h"
#include "winlayer/input.h"
#include "winlayer/printable_text.h"
#include "winlayer/win.h"

namespace keymode {
namespace {

void WriteSequenceError(const SequenceError& error, std::ostream& err) {
  err << error.szWhy << ": \"" << PrintableArgument(error.szToken) << "\" at position "
      << error.position << '\n';
}

std::string_view WithoutTrailingSpaces(std::string_view sz) {
  const std::size_t end = sz.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : sz.substr(0, end + 1);
}

HWND Client() { return WinWindowFromID(shell.hwndFrame, FID_CLIENT); }

// A keyboard token is a key-down and then its key-up.
std::vector<TranslatedKey> KeyEventsOf(const KeyToken& token) {
  KeyStroke stroke;
  switch (token.action) {
    case KeyAction::TypeChar:  // any byte, as the window reports it: {0x08} too
      stroke.key = NamedKey::Char;
      stroke.chTyped = static_cast<unsigned char>(token.value);
      break;
    case KeyAction::VirtualKey:
      stroke.key = NamedKeyOfVirtualKey(token.value);
      break;
    case KeyAction::CtrlLetter:
    case KeyAction::PasteKey:
      stroke.key = NamedKey::Char;
      stroke.fCtrl = true;
      stroke.chLetter = static_cast<char>(token.value);
      break;
    default:
      stroke.key = NamedKey::Center;
      break;
  }
  const TranslatedKey down = TranslateKeyStroke(stroke);
  stroke.fDown = false;
  return {down, TranslateKeyStroke(stroke)};
}

class KeyModeSession final : public HeadlessSession {
 public:
  // One sequence, checked before anything runs.
  KeyModeSession(std::string_view szSequence, bool fTrace, std::ostream& out)
      : szSequence_(szSequence), fTrace_(fTrace), out_(out), fLineOpen_(true) {}
  // A sequence a line, each read and checked when the one before has run.
  KeyModeSession(LineReader& lines, std::string_view szName, bool fTrace, std::ostream& out,
                 std::ostream& err)
      : fTrace_(fTrace), out_(out), lines_(&lines), szName_(szName), err_(&err) {}

  bool FeedInput() override {
    if (next_ < pending_.size()) {
      Deliver(pending_[next_++]);
      return true;
    }
    // Every message of the token before has been handled.
    if (fActive_) TraceToken(active_);
    fActive_ = position_ < szSequence_.size();
    if (fActive_) {
      ParsedToken parsed = ParseKeyToken(szSequence_, position_);
      position_ += parsed.length;
      active_ = std::move(parsed.token);
      StartToken(active_);
      return true;
    }
    if (fLineOpen_) {
      WritePanel();
      out_ << DisplayLine() << '\n';
      // Before the session could wait for input, whoever sends the lines
      // has every answer: a coprocess waits for them. Lines already at
      // hand are answered in one write.
      if (lines_ != nullptr && lines_->WouldWait()) out_.flush();
      fLineOpen_ = false;
    }
    // Output that cannot be written ends the work.
    if (!fClosed_ && out_ && ReadLine()) return true;
    if (!fClosed_) {
      WinInputClose(shell.hwndFrame);
      fClosed_ = true;
      return true;
    }
    return false;
  }

  void MessageBoxShown(std::string_view szCaption, std::string_view szText) override {
    out_ << szCaption << ": " << szText << '\n';
  }

  void HelpShown(const HelpRequest& request, const HelpPanelView*) override {
    if (request.fExtended) {
      out_ << "help: extended\n";
    } else {
      out_ << "help: " << request.idPanel << '\n';
    }
  }

  void DialogShown(USHORT idDialog) override { out_ << "dialog: " << idDialog << '\n'; }

  // A text of several lines (the tape) gives a line each.
  void ClipboardSet(std::string_view szText) override {
    const std::string szUtf8 = Utf8TextFromCp866(szText);
    std::string_view szRest = szUtf8;
    do {
      const std::size_t end = szRest.find('\n');
      out_ << "clipboard: " << szRest.substr(0, end) << '\n';
      szRest = end == std::string_view::npos ? std::string_view() : szRest.substr(end + 1);
    } while (!szRest.empty());
  }
  void Alarmed() override { out_ << "beep\n"; }
  void FrameAboveSet(bool fAbove) override { out_ << "top: " << (fAbove ? "on" : "off") << '\n'; }

  void UseBackend(HeadlessBackend* backend) { backend_ = backend; }
  int Status() const { return status_; }

 private:
  static void Deliver(const TranslatedKey& key) {
    WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
  }

  void StartToken(const KeyToken& token) {
    pending_.clear();
    next_ = 0;
    // Another program left the text on the clipboard.
    if (token.action == KeyAction::PasteKey || token.action == KeyAction::PasteMenu) {
      backend_->PutClipboardText(token.szArgument);
    }
    if (token.IsKeyboard()) {
      pending_ = KeyEventsOf(token);
      Deliver(pending_[next_++]);
    } else if (token.action == KeyAction::ChooseMenu || token.action == KeyAction::PasteMenu) {
      WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), token.value);
    } else if (token.action == KeyAction::ChooseWord) {
      if ((calc.idWord == WordSize::Bits64) != (token.value == 64)) {
        WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), IDM_WORD64);
      }
    } else if (token.action == KeyAction::ClickBit) {
      WinInputClick(WinWindowFromID(WinWindowFromID(Client(), IDD_ALLBASES), token.value));
    } else if (token.action == KeyAction::ClickTape) {
      WinInputClick(WinWindowFromID(WinWindowFromID(Client(), IDD_TAPE), token.value));
    } else if (token.action == KeyAction::WheelTape) {
      WinInputWheel(WinWindowFromID(Client(), IDD_TAPE), static_cast<SHORT>(token.value));
    } else if (token.action == KeyAction::PrintTape) {
      for (const TapeLine& line : shell.tape.Lines())
        out_ << "tape: " << Utf8FromCp866(line.szText) << '\n';
    } else {
      WinInputClick(WinWindowFromID(Client(), token.value));
    }
  }

  static std::string_view DisplayLine() {
    return WithoutTrailingSpaces(WinQueryWindowText(KeptChild(Client(), IDT_DISPLAY)));
  }

  // The panel of all bases, while it is shown: its lines by their labels.
  void WritePanel() {
    const HWND hwndPanel = PanelOf(Client());
    if (hwndPanel == NULLHANDLE) return;
    ForEachPanelLine(PanelLinesOf(calc.idWord), [&](const PanelLine& line) {
      if (line.szKeyName.empty()) return;
      out_ << line.szKeyName << ": " << Utf8FromCp866(WinQueryDlgItemText(hwndPanel, line.id))
           << '\n';
    });
    const bool fBits = WinIsWindowEnabled(WinWindowFromID(hwndPanel, IDB_BIT0));
    out_ << "Bits: " << (fBits ? "enabled" : "disabled") << '\n';
  }

  // The next line; false at the end of the input, or at a line that
  // cannot be read or is no sequence (its reason reported, the status set).
  bool ReadLine() {
    if (lines_ == nullptr) return false;
    const LineReader::Result result = lines_->Next(szLine_);
    if (result == LineReader::Result::End) return false;
    if (result == LineReader::Result::Failed) {
      *err_ << "kelvora: --keys-file: cannot read " << szName_ << ": "
            << std::strerror(lines_->Error()) << '\n';
      status_ = kExitLostWork;
      return false;
    }
    ++lineNumber_;
    const bool fTooLong = result == LineReader::Result::TooLong;
    const std::optional<SequenceError> error = fTooLong ? std::nullopt : CheckKeySequence(szLine_);
    if (fTooLong || error) {
      *err_ << "kelvora: --keys-file: line " << lineNumber_ << ": ";
      if (error) {
        WriteSequenceError(*error, *err_);
      } else {
        *err_ << "longer than " << kMaxKeyLineBytes << " bytes\n";
      }
      status_ = kExitUsage;
      return false;
    }
    szSequence_ = szLine_;
    position_ = 0;
    fLineOpen_ = true;
    return true;
  }

  void TraceToken(const KeyToken& token) {
    if (!fTrace_) return;
    // A paste's text is the caller's: no raw control byte reaches the terminal.
    out_ << PrintableText(token.szText, std::string::npos) << '\t' << DisplayLine() << "\t["
         << WinQueryDlgItemText(Client(), IDT_INDICATOR) << "]\n";
  }

  std::string_view szSequence_;  // the sequence or line that runs
  std::size_t position_ = 0;     // of its next token
  bool fTrace_;
  std::ostream& out_;
  LineReader* lines_ = nullptr;
  std::string_view szName_;
  std::ostream* err_ = nullptr;
  std::string szLine_;
  std::size_t lineNumber_ = 0;
  bool fLineOpen_ = false;  // its tokens run or wait; its display line is not yet written
  int status_ = kExitOk;
  KeyToken active_{};
  bool fActive_ = false;
  std::vector<TranslatedKey> pending_;
  std::size_t next_ = 0;
  bool fClosed_ = false;
  HeadlessBackend* backend_ = nullptr;
};

int Run(int argc, char** argv, KeyModeSession& session, std::ostream& out) {
  HeadlessBackend backend(&session);
  session.UseBackend(&backend);
  WinSetBackend(&backend);
  WinSetResources(&CalcResources());
  const int status = KelvoraMain(argc, argv);
  WinSetBackend(nullptr);
  WinSetResources(nullptr);
  out.flush();
  return session.Status() != kExitOk ? session.Status() : status;
}

}  // namespace

}  // namespace keymode

int RunKeyMode(int argc, char** argv, std::string_view szSequence, bool fTrace, std::ostream& out,
               std::ostream& err) {
  if (const auto error = keymode::CheckKeySequence(szSequence)) {
    err << "kelvora: --keys: ";
    keymode::WriteSequenceError(*error, err);
    return kExitUsage;
  }
  keymode::KeyModeSession session(szSequence, fTrace, out);
  return keymode::Run(argc, argv, session, out);
}

int RunKeyFile(int argc, char** argv, int fdLines, std::string_view szName, bool fTrace,
               std::ostream& out, std::ostream& err) {
  keymode::LineReader lines(fdLines);
  keymode::KeyModeSession session(lines, szName, fTrace, out, err);
  return keymode::Run(argc, argv, session, out);
}
