/*
 * Collects server announcements from UDP on a background thread and turns them into a server list
 * on the thread that polls. The Listener's thread decodes datagrams and appends them with their
 * arrival time to a list guarded by a mutex. poll() takes that list over, merges it into the known
 * servers, drops silent ones and raises listChanged. The server list itself is touched without a
 * lock, so start, stop and poll belong on one thread.
 */
#include "platform/net/LobbyClient.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <asio.hpp>

#include "platform/engine/Log.h"
#include "platform/net/Protocol.h"

namespace eng::net {

using asio::ip::udp;
using Clock = std::chrono::steady_clock;

// The pending receive handler holds a shared_ptr to the Listener that owns its io_context. That
// cycle ends only when shutdown() has run the handler one last time.
struct LobbyClient::Listener : std::enable_shared_from_this<Listener> {
  asio::io_context io;
  udp::socket socket{io};
  std::thread thread;
  std::array<std::uint8_t, 2048> buffer{};
  udp::endpoint from;
  bool stopping = false;

  std::mutex mutex;
  std::condition_variable heard;
  std::vector<std::pair<ServerEntry, Clock::time_point>> arrived;

  void receive() {
    // One receive is outstanding at a time. The handler finishes with buffer and from before it
    // starts the next, which overwrites both.
    socket.async_receive_from(asio::buffer(buffer), from,
                              [self = shared_from_this()](asio::error_code ec, std::size_t n) {
                                if (self->stopping || ec == asio::error::operation_aborted) return;
                                if (!ec) self->onAnnouncement(std::span(self->buffer.data(), n));
                                self->receive();
                              });
  }

  void onAnnouncement(std::span<const std::uint8_t> bytes) {
    auto a = wire::decodeAnnouncement(bytes);
    if (!a) return;  // not one of ours
    ServerEntry e{
        a->name, a->players, a->maxPlayers, from.address().to_string(), a->internalAddress,
        a->port};
    {
      std::lock_guard lock(mutex);
      arrived.emplace_back(std::move(e), Clock::now());
    }
    heard.notify_all();
  }

  void shutdown() {
    // stopping is a plain bool, so it is set after the join, when no other thread reads it.
    // Closing the socket cancels the receive; restart and poll then run its handler, which returns
    // without receiving again and releases its shared_ptr.
    io.stop();
    if (thread.joinable()) thread.join();
    stopping = true;
    asio::error_code ec;
    socket.close(ec);
    io.restart();
    io.poll();
  }
};

LobbyClient::LobbyClient() = default;

LobbyClient::~LobbyClient() {
  stop();
}

bool LobbyClient::start(std::uint16_t port, const std::string& bindAddress) {
  stop();
  auto listener = std::make_shared<Listener>();
  asio::error_code ec;
  auto address = asio::ip::make_address(bindAddress, ec);
  udp::endpoint at(address, port);
  // Each step runs only while ec is clear, so the first failure is the one logged. The reuse
  // option has to be set before bind to count for it.
  if (!ec) listener->socket.open(at.protocol(), ec);
  if (!ec) listener->socket.set_option(udp::socket::reuse_address(true), ec);
  if (!ec) listener->socket.bind(at, ec);
  if (ec) {
    Log::error("Lobby cannot listen on UDP port " + std::to_string(port) + ": " + ec.message());
    return false;
  }
  // The receive is queued before the thread starts, since io.run() returns at once when it has no
  // work.
  listener->receive();
  listener->thread = std::thread([l = listener] { l->io.run(); });
  listener_ = std::move(listener);
  return true;
}

void LobbyClient::stop() {
  if (!listener_) return;
  listener_->shutdown();
  listener_.reset();
  if (!servers_.empty()) {
    // Both lists are emptied before the event, so a handler that reads servers() sees the final
    // state.
    servers_.clear();
    lastHeard_.clear();
    listChanged();
  }
}

bool LobbyClient::active() const {
  return listener_ != nullptr;
}

std::uint16_t LobbyClient::port() const {
  if (!listener_) return 0;
  asio::error_code ec;
  auto at = listener_->socket.local_endpoint(ec);
  return ec ? 0 : at.port();
}

bool LobbyClient::waitForAnnouncement(std::chrono::milliseconds limit) {
  if (!listener_) return false;
  std::unique_lock lock(listener_->mutex);
  // Returns at once if something is already waiting, and takes nothing: the entries stay for
  // poll().
  return listener_->heard.wait_for(lock, limit, [&] { return !listener_->arrived.empty(); });
}

void LobbyClient::poll() {
  if (!listener_) return;
  std::vector<std::pair<ServerEntry, Clock::time_point>> arrived;
  {
    std::lock_guard lock(listener_->mutex);
    // Swapping keeps the lock short, so the network thread does not wait while the list is merged.
    arrived.swap(listener_->arrived);
  }
  bool changed = false;
  for (auto& [entry, when] : arrived) {
    // The binding by an init-capture: clang 14 cannot capture a structured binding.
    auto same = [&arrivedEntry = entry](const ServerEntry& s) {
      // A server is known by its address and port, so a changed name or player count updates its
      // entry in place instead of adding another.
      return s.externalAddress == arrivedEntry.externalAddress && s.port == arrivedEntry.port;
    };
    auto it = std::find_if(servers_.begin(), servers_.end(), same);
    if (it == servers_.end()) {
      servers_.push_back(entry);
      lastHeard_.push_back(when);
      changed = true;
      continue;
    }
    std::size_t i = static_cast<std::size_t>(it - servers_.begin());
    lastHeard_[i] = when;
    if (it->name != entry.name || it->players != entry.players ||
        it->maxPlayers != entry.maxPlayers || it->internalAddress != entry.internalAddress) {
      *it = entry;
      changed = true;
    }
  }
  // With the default of 3 seconds, a server last heard at 10.0 is still listed at 13.0 and goes at
  // the first poll after that.
  auto stale = std::chrono::duration<double>(staleSeconds_);
  Clock::time_point now = Clock::now();
  for (std::size_t i = servers_.size(); i-- > 0;)
    if (now - lastHeard_[i] > stale) {
      servers_.erase(servers_.begin() + static_cast<std::ptrdiff_t>(i));
      lastHeard_.erase(lastHeard_.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
  if (changed) listChanged();
}

}  // namespace eng::net
