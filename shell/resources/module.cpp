// The program's resource module: the tables the window layer looks in.
#include "resources.h"

namespace {

constexpr std::array<StringResource, 1> kStrings = {{{IDS_TASKTITLE, "Calculator"}}};

// Ties the window IDD_CALC to its help subtable and its extended help panel; the table below holds
// this one row under IDHT_CALC.
constexpr std::array<HelpTableItem, 1> kCalcHelpItems = {{{IDD_CALC, IDHS_CALC, IDH_EXTHELP}}};
constexpr std::array<HelpTableResource, 1> kHelpTables = {{{IDHT_CALC, kCalcHelpItems}}};

}  // namespace

// The statics outlive the call, so the returned reference stays valid and each caller shares one
// module.
const ResourceModule& CalcResources() {
  // A seventh template needs the count raised too, or the list won't compile.
  static const std::array<DlgTemplate, 6> dialogs = {kCalcTemplate,       kAboutTemplate,
                                                     kHelpInfoTemplate,   kAllBasesTemplate,
                                                     kAllBasesTemplate64, kTapeTemplate};
  static const std::array<IconResource, 1> icons = {kCalcIcon};
  static const ResourceModule module{dialogs, kStrings, icons, kHelpTables};
  return module;
}
