#pragma once
// Shared vocabulary of the networking kit: players, call targets, server settings and lobby
// entries. The kit is a client-server library of our own on asio: a local server the hosting
// device starts, clients that connect to it, channels of players, networked objects with owners,
// remote calls by numeric id, saved calls replayed to late joiners, remote creation, and a LAN
// lobby of announced servers. With no server, the same calls run in an offline room.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/RemoteCall.h"

namespace eng::net {

using Arg = RemoteArg;
using ArgType = RemoteArgType;
using Args = std::vector<Arg>;

// Player ids are given by the server from 1 up; 0 means "nobody" (no connection, the server).
using PlayerId = std::int32_t;
constexpr PlayerId kNoPlayer = 0;

// Network ids: scene objects carry theirs in scene data (1 to kLastSceneId); objects created
// through the kit get theirs from the server (or the offline room), from kFirstCreatedId up.
using NetworkId = std::uint32_t;
constexpr NetworkId kNoNetworkId = 0;
constexpr NetworkId kLastSceneId = 999;
constexpr NetworkId kFirstCreatedId = 1000;

struct Player {
  PlayerId id = kNoPlayer;
  std::string data;  // player data: the chosen character's name in the battle
  bool isHost = false;
};

// Who receives a call. All includes the sender (its own copy runs through the same handler, in
// the order the server relays it). The saved variants are also kept by the server and replayed to
// players who join the channel later; a saved call replaces an earlier saved call with the same
// id on the same object.
enum class Target : std::uint8_t { All, Others, Host, AllSaved, OthersSaved, HostSaved };

constexpr bool isSaved(Target t) {
  return t == Target::AllSaved || t == Target::OthersSaved || t == Target::HostSaved;
}

// Reliable calls go over the TCP connection, in order. Quick calls take the UDP path when the
// client has one: they may be lost, are never saved, and arrive in order relative to each other
// at best.
enum class Delivery : std::uint8_t { Reliable, Quick };

constexpr std::uint16_t kDefaultTcpPort = 5127;
// Version of our wire protocol; a client and server of different versions refuse each other.
constexpr std::uint16_t kProtocolVersion = 1;

struct ServerConfig {
  std::string name = "JOIN GAME";
  std::uint16_t tcpPort = kDefaultTcpPort;  // 0: any free port (tests)
  std::uint16_t udpPort = 0;                // quick path; 0: any free port
  std::string bindAddress = "0.0.0.0";
  int maxPlayersPerChannel = 32;  // a host may lower it per channel
  // The lobby announcement: sent every announceInterval seconds to announceAddress:announcePort
  // (on a LAN the broadcast address, 255.255.255.255; tests use 127.0.0.1). Port 0: no
  // announcement.
  std::string announceAddress = "255.255.255.255";
  std::uint16_t announcePort = 0;
  // Further ports on announceAddress that hear the announcement too (several lobbies on one
  // machine, each on a port of its own).
  std::vector<std::uint16_t> extraAnnouncePorts;
  double announceInterval = 1.0;
  // Remote creation is accepted only for resource paths inside this folder.
  std::string creationFolder = "Characters/";
  // A peer that sends this many refused frames is dropped.
  int maxRefusals = 8;
  // Silence after which a peer counts as gone, in seconds.
  double timeoutSeconds = 120;
};

// One server as the lobby knows it.
struct ServerEntry {
  std::string name;
  int players = 0;
  int maxPlayers = 0;
  std::string externalAddress;  // the address the announcement came from
  std::string internalAddress;  // the address the server gave for itself
  std::uint16_t port = 0;       // TCP port
};

}  // namespace eng::net
