// The program's resources as the window layer reads them: dialog templates,
// strings, icons and help tables. The program hands its module to the layer
// with WinSetResources; it is module handle 0.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "pm_windows.h"

// One window of a template. Items are stored depth first; cChildren says how
// many of the following items (with their own children) belong to this one.
struct DlgItem {
  std::string_view szClass;
  std::string_view szText;
  ULONG flStyle = 0;
  SHORT x = 0;
  SHORT y = 0;
  SHORT cx = 0;
  SHORT cy = 0;
  USHORT id = 0;
  USHORT cChildren = 0;
  PresParams pp{};
  ULONG ulCtlData = 0;  // frame creation flags for a frame
};

struct DlgTemplate {
  USHORT id = 0;
  std::span<const DlgItem> items;  // item 0 is the dialog's frame
};

struct StringResource {
  USHORT id = 0;
  std::string_view sz;
};

// A 16-colour icon: one character per pixel, '0'..'9' and 'A'..'F' index the
// palette and '.' is transparent; rows run from the top.
struct IconResource {
  USHORT id = 0;
  SHORT cx = 0;
  SHORT cy = 0;
  SHORT xHotspot = 0;
  SHORT yHotspot = 0;
  std::span<const std::string_view> rows;
  std::span<const ULONG> palette;  // 16 entries, 0xRRGGBB
};

struct HelpTableItem {
  USHORT idAppWindow = 0;
  USHORT idSubtable = 0;
  USHORT idExtPanel = 0;
};

struct HelpTableResource {
  USHORT id = 0;
  std::span<const HelpTableItem> items;
};

struct ResourceModule {
  std::span<const DlgTemplate> dialogs;
  std::span<const StringResource> strings;
  std::span<const IconResource> icons;
  std::span<const HelpTableResource> helpTables;
};

// Look in the module given to WinSetResources; null when it has no such item.
const DlgTemplate* FindDlgTemplate(USHORT id);
const IconResource* FindIcon(USHORT id);
const HelpTableResource* FindHelpTable(USHORT id);
