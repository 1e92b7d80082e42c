// Heap allocations made through the global operator new since start.
#pragma once

#include <cstdint>

std::uint64_t HeapAllocations();
