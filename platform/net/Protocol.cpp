/*
 * Turns messages into bytes and back for the TCP stream, the UDP datagrams and the lobby
 * announcements. Outgoing data goes through Writer, which throws std::length_error when a limit is
 * exceeded; incoming data goes through Reader, which throws Malformed, and the public decoders
 * turn that into nullopt. FrameReader sits before decodePayload on the TCP side and cuts the
 * stream into payloads. Field order exists only in the code, so each encoder and its decoder must
 * change together, along with the protocol version.
 */
#include "platform/net/Protocol.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace eng::net::wire {

namespace {

// Integers are written low byte first, so this value leaves as 4c 4f 42 4e, which reads as the
// text beside it.
constexpr std::uint32_t kAnnounceMagic = 0x4e424f4c;  // "LOBN"
constexpr std::uint32_t kDatagramMagic = 0x4b434951;  // "QICK"

// Appends fields to `out` with no padding or names between them. A throw leaves a partial message
// in `out`, so the writer is then discarded, as the encoders do by keeping it local.
class Writer {
 public:
  void u8(std::uint8_t v) { out.push_back(v); }
  void u16(std::uint16_t v) { little(v, 2); }
  void u32(std::uint32_t v) { little(v, 4); }
  void u64(std::uint64_t v) { little(v, 8); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  void str(const std::string& s) {
    // Checked before the cast below, which would otherwise cut the length to 16 bits and put the
    // reader out of step with the characters that follow.
    if (s.size() > kMaxString) throw std::length_error("string longer than the wire allows");
    u16(static_cast<std::uint16_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  void player(const Player& p) {
    i32(p.id);
    str(p.data);
    u8(p.isHost ? 1 : 0);
  }
  // One count byte, then a type tag and value for each argument. An int 5 and a true take 1 + (1 +
  // 4) + (1 + 1) = 8 bytes.
  void args(const Args& list) {
    if (list.size() > kMaxArgs) throw std::length_error("too many remote-call arguments");
    u8(static_cast<std::uint8_t>(list.size()));
    for (const Arg& a : list) {
      u8(static_cast<std::uint8_t>(typeOf(a)));
      // The branches test the exact alternative held, and the last one takes the quaternion,
      // written w first. A new argument type needs its own branch before that, and a matching case
      // in Reader::args.
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>)
              i32(v);
            else if constexpr (std::is_same_v<T, float>)
              f32(v);
            else if constexpr (std::is_same_v<T, bool>)
              u8(v ? 1 : 0);
            else if constexpr (std::is_same_v<T, std::string>)
              str(v);
            else if constexpr (std::is_same_v<T, glm::vec3>)
              f32(v.x), f32(v.y), f32(v.z);
            else
              f32(v.w), f32(v.x), f32(v.y), f32(v.z);
          },
          a);
    }
  }
  std::vector<std::uint8_t> out;

