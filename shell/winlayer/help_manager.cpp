// Help instances: find and check the library at creation, read it when help
// is first shown, and answer the help messages.
#include "help_manager.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "backend_kit.h"
#include "desktop.h"
#include "help_library.h"
#include "layer.h"
#include "win.h"

#ifndef KELVORA_DATA_DIR
#define KELVORA_DATA_DIR "/usr/local/share/kelvora"
#endif

namespace fs = std::filesystem;

namespace {

// The variable, when set, names the one folder to look in. Otherwise the
// build tree keeps the library beside the program, and an installed tree,
// wherever it was installed or copied, keeps it in ../share/kelvora.
std::vector<fs::path> LibraryFolders() {
  // An empty variable counts as unset. A set one replaces the other folders rather than being
  // searched ahead of them.
  if (const char* szDir = std::getenv(kHelpDirVariable); szDir != nullptr && *szDir != '\0') {
    return {fs::path(szDir)};
  }
  return ProgramFolders("../share/kelvora", fs::path(KELVORA_DATA_DIR));
}

void ReportNotFound(std::string_view szName) {
  std::string szWhere;
  for (const fs::path& folder : LibraryFolders()) {
    // Builds a list such as " /a, /b", which supplies the space after "in".
    szWhere += szWhere.empty() ? " " : ", ";
    szWhere += folder.string();
  }
  WinReportLine("kelvora: help library " + std::string(szName) + " not found in" + szWhere +
                "; set " + kHelpDirVariable + " to its folder to override");
}

std::optional<fs::path> FindLibrary(std::string_view szName) {
  // A bare file name only: the library never comes from elsewhere.
  if (szName.empty() || szName.find('/') != std::string_view::npos || szName == "." ||
      szName == "..") {
    return std::nullopt;
  }
  return FindInFolders(LibraryFolders(), szName);
}

// A regular file within the size bound whose first line is the magic.
ULONG CheckLibrary(const fs::path& path) {
  // 64 bytes are enough for the magic and its line end. A longer first line is cut off here, but
  // then it cannot equal the magic anyway.
  const std::optional<std::string> head = ReadHelpLibraryFile(path, 64);
  if (!head) return HMERR_READ_LIB_FILE;
  const std::string_view text(*head);
  return HelpLibraryHeaderOk(text.substr(0, text.find('\n'))) ? 0 : HMERR_READ_LIB_FILE;
}

void ReadLibrary(HelpInstance& help) {
  // Set before the attempt, so a library that fails to load is not read again at each request;
  // library then stays empty and Display reports the read error every time.
  help.fRead = true;
  // One past the bound is enough to reject a file that grew meanwhile.
  const std::optional<std::string> text =
      ReadHelpLibraryFile(help.pathLibrary, kMaxHelpLibraryBytes + 1);
  if (!text) return;
  // Only the library is kept. A rejected text leaves it empty, just as an unreadable file does.
  help.library = std::move(ParseHelpLibrary(*text).library);
}

// Null both for an unknown handle and for a window with no help instance attached.
HelpInstance* InstanceOf(HWND hwndHelp) {
  Window* window = FindWindow(hwndHelp);
  return window != nullptr ? window->help.get() : nullptr;
}

// A frame without a client window receives the message itself.
HWND ClientOfFrame(HWND hwndFrame) {
  const HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT);
  return hwndClient != NULLHANDLE ? hwndClient : hwndFrame;
}

void ReportError(HelpInstance& help, ULONG ulError) {
  // An error while the application answers an error is not reported again.
  if (help.fReportingError) return;
  // Held for the length of the send, so if the application answers HM_ERROR with another help
  // request that fails, the two do not call each other without end.
  help.fReportingError = true;
  WinSendMsg(ClientOfFrame(help.hwndFrame), HM_ERROR, MPFROMLONG(ulError), 0);
  help.fReportingError = false;
}

void Display(HWND hwndHelp, HelpInstance& help, HelpRequest request) {
  // Reading is put off until the first display, so this is where a library with a good first line
  // but a faulty body is found out.
  if (!help.fRead) ReadLibrary(help);
  const HelpPanel* panel = help.library ? help.library->Find(request.idPanel) : nullptr;
  const HelpPanelView view = panel != nullptr
                                 ? HelpPanelView{help.szWindowTitle, panel->szTitle, panel->szBody}
                                 : HelpPanelView{};
  if (Backend* backend = Layer().backend) {
    // The backend is called even when no panel was found, with a null view, and the application is
    // told of the error only afterwards.
    backend->ShowHelp(hwndHelp, request, panel != nullptr ? &view : nullptr);
  }
  if (panel == nullptr) {
    // A loaded library that lacks the id is told apart from one that could not be read or parsed.
    ReportError(help, help.library ? HMERR_PANEL_NOT_FOUND : HMERR_READ_LIB_FILE);
  }
}

