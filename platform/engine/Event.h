#pragma once
// Multicast events: a small typed list of callbacks. Subscribers keep the id that add() returns and
// remove themselves with it (components do so when disabled). Adding or removing while the event is
// being raised is safe: a callback removed during a raise is not called afterwards, one added
// during a raise is first called on the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  SubscriptionId add(Callback callback) {
    SubscriptionId id = ++lastId_;
    entries_.push_back({id, std::move(callback)});
    return id;
  }

  void remove(SubscriptionId id) {
    for (Entry& e : entries_)
      if (e.id == id) e.callback = nullptr;
    if (raising_ == 0) compact();
  }

  void clear() {
    for (Entry& e : entries_) e.callback = nullptr;
    if (raising_ == 0) compact();
  }

  bool empty() const {
    return std::none_of(entries_.begin(), entries_.end(),
                        [](const Entry& e) { return e.callback; });
  }
  std::size_t size() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return e.callback; });
  }

  void operator()(Args... args) { raise(args...); }

  void raise(Args... args) {
    ++raising_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (entries_[i].callback) {
        Callback copy = entries_[i].callback;  // the callback may remove itself
        copy(args...);
      }
    }
    if (--raising_ == 0) compact();
  }

 private:
  struct Entry {
    SubscriptionId id;
    Callback callback;
  };
  void compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.callback; }),
                   entries_.end());
  }
  std::vector<Entry> entries_;
  SubscriptionId lastId_ = 0;
  int raising_ = 0;
};

}  // namespace eng