 private:
  // Shifting makes the byte order independent of the machine: 0x0102 in two bytes becomes 02 01.
  void little(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

// Marks bad input only. The decoders catch just this type, so other exceptions, such as a failed
// allocation, still reach the caller.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A cursor over bytes it does not own, which must outlive it. Each read checks the remaining
// length before touching the data, then moves `pos_` forward.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
  std::uint64_t u64() { return little(8); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32() {
    float v = std::bit_cast<float>(u32());
    // Any 32-bit pattern can arrive, including NaN and infinity; refusing them here keeps them out
    // of positions and rotations, where they would spread through later arithmetic.
    if (!std::isfinite(v)) throw Malformed("a number is not finite");
    return v;
  }
  bool flag() {
    std::uint8_t v = u8();
    if (v > 1) throw Malformed("a flag is neither 0 nor 1");
    return v == 1;
  }
  std::string str() {
    std::size_t n = u16();
    if (n > kMaxString) throw Malformed("a string is longer than " + std::to_string(kMaxString));
    // The announced length is only a claim until this check; without it the string could be built
    // from memory past the end of the input.
    need(n);
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  Player player() {
    Player p;
    p.id = i32();
    p.data = str();
    p.isHost = flag();
    return p;
  }
  Target target() {
    std::uint8_t t = u8();
    // Relies on HostSaved having the highest value in Target. A target added above it is refused
    // until this bound moves.
    if (t > static_cast<std::uint8_t>(Target::HostSaved)) throw Malformed("unknown call target");
    return static_cast<Target>(t);
  }
  // The numbers in std::in_place_index are positions in the Arg variant and choose the alternative
  // without any conversion. Reordering that variant means changing them here.
  Args args() {
    std::size_t n = u8();
    if (n > kMaxArgs) throw Malformed("more than " + std::to_string(kMaxArgs) + " arguments");
    Args list;
    list.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      switch (static_cast<ArgType>(u8())) {
        case ArgType::Int:
          list.emplace_back(std::in_place_index<0>, i32());
          break;
        case ArgType::Float:
          list.emplace_back(std::in_place_index<1>, f32());
          break;
        case ArgType::Bool:
          list.emplace_back(std::in_place_index<2>, flag());
          break;
        case ArgType::String:
          list.emplace_back(std::in_place_index<3>, str());
          break;
        case ArgType::Vector: {
          // Separate declarators are read left to right. Calling f32() three times inside the
          // constructor's parentheses would leave the order unspecified and could swap the
          // components.
          float x = f32(), y = f32(), z = f32();
          list.emplace_back(std::in_place_index<4>, glm::vec3(x, y, z));
          break;
        }
        case ArgType::Quaternion: {
          float w = f32(), x = f32(), y = f32(), z = f32();
          list.emplace_back(std::in_place_index<5>, glm::quat(w, x, y, z));
          break;
        }
        default:
          // The size of an unknown type is unknown too, so it cannot be skipped to reach the next
          // argument.
          throw Malformed("unknown argument type");
      }
    }
    return list;
  }
  void end() const {
    if (pos_ != in_.size()) throw Malformed("trailing bytes after the message");
  }
  // A view into the caller's bytes, not a copy, and it leaves `pos_` where it was.
  std::span<const std::uint8_t> rest() const { return in_.subspan(pos_); }

 private:
  void need(std::size_t n) const {
    // `pos_` never passes the end, so the subtraction cannot wrap, whereas adding `n` to `pos_`
    // might.
    if (in_.size() - pos_ < n) throw Malformed("the message is truncated");
  }
  std::uint64_t little(int bytes) {
    need(bytes);
    std::uint64_t v = 0;
    // Widened to 64 bits before shifting, because the upper bytes of a u64 move by up to 56 bits,
    // more than an int holds.
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(in_[pos_ + i]) << (8 * i);
    pos_ += bytes;
    return v;
  }
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
};

// The comma operator fixes the order of the writes, which must match read(). A message type
// without a branch here still compiles but writes nothing, and decodePayload refuses the resulting
// empty payload.
void write(Writer& w, const Message& m) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Hello>) {
          w.u8(std::uint8_t(Type::Hello)), w.u16(v.version), w.str(v.playerData);
        } else if constexpr (std::is_same_v<T, ClaimHost>) {
          w.u8(std::uint8_t(Type::ClaimHost)), w.str(v.token);
        } else if constexpr (std::is_same_v<T, Join>) {
          w.u8(std::uint8_t(Type::Join)), w.i32(v.channel), w.str(v.scene);
        } else if constexpr (std::is_same_v<T, Leave>) {
          w.u8(std::uint8_t(Type::Leave));
        } else if constexpr (std::is_same_v<T, ChannelLimit>) {
          w.u8(std::uint8_t(Type::ChannelLimit)), w.i32(v.channel), w.i32(v.maxPlayers);
        } else if constexpr (std::is_same_v<T, Call>) {
          w.u8(std::uint8_t(Type::Call)), w.u32(v.object), w.u16(v.callId),
              w.u8(std::uint8_t(v.target)), w.args(v.args);
        } else if constexpr (std::is_same_v<T, Create>) {
          w.u8(std::uint8_t(Type::Create)), w.str(v.path), w.str(v.function), w.args(v.args);
        } else if constexpr (std::is_same_v<T, PlayerData>) {
          w.u8(std::uint8_t(Type::PlayerData)), w.str(v.data);
        } else if constexpr (std::is_same_v<T, Ping>) {
          w.u8(std::uint8_t(Type::Ping)), w.u64(v.stamp);
        } else if constexpr (std::is_same_v<T, Welcome>) {
          w.u8(std::uint8_t(Type::Welcome)), w.u16(v.version), w.i32(v.playerId), w.i32(v.hostId),
              w.u64(v.udpSecret), w.u16(v.udpPort), w.u64(v.serverId);
        } else if constexpr (std::is_same_v<T, Refused>) {
          w.u8(std::uint8_t(Type::Refused)), w.u16(v.version), w.str(v.message);
        } else if constexpr (std::is_same_v<T, JoinResult>) {
          w.u8(std::uint8_t(Type::JoinResult)), w.i32(v.channel), w.u8(v.success ? 1 : 0),
              w.str(v.message), w.str(v.scene);
          if (v.players.size() > kMaxPlayersListed) throw std::length_error("too many players");
          w.u16(static_cast<std::uint16_t>(v.players.size()));
          for (const Player& p : v.players) w.player(p);
        } else if constexpr (std::is_same_v<T, PlayerJoined>) {
          w.u8(std::uint8_t(Type::PlayerJoined)), w.player(v.player);
        } else if constexpr (std::is_same_v<T, PlayerLeft>) {
          w.u8(std::uint8_t(Type::PlayerLeft)), w.player(v.player);
        } else if constexpr (std::is_same_v<T, Relay>) {
          w.u8(std::uint8_t(Type::Relay)), w.u32(v.object), w.u16(v.callId), w.i32(v.sender),
              w.args(v.args);
        } else if constexpr (std::is_same_v<T, Created>) {
          w.u8(std::uint8_t(Type::Created)), w.u32(v.object), w.i32(v.owner), w.str(v.path),
              w.str(v.function), w.args(v.args);
        } else if constexpr (std::is_same_v<T, Destroyed>) {
          w.u8(std::uint8_t(Type::Destroyed)), w.u32(v.object);
        } else if constexpr (std::is_same_v<T, Pong>) {
          w.u8(std::uint8_t(Type::Pong)), w.u64(v.stamp);
        } else if constexpr (std::is_same_v<T, Notice>) {
          w.u8(std::uint8_t(Type::Notice)), w.str(v.message);
        } else if constexpr (std::is_same_v<T, LeftChannel>) {
          w.u8(std::uint8_t(Type::LeftChannel)), w.i32(v.channel);
        } else if constexpr (std::is_same_v<T, HostChanged>) {
          w.u8(std::uint8_t(Type::HostChanged)), w.i32(v.hostId);
        }
      },
      m);
}

