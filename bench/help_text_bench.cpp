// A help panel rendered as terminal text: the help page renders a panel once
// per width, so this is the most a redraw of it can cost. The worst panels
// the library check accepts are deeply nested lists filling the 16 KB bound.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "backend/terminal/help_text.h"
#include "winlayer/help_library.h"

namespace {

// 2,000 nested lists, then items filling the rest of the bound.
std::string NestedLists() {
  std::string sz;
  for (int i = 0; i < 2000; ++i) sz += "<ul>";
  while (sz.size() + 12 <= kMaxHelpBodyBytes) sz += "<li>word one";
  return sz;
}

// An item at every level, as deep as the bound allows.
std::string NestedItems() {
  std::string sz;
  while (sz.size() + 10 <= kMaxHelpBodyBytes) sz += "<ul><li>ab";
  return sz;
}

// The largest panel of the library that ships.
std::string LargestShippedPanel() {
  std::ifstream in(KELVORA_HELP_LIBRARY, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  HelpParseResult parsed = ParseHelpLibrary(text);
  std::string szLargest;
  if (parsed.library) {
    for (const HelpPanel& panel : parsed.library->panels) {
      if (panel.szBody.size() > szLargest.size()) szLargest = panel.szBody;
    }
  }
  return szLargest;
}

void BM_RenderHelpText(benchmark::State& state, const std::string& szBody) {
  if (szBody.empty() || !HelpBodyOk(szBody)) {
    state.SkipWithError("the panel is not one the library check accepts");
    return;
  }
  const int width = static_cast<int>(state.range(0));
  std::size_t cells = 0;
  for (auto _ : state) {
    const std::vector<term::HelpTextLine> lines = term::RenderHelpText("Title", szBody, width);
    cells = 0;
    for (const term::HelpTextLine& line : lines) cells += line.text.size();
    benchmark::DoNotOptimize(cells);
  }
  state.counters["body_bytes"] = static_cast<double>(szBody.size());
  state.counters["cells"] = static_cast<double>(cells);
}

const std::string kNestedLists = NestedLists();
const std::string kNestedItems = NestedItems();
const std::string kShipped = LargestShippedPanel();

BENCHMARK_CAPTURE(BM_RenderHelpText, nested_lists, kNestedLists)
    ->Arg(8)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderHelpText, nested_items, kNestedItems)
    ->Arg(8)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderHelpText, shipped_largest, kShipped)
    ->Arg(80)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
