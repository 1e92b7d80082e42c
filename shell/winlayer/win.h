// The window-system services the calculator relies on: anchor block and
// queue, classes, windows built from templates, messages, modal dialogs and
// message boxes, control texts and states, focus, icons, strings and the
// task list. One thread; every call returns when its work is done.
#pragma once

#include <span>
#include <string_view>

#include "pm_messages.h"
#include "pm_windows.h"

class Backend;
struct ResourceModule;

// The backend that the next WinInitialize opens, and the program's own
// resources (module handle 0). Both outlive the layer's use of them.
void WinSetBackend(Backend* backend);
void WinSetResources(const ResourceModule* resources);

// Anchor block and message queue. WinInitialize gives null when the display
// cannot be opened.
HAB WinInitialize(ULONG flOptions);
bool WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
bool WinDestroyMsgQueue(HMQ hmq);

bool WinRegisterClass(HAB hab, std::string_view szClassName, PFNWP pfnWndProc, ULONG flStyle,
                      USHORT cbWindowData);

// Windows.
HWND WinCreateWindow(HWND hwndParent, std::string_view szClass, std::string_view szText,
                     ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy, HWND hwndOwner,
                     HWND hwndInsertBehind, USHORT id, ULONG ulCtlData, const PresParams* pp);
bool WinDestroyWindow(HWND hwnd);
bool WinIsWindow(HAB hab, HWND hwnd);
HWND WinWindowFromID(HWND hwndParent, USHORT id);
HWND WinQueryWindow(HWND hwnd, int cmd);
USHORT WinQueryWindowID(HWND hwnd);
bool WinQueryWindowRect(HWND hwnd, RECTL* prcl);
bool WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
bool WinQueryWindowPos(HWND hwnd, RECTL* prcl);  // in the parent's coordinates
// Colours and font of a window, all three at once.
bool WinSetPresParams(HWND hwnd, const PresParams& pp);
bool WinSetWindowText(HWND hwnd, std::string_view szText);
std::string_view WinQueryWindowText(HWND hwnd);
bool WinSetDlgItemText(HWND hwndDlg, USHORT idItem, std::string_view szText);
std::string_view WinQueryDlgItemText(HWND hwndDlg, USHORT idItem);
bool WinEnableWindow(HWND hwnd, bool fEnable);
bool WinIsWindowEnabled(HWND hwnd);
bool WinIsWindowVisible(HWND hwnd);
bool WinShowWindow(HWND hwnd, bool fShow);
// A window whose look is out of date: it gets WM_PAINT, once, before
// anything reads it or its children (their texts, enabled states, views)
// or sends them input. So a window shown only now and then (or never, in
// the key mode) is composed only when it is read.
bool WinInvalidateWindow(HWND hwnd);
// Sends the WM_PAINT that is due to the window and each window around it.
void WinUpdateWindow(HWND hwnd);
bool WinQueryWindowProcess(HWND hwnd, PID* ppid, TID* ptid);
bool WinSetFocus(HWND hwndDesktop, HWND hwndFocus);
HWND WinQueryFocus(HWND hwndDesktop);
HWND WinQueryActiveWindow(HWND hwndDesktop);

// Messages.
MRESULT WinSendMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, USHORT idItem, USHORT msg, MPARAM mp1, MPARAM mp2);
bool WinPostMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
// False only for WM_QUIT.
bool WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, USHORT msgFirst, USHORT msgLast);
MRESULT WinDispatchMsg(HAB hab, const QMSG* pqmsg);
MRESULT WinDefWindowProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Dialogs built from templates of the program's resources (hmod 0).
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                const void* pCreateParams);
// Dialog units to window coordinates (fCalcWindowCoords) or back, in place,
// as a dialog built now would have them.
bool WinMapDlgPoints(HWND hwndDlg, POINTL* aptl, ULONG cwpt, bool fCalcWindowCoords);
USHORT WinProcessDlg(HWND hwndDlg);
USHORT WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                 const void* pCreateParams);
bool WinDismissDlg(HWND hwndDlg, USHORT usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, USHORT msg, MPARAM mp1, MPARAM mp2);
USHORT WinMessageBox(HWND hwndParent, HWND hwndOwner, std::string_view szText,
                     std::string_view szCaption, USHORT idWindow, ULONG flStyle);

// Resources.
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, USHORT idPointer);
bool WinDestroyPointer(HPOINTER hptr);
// Copies the string, cut to cchMax - 1 characters and terminated; returns
// the length copied (0 when there is no such string).
LONG WinLoadString(HAB hab, HMODULE hmod, USHORT id, LONG cchMax, char* pchBuffer);

// Task list.
ULONG WinAddSwitchEntry(const SWCNTRL* pswctl);
std::span<const SWCNTRL> WinQuerySwitchList(HAB hab);