// Consumes the type byte, then the fields in the order write() put them. It does not look for
// leftover bytes; decodePayload does that with end().
Message read(Reader& r) {
  switch (static_cast<Type>(r.u8())) {
    case Type::Hello: {
      Hello m;
      m.version = r.u16(), m.playerData = r.str();
      return m;
    }
    case Type::ClaimHost:
      return ClaimHost{r.str()};
    case Type::Join: {
      Join m;
      m.channel = r.i32(), m.scene = r.str();
      return m;
    }
    case Type::Leave:
      return Leave{};
    case Type::ChannelLimit: {
      ChannelLimit m;
      m.channel = r.i32(), m.maxPlayers = r.i32();
      return m;
    }
    case Type::Call: {
      Call m;
      m.object = r.u32(), m.callId = r.u16(), m.target = r.target(), m.args = r.args();
      return m;
    }
    case Type::Create: {
      Create m;
      m.path = r.str(), m.function = r.str(), m.args = r.args();
      return m;
    }
    case Type::PlayerData:
      return PlayerData{r.str()};
    case Type::Ping:
      return Ping{r.u64()};
    case Type::Welcome: {
      Welcome m;
      m.version = r.u16(), m.playerId = r.i32(), m.hostId = r.i32(), m.udpSecret = r.u64(),
      m.udpPort = r.u16(), m.serverId = r.u64();
      return m;
    }
    case Type::Refused: {
      Refused m;
      m.version = r.u16(), m.message = r.str();
      return m;
    }
    case Type::JoinResult: {
      JoinResult m;
      m.channel = r.i32(), m.success = r.flag(), m.message = r.str(), m.scene = r.str();
      std::size_t n = r.u16();
      // Bounds the list before the loop; a count within the limit but larger than the data fails
      // in player() as truncated.
      if (n > kMaxPlayersListed) throw Malformed("too many players listed");
      for (std::size_t i = 0; i < n; ++i) m.players.push_back(r.player());
      return m;
    }
    case Type::PlayerJoined:
      return PlayerJoined{r.player()};
    case Type::PlayerLeft:
      return PlayerLeft{r.player()};
    case Type::Relay: {
      Relay m;
      m.object = r.u32(), m.callId = r.u16(), m.sender = r.i32(), m.args = r.args();
      return m;
    }
    case Type::Created: {
      Created m;
      m.object = r.u32(), m.owner = r.i32(), m.path = r.str(), m.function = r.str(),
      m.args = r.args();
      return m;
    }
    case Type::Destroyed:
      return Destroyed{r.u32()};
    case Type::Pong:
      return Pong{r.u64()};
    case Type::Notice:
      return Notice{r.str()};
    case Type::LeftChannel:
      return LeftChannel{r.i32()};
    case Type::HostChanged:
      return HostChanged{r.i32()};
  }
  // Reached by type bytes that match no case, such as 0 or 10.
  throw Malformed("unknown message type");
}

}  // namespace

std::vector<std::uint8_t> encodePayload(const Message& message) {
  Writer w;
  write(w, message);
  if (w.out.size() > kMaxFrame) throw std::length_error("message longer than a frame");
  // `out` is a member of a local, so without std::move the return would copy the vector.
  return std::move(w.out);
}

