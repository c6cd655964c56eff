#pragma once
// Diagnostics beside the audio manager: a memory report of the process's heap.
#include <string>

namespace arbook {

struct AudioLogicUtility {
  struct Utility {
    // Five lines without a final line break: "HeapSize: ", "HeapUsedSize: ",
    // "TotalAllocatedMemory: ", "TotalReservedMemory: ", "TotalUnusedReservedMemory: ", each
    // followed by a byte count of the C++ heap (the allocator's statistics).
    static std::string Profile();
  };
};

}  // namespace arbook
