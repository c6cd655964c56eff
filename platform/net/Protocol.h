#pragma once
// Our wire protocol. Over TCP every message is one frame: a 4-byte little-endian payload length,
// then the payload, whose first byte is the message type. Lengths are capped (kMaxFrame) and every
// field is checked while decoding: a frame that is too long, truncated, of an unknown type, with
// trailing bytes, an oversized string, too many arguments or a non-finite number is malformed.
// Over UDP a datagram carries the sender's player id and UDP secret, then one call payload.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/NetTypes.h"

namespace eng::net::wire {

constexpr std::size_t kMaxFrame = 64 * 1024;
constexpr std::size_t kMaxString = 1024;
constexpr std::size_t kMaxArgs = 16;
constexpr std::size_t kMaxPlayersListed = 256;

enum class Type : std::uint8_t {
  // client -> server
  Hello = 1,
  Join = 2,
  Leave = 3,
  ChannelLimit = 4,
  Call = 5,
  Create = 6,
  PlayerData = 7,
  Ping = 8,
  ClaimHost = 9,
  // server -> client
  Welcome = 20,
  Refused = 21,
  JoinResult = 22,
  PlayerJoined = 23,
  PlayerLeft = 24,
  Relay = 25,
  Created = 26,
  Destroyed = 27,
  Pong = 28,
  Notice = 29,
  LeftChannel = 30,
  HostChanged = 31,
};

struct Hello {
  std::uint16_t version = kProtocolVersion;
  std::string playerData;
};
// Sent after the welcome by the client of the server's own process, which alone knows the token.
struct ClaimHost {
  std::string token;
};
struct Join {
  std::int32_t channel = 0;
  std::string scene;
};
struct Leave {};
struct ChannelLimit {
  std::int32_t channel = 0;
  std::int32_t maxPlayers = 0;
};
struct Call {
  NetworkId object = kNoNetworkId;
  std::uint16_t callId = 0;
  Target target = Target::All;
  Args args;
};
struct Create {
  std::string path;
  std::string function;
  Args args;
};
struct PlayerData {
  std::string data;
};
struct Ping {
  std::uint64_t stamp = 0;
};
struct Welcome {
  std::uint16_t version = kProtocolVersion;
  PlayerId playerId = kNoPlayer;
  PlayerId hostId = kNoPlayer;
  std::uint64_t udpSecret = 0;
  std::uint16_t udpPort = 0;
  std::uint64_t serverId = 0;  // public: lets a client tell its own process's server
};
struct Refused {
  std::uint16_t version = kProtocolVersion;
  std::string message;
};
struct JoinResult {
  std::int32_t channel = 0;
  bool success = false;
  std::string message;
  std::string scene;
  std::vector<Player> players;
};
struct PlayerJoined {
  Player player;
};
struct PlayerLeft {
  Player player;
};
struct Relay {
  NetworkId object = kNoNetworkId;
  std::uint16_t callId = 0;
  PlayerId sender = kNoPlayer;
  Args args;
};
struct Created {
  NetworkId object = kNoNetworkId;
  PlayerId owner = kNoPlayer;
  std::string path;
  std::string function;
  Args args;
};
struct Destroyed {
  NetworkId object = kNoNetworkId;
};
struct Pong {
  std::uint64_t stamp = 0;
};
struct Notice {
  std::string message;
};
struct LeftChannel {
  std::int32_t channel = 0;
};
struct HostChanged {
  PlayerId hostId = kNoPlayer;
};

using Message = std::variant<Hello, Join, Leave, ChannelLimit, Call, Create, PlayerData, Ping,
                             ClaimHost, Welcome, Refused, JoinResult, PlayerJoined, PlayerLeft,
                             Relay, Created, Destroyed, Pong, Notice, LeftChannel, HostChanged>;

// The payload of a message (type byte first), without the length prefix.
std::vector<std::uint8_t> encodePayload(const Message& message);
// A whole frame: length prefix and payload.
std::vector<std::uint8_t> encodeFrame(const Message& message);
// Decodes one payload; nullopt (and the reason in `error`) when it is malformed.
std::optional<Message> decodePayload(std::span<const std::uint8_t> payload, std::string* error);

// Splits a TCP byte stream into frames. After a bad length prefix it stays failed: the stream
// cannot be resynchronised, so the connection is to be closed.
class FrameReader {
 public:
  void append(std::span<const std::uint8_t> bytes);
  // The next complete payload, or nullopt when more bytes are needed or the stream failed.
  std::optional<std::vector<std::uint8_t>> next();
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  bool failed_ = false;
  std::string failure_;
};

// The UDP datagram of a quick call.
struct Datagram {
  PlayerId player = kNoPlayer;
  std::uint64_t secret = 0;
  std::vector<std::uint8_t> payload;  // a Call (client to server) or Relay (server to client)
};
std::vector<std::uint8_t> encodeDatagram(const Datagram& datagram);
std::optional<Datagram> decodeDatagram(std::span<const std::uint8_t> bytes);

// The lobby announcement: a small datagram a server sends to the lobby port.
struct Announcement {
  std::string name;
  std::int32_t players = 0;
  std::int32_t maxPlayers = 0;
  std::string internalAddress;
  std::uint16_t port = 0;
};
std::vector<std::uint8_t> encodeAnnouncement(const Announcement& a);
std::optional<Announcement> decodeAnnouncement(std::span<const std::uint8_t> bytes);

}  // namespace eng::net::wire