// The payload is built first because its size has to precede it. Leave is the single byte 03, so
// its frame is 01 00 00 00 03.
std::vector<std::uint8_t> encodeFrame(const Message& message) {
  std::vector<std::uint8_t> payload = encodePayload(message);
  Writer w;
  w.u32(static_cast<std::uint32_t>(payload.size()));
  w.out.insert(w.out.end(), payload.begin(), payload.end());
  return std::move(w.out);
}

std::optional<Message> decodePayload(std::span<const std::uint8_t> payload, std::string* error) {
  try {
    if (payload.empty()) throw Malformed("empty message");
    Reader r(payload);
    Message m = read(r);
    // Must follow read(): only then do unread bytes show that the sender's layout differs from
    // ours.
    r.end();
    return m;
  } catch (const Malformed& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Accepts pieces of any size, whether part of a frame or several at once. Bytes arriving after a
// failure are discarded.
void FrameReader::append(std::span<const std::uint8_t> bytes) {
  if (failed_) return;
  // Drop what was consumed before growing, so a long session keeps a small buffer.
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > kMaxFrame) {
    // Moves the unread tail to the front. Waiting until more than kMaxFrame bytes are consumed
    // avoids shifting the buffer on each append.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

// One append may complete several frames, so call this until it returns nullopt, then check
// failed() to tell a broken stream from one that needs more bytes.
std::optional<std::vector<std::uint8_t>> FrameReader::next() {
  if (failed_ || buffer_.size() - start_ < 4) return std::nullopt;
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= std::uint32_t(buffer_[start_ + i]) << (8 * i);
  // Zero is refused because a payload holds at least its type byte. The upper bound stops the
  // buffer from growing while waiting for a huge announced frame.
  if (length == 0 || length > kMaxFrame) {
    failed_ = true;
    failure_ =
        "frame length " + std::to_string(length) + " outside 1.." + std::to_string(kMaxFrame);
    return std::nullopt;
  }
  // `start_` has not moved, so the prefix is read again next time. With length 5 and 7 bytes
  // buffered, only 3 payload bytes are there and the frame waits.
  if (buffer_.size() - start_ - 4 < length) return std::nullopt;
  auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + 4);
  std::vector<std::uint8_t> payload(begin, begin + length);
  start_ += 4 + length;
  return payload;
}

// The header takes 4 + 4 + 8 = 16 bytes. No payload length is needed, since UDP keeps datagram
// boundaries.
std::vector<std::uint8_t> encodeDatagram(const Datagram& d) {
  Writer w;
  w.u32(kDatagramMagic);
  w.i32(d.player);
  w.u64(d.secret);
  w.out.insert(w.out.end(), d.payload.begin(), d.payload.end());
  return std::move(w.out);
}

// Splits off the header only: the secret is returned for the caller to compare, and the payload
// still has to go through decodePayload.
std::optional<Datagram> decodeDatagram(std::span<const std::uint8_t> bytes) {
  try {
    Reader r(bytes);
    if (r.u32() != kDatagramMagic) return std::nullopt;
    Datagram d;
    d.player = r.i32();
    d.secret = r.u64();
    auto rest = r.rest();
    if (rest.empty() || rest.size() > kMaxFrame) return std::nullopt;
    // Copied because `rest` points into the caller's buffer, which may be reused for the next
    // datagram.
    d.payload.assign(rest.begin(), rest.end());
    return d;
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

std::vector<std::uint8_t> encodeAnnouncement(const Announcement& a) {
  Writer w;
  w.u32(kAnnounceMagic);
  w.u16(kProtocolVersion);
  w.str(a.name);
  w.i32(a.players);
  w.i32(a.maxPlayers);
  w.str(a.internalAddress);
  w.u16(a.port);
  return std::move(w.out);
}

std::optional<Announcement> decodeAnnouncement(std::span<const std::uint8_t> bytes) {
  try {
    Reader r(bytes);
    // The magic is tested first and the version second, before any field whose layout could differ
    // between versions is read.
    if (r.u32() != kAnnounceMagic || r.u16() != kProtocolVersion) return std::nullopt;
    Announcement a;
    a.name = r.str();
    a.players = r.i32();
    a.maxPlayers = r.i32();
    a.internalAddress = r.str();
    a.port = r.u16();
    r.end();
    // These values decode correctly but make no sense: counts cannot be negative, and port 0
    // cannot be connected to.
    if (a.players < 0 || a.maxPlayers < 0 || a.port == 0) return std::nullopt;
    return a;
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

}  // namespace eng::net::wire
