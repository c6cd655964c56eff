#pragma once
// Generational handles: an index into a table plus the generation the slot had when the handle was
// made. A slot's generation moves on when its target is destroyed, so a stale handle reads as gone
// instead of dangling.
#include <cstdint>
#include <vector>

namespace eng {

struct HandleId {
  static constexpr std::uint32_t kNone = 0xffffffffu;
  std::uint32_t index = kNone;
  std::uint32_t generation = 0;

  bool isNone() const { return index == kNone; }
  bool operator==(const HandleId&) const = default;
};

// Non-owning table of live targets addressed by HandleId.
template <class T>
class HandleTable {
 public:
  HandleId insert(T* target) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    slots_[index].target = target;
    return {index, slots_[index].generation};
  }

  T* get(HandleId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
  }

  void release(HandleId id) {
    if (get(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.target = nullptr;
    ++slot.generation;
    free_.push_back(id.index);
  }

  std::size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T* target = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace eng
