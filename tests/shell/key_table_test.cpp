#include "resources/key_table.h"

#include <gtest/gtest.h>

#include <set>

#include "resources/resources.h"

namespace {

// The window's template and the key table are written apart: a row with a
// label but no button could never be clicked, a button without its row
// would do nothing.
TEST(KeyTable, EveryLabelledKeyIsAButtonOfTheWindowAndEveryButtonAKey) {
  std::set<ControlId> buttons;
  for (const DlgItem& item : kCalcTemplate.items) {
    if (item.szClass == WC_BUTTON) buttons.insert(item.id);
  }
  std::set<ControlId> labelled;
  for (const CalcKey& key : kCalcKeys) {
    if (!key.szLabel.empty()) labelled.insert(key.id);
  }
  EXPECT_EQ(buttons, labelled);
}

}  // namespace
