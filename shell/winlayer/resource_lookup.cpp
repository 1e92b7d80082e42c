// Resources of the program's own module: templates, strings, pointers.
#include <algorithm>
#include <cstring>

#include "layer.h"
#include "win.h"

namespace {

// A linear search, so tables need no sorting and the first of two equal ids wins. The result
// points into the module's own table and is good only as long as that table is.
template <typename T>
const T* FindById(std::span<const T> table, USHORT id) {
  const auto it = std::find_if(table.begin(), table.end(), [id](const T& r) { return r.id == id; });
  return it == table.end() ? nullptr : &*it;
}

// The module handed over, or one without any resources.
const ResourceModule& OwnModule() {
  // Static because a reference to it is returned; its empty tables make every lookup fail without
  // a separate null check.
  static const ResourceModule none{};
  return Layer().resources != nullptr ? *Layer().resources : none;
}

}  // namespace

const DlgTemplate* FindDlgTemplate(USHORT id) { return FindById(OwnModule().dialogs, id); }
const IconResource* FindIcon(USHORT id) { return FindById(OwnModule().icons, id); }
const HelpTableResource* FindHelpTable(USHORT id) { return FindById(OwnModule().helpTables, id); }

LONG WinLoadString(HAB, HMODULE hmod, USHORT id, LONG cchMax, char* pchBuffer) {
  if (pchBuffer == nullptr || cchMax <= 0) return 0;
  const StringResource* string = hmod == 0 ? FindById(OwnModule().strings, id) : nullptr;
  // One place is kept for the terminator: with cchMax 5 an eight-character string is cut to 4. The
  // check above rules out cchMax 0, which would otherwise turn into a huge size here.
  const std::size_t cch =
      string == nullptr ? 0 : std::min(string->sz.size(), static_cast<std::size_t>(cchMax - 1));
  // A missing string has cch 0, so this test also keeps the null pointer from being read; the
  // buffer still ends up as an empty string.
  if (cch > 0) std::memcpy(pchBuffer, string->sz.data(), cch);
  pchBuffer[cch] = '\0';
  return static_cast<LONG>(cch);
}

HPOINTER WinLoadPointer(HWND, HMODULE hmod, USHORT idPointer) {
  LayerState& layer = Layer();
  // The icon must exist at load time, so a caller learns of a wrong id here and not when the icon
  // is drawn.
  if (layer.hab == NULLHANDLE || hmod != 0 || FindIcon(idPointer) == nullptr) return NULLHANDLE;
  const HPOINTER hptr = layer.hptrNext++;
  // Only the id is stored. Each load gets a handle of its own, even for the same icon, and each is
  // destroyed separately.
  layer.pointers.emplace(hptr, idPointer);
  return hptr;
}

bool WinDestroyPointer(HPOINTER hptr) { return Layer().pointers.erase(hptr) != 0; }

// Searches the module again by id on each call; a handle that was destroyed or never issued gives
// null.
const IconResource* IconOfPointer(HPOINTER hptr) {
  const auto it = Layer().pointers.find(hptr);
  return it == Layer().pointers.end() ? nullptr : FindIcon(it->second);
}
