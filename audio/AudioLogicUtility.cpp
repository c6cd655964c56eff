/*
 * Formats one snapshot of the allocator's counters as a text report.
 */
#include "audio/AudioLogicUtility.h"

#include <malloc.h>

namespace arbook {

std::string AudioLogicUtility::Utility::Profile() {
  const struct mallinfo2 info = mallinfo2();
  const std::size_t mapped = info.hblkhd;            // large blocks the allocator mapped apart
  const std::size_t reserved = info.arena + mapped;  // everything the heap holds
  // Mapped blocks count as fully used, so reserved minus allocated equals fordblks: arena 100,
  // uordblks 70 and mapped 50 give 150, 120 and 30.
  const std::size_t allocated = info.uordblks + mapped;
  return "HeapSize: " + std::to_string(reserved) + "\nHeapUsedSize: " + std::to_string(allocated) +
         "\nTotalAllocatedMemory: " + std::to_string(allocated) +
         "\nTotalReservedMemory: " + std::to_string(reserved) +
         "\nTotalUnusedReservedMemory: " + std::to_string(info.fordblks);
}

}  // namespace arbook
