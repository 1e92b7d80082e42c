// Replaces the global operator new and delete so that the benchmark can
// count the heap allocations of the action cycle.
#include "alloc_count.h"

#include <cstdlib>
#include <new>

namespace {

// One thread runs the benchmark; no other thread allocates while it is timed.
std::uint64_t allocations = 0;

// A zero size asks malloc for one byte, because malloc(0) may return null and would then look like
// a failure. The count rises before the attempt, so a request that throws is counted too.
void* Allocate(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  ++allocations;
  const auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc is given a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16
  // = 32. A size of zero rounds to zero and takes one alignment unit instead.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t HeapAllocations() { return allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Calls malloc itself, not Allocate, since an exception leaving a noexcept function ends the
// program; failure comes back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
// Leaves the counting to the scalar form, so an array request counts once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}

// Both malloc and aligned_alloc memory goes back through free, so the delete forms need no size or
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
