#pragma once
// What the network hands to the main thread: one entry per server message or connection event,
// queued by the client's thread and delivered by NetworkSystem at the frame's input phase.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/NetTypes.h"

namespace eng::net {

struct Inbound {
  enum class Kind {
    ConnectResult,  // success, message; playerId, hostId, isHost on success
    Disconnected,
    Error,         // message
    JoinResult,    // channel, success, message, scene, players
    LeftChannel,   // channel
    PlayerJoined,  // player
    PlayerLeft,    // player
    HostChanged,   // hostId
    Call,          // object, callId, sender, args
    Created,       // object, sender (owner), path, function, args
    Destroyed,     // object
  };
  Kind kind = Kind::Error;
  bool success = false;
  std::string message;
  int channel = -1;
  std::string scene;
  Player player;
  std::vector<Player> players;
  PlayerId playerId = kNoPlayer;
  PlayerId hostId = kNoPlayer;
  NetworkId object = kNoNetworkId;
  int callId = 0;
  PlayerId sender = kNoPlayer;
  std::string path;
  std::string function;
  Args args;
};

// Filled by the network thread, emptied by the main thread.
struct InboundQueue {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::unique_ptr<Inbound>> items;

  void push(std::unique_ptr<Inbound> in) {
    {
      std::lock_guard lock(mutex);
      items.push_back(std::move(in));
    }
    changed.notify_all();
  }
};

}  // namespace eng::net