// The extended panel of the help table item for the associated window.
void ExtendedHelp(HWND hwndHelp, HelpInstance& help) {
  const HelpTableResource* table = FindHelpTable(help.idHelpTable);
  // The table is searched by the id of the associated frame, and the first matching item wins. A
  // missing table and a table without an item for this window end in the same error.
  const USHORT idWindow = WinQueryWindowID(help.hwndFrame);
  if (table != nullptr) {
    for (const HelpTableItem& item : table->items) {
      if (item.idAppWindow == idWindow) return Display(hwndHelp, help, {true, item.idExtPanel});
    }
  }
  ReportError(help, HMERR_NO_HELP_TABLE);
}

void KeysHelp(HWND hwndHelp, HelpInstance& help) {
  const USHORT idPanel =
      SHORT1FROMMR(WinSendMsg(ClientOfFrame(help.hwndFrame), HM_QUERY_KEYS_HELP, 0, 0));
  // The application names the panel in its reply; 0 means it has none, and then nothing is shown
  // and no error is raised.
  if (idPanel != 0) Display(hwndHelp, help, {false, idPanel});
}

}  // namespace

MRESULT HelpWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  HelpInstance* help = InstanceOf(hwnd);
  // Messages that arrive before WinCreateHelpInstance has attached the instance get default
  // handling.
  if (help == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case HM_DISPLAY_HELP:
      // Only panels named by resource id are shown; a request in another form is ignored, yet
      // still counts as handled.
      if (SHORT1FROMMP(mp2) == HM_RESOURCEID) Display(hwnd, *help, {false, SHORT1FROMMP(mp1)});
      return 0;
    case HM_EXT_HELP:
      ExtendedHelp(hwnd, *help);
      return 0;
    case HM_KEYS_HELP:
      KeysHelp(hwnd, *help);
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

HWND WinCreateHelpInstance(HAB hab, HELPINIT* phinit) {
  if (phinit == nullptr || hab == NULLHANDLE || hab != Layer().hab) return NULLHANDLE;
  phinit->ulReturnCode = 0;
  // The table must be given as a resource id, with 0xFFFF in the high word and the id in the low
  // one: 0xFFFF0064 means table 100.
  const bool fTableIsResource = (phinit->phtHelpTable >> 16) == 0xFFFF;
  const auto idTable = static_cast<USHORT>(phinit->phtHelpTable & 0xFFFF);
  if (!fTableIsResource || phinit->hmodHelpTableModule != 0 || FindHelpTable(idTable) == nullptr) {
    phinit->ulReturnCode = HMERR_NO_HELP_TABLE;
    return NULLHANDLE;
  }
  const std::optional<fs::path> path =
      FindLibrary(phinit->pszHelpLibraryName != nullptr ? phinit->pszHelpLibraryName : "");
  if (!path) {
    ReportNotFound(phinit->pszHelpLibraryName != nullptr ? phinit->pszHelpLibraryName : "");
    phinit->ulReturnCode = HMERR_OPEN_LIB_FILE;
    return NULLHANDLE;
  }
  if (const ULONG ulError = CheckLibrary(*path); ulError != 0) {
    phinit->ulReturnCode = ulError;
    return NULLHANDLE;
  }
  // Created only after the table and the library have been checked, so those failures leave no
  // window to destroy.
  const HWND hwndHelp = WinCreateWindow(HWND_DESKTOP, WC_HELP, "", 0, 0, 0, 0, 0, NULLHANDLE,
                                        HWND_TOP, 0, 0, nullptr);
  auto help = std::make_unique<HelpInstance>();
  help->pathLibrary = *path;
  help->szWindowTitle = phinit->pszHelpWindowTitle != nullptr ? phinit->pszHelpWindowTitle : "";
  help->idHelpTable = idTable;
  // From here on InstanceOf recognises the window as a help instance. The window record owns the
  // instance.
  FindWindow(hwndHelp)->help = std::move(help);
  return hwndHelp;
}

bool WinAssociateHelpInstance(HWND hwndHelp, HWND hwndFrame) {
  if (hwndHelp == NULLHANDLE) {
    // Several instances may name the same frame, so all windows are searched and each match is
    // detached.
    for (auto& [hwnd, window] : Layer().windows) {
      if (window->help && window->help->hwndFrame == hwndFrame)
        window->help->hwndFrame = NULLHANDLE;
    }
    return true;
  }
  HelpInstance* help = InstanceOf(hwndHelp);
  if (help == nullptr || FindWindow(hwndFrame) == nullptr) return false;
  help->hwndFrame = hwndFrame;
  return true;
}

bool WinDestroyHelpInstance(HWND hwndHelp) {
  // Keeps this call from destroying a window that is not a help instance.
  if (InstanceOf(hwndHelp) == nullptr) return false;
  return WinDestroyWindow(hwndHelp);
}
