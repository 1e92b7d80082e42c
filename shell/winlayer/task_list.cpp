// The task list: the entries programs add for their frames.
#include "layer.h"
#include "win.h"

ULONG WinAddSwitchEntry(const SWCNTRL* pswctl) {
  LayerState& layer = Layer();
  if (pswctl == nullptr || layer.hab == NULLHANDLE) return 0;
  SWCNTRL entry = *pswctl;
  entry.szSwtitle[MAXNAMEL] = '\0';
  layer.switchList.push_back(entry);
  return static_cast<ULONG>(layer.switchList.size());
}

std::span<const SWCNTRL> WinQuerySwitchList(HAB) { return Layer().switchList; }
