// libFuzzer entry: every input is a sequence of user actions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "action_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto failure = RunActionSequence(std::span(data, size))) {
    std::fprintf(stderr, "broken invariant at %s\n", DescribeFailure(*failure).c_str());
    std::abort();  // libFuzzer keeps the input as a crash
  }
  return 0;
}
