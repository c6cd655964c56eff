// The wire protocol: every message survives a round trip, and malformed input is refused with a
// reason instead of being half read.
#include <gtest/gtest.h>

#include "platform/net/Protocol.h"

namespace eng::net::wire {
namespace {

// Each int is cut to its low eight bits, which lets the tests write 200 or 0xff without a cast.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

TEST(Protocol, EveryMessageComesBackAsItWasSent) {
  // Building by index fixes the variant alternative: int, float, bool, string, vector and
  // quaternion for 0 to 5. Without it the choice would rest on implicit conversions between those
  // types.
  Args args{Arg(std::in_place_index<0>, -7),
            Arg(std::in_place_index<1>, 0.25f),
            Arg(std::in_place_index<2>, true),
            Arg(std::in_place_index<3>, std::string("Green")),
            Arg(std::in_place_index<4>, glm::vec3(1, -2, 3)),
            Arg(std::in_place_index<5>, glm::quat(0.5f, 0.5f, -0.5f, 0.5f))};
  // The samples include empty strings, an empty argument list, a 64-bit ping value and nested
  // players, since lengths and widths are where a reader and a writer drift apart.
  const Message messages[] = {
      Hello{kProtocolVersion, "Green"},
      ClaimHost{"secret"},
      Join{1, "3_Level"},
      Leave{},
      ChannelLimit{1, 2},
      Call{1000, 17, Target::OthersSaved, args},
      Create{"Characters/Green", "CreateAvatar", args},
      PlayerData{"Black"},
      Ping{123456789012345ull},
      Welcome{kProtocolVersion, 2, 1, 0xfeedull, 40000, 99},
      Refused{kProtocolVersion, "no"},
      JoinResult{1, true, "", "3_Level", {Player{1, "Green", true}, Player{2, "Black", false}}},
      PlayerJoined{Player{2, "Black", false}},
      PlayerLeft{Player{2, "Black", false}},
      Relay{7, 5, 1, {}},
      Created{1001, 2, "Characters/Black", "", args},
      Destroyed{1001},
      Pong{5},
      Notice{"server going down"},
      LeftChannel{1},
      HostChanged{1},
  };
  for (const Message& m : messages) {
    std::vector<std::uint8_t> payload = encodePayload(m);
    std::string error;
    std::optional<Message> back = decodePayload(payload, &error);
    ASSERT_TRUE(back) << "message " << m.index() << ": " << error;
    // The decoded message is encoded again and the bytes are compared, so the message types need
    // no equality operator. A field that was read wrongly shows up as a different byte.
    EXPECT_EQ(encodePayload(*back), payload) << "message " << m.index();
  }
}

TEST(Protocol, MalformedPayloadsAreRefusedWithTheReason) {
  std::vector<std::uint8_t> call = encodePayload(Call{7, 1, Target::All, {Arg(3)}});
  // The int argument comes last, so dropping one byte leaves it with three of its four bytes.
  std::vector<std::uint8_t> truncated(call.begin(), call.end() - 1);
  std::vector<std::uint8_t> trailing = call;
  // The message itself is complete and valid; the one byte after it must be enough to refuse the
  // whole payload.
  trailing.push_back(0);
  std::vector<std::uint8_t> longString = bytesOf({7, 0xff, 0xff});  // PlayerData of 65535 bytes
  // The announced 65535 characters really follow the three leading bytes. The refusal therefore
  // comes from the length limit and not from running out of input.
  longString.resize(3 + 65535, 'a');
  std::vector<std::uint8_t> manyArgs = bytesOf({5, 7, 0, 0, 0, 1, 0, 0, 17});
  // Seventeen well-formed int arguments follow the count of 17, five bytes each, so the limit of
  // 16 is what fails and not a truncated list.
  for (int i = 0; i < 17; ++i) manyArgs.insert(manyArgs.end(), {1, 0, 0, 0, 0});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> payload;
    const char* reason;
  };
  // Apart from the empty one, each payload breaks a single rule so that the reason is unambiguous.
  // The not-a-number case ends in 00 00 c0 7f, the little-endian bytes of the float pattern
  // 0x7fc00000.
  const Case cases[] = {
      {"empty", {}, "empty message"},
      {"unknown type", bytesOf({200}), "unknown message type"},
      {"truncated call", truncated, "truncated"},
      {"trailing bytes", trailing, "trailing bytes"},
      {"string too long", longString, "longer than 1024"},
      {"too many arguments", manyArgs, "more than 16 arguments"},
      {"unknown argument type", bytesOf({5, 7, 0, 0, 0, 1, 0, 0, 1, 9}), "unknown argument type"},
      {"unknown target", bytesOf({5, 7, 0, 0, 0, 1, 0, 6, 0}), "unknown call target"},
      {"not-a-number float", bytesOf({5, 7, 0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 0xc0, 0x7f}),
       "not finite"},
      {"flag of 2", bytesOf({5, 7, 0, 0, 0, 1, 0, 0, 1, 3, 2}), "neither 0 nor 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decodePayload(c.payload, &error)) << c.what;
    // The reason is matched as a part of the message, so the wording around it may change freely.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Protocol, FramesAreCutFromAByteStreamWhateverTheChunks) {
  std::vector<std::uint8_t> stream;
  // The frames are joined without any separator; the length at the start of a frame is all that
  // tells the reader where it ends. The argument i makes their order checkable.
  for (int i = 0; i < 3; ++i) {
    auto frame = encodeFrame(Call{7, 1, Target::All, {Arg(i)}});
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  FrameReader reader;
  std::vector<std::vector<std::uint8_t>> payloads;
  for (std::uint8_t b : stream) {  // one byte at a time: the worst split
    // The reader keeps unfinished bytes between appends, and next() returns nothing until a frame
    // is complete. The loop drains it, as a larger chunk could complete several frames at once.
    reader.append(std::span(&b, 1));
    while (auto p = reader.next()) payloads.push_back(*p);
  }
  ASSERT_EQ(payloads.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The error text is optional: a caller that does not want the reason passes null.
    auto m = decodePayload(payloads[i], nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(std::get<std::int32_t>(std::get<Call>(*m).args.at(0)), i);
  }
  EXPECT_FALSE(reader.failed());
}

TEST(Protocol, AnOversizedOrEmptyFrameLengthFailsTheStreamForGood) {
  // The lengths tried are one above the limit, zero, and the largest 32-bit value, which would
  // overflow careless size arithmetic.
  for (std::uint32_t length : {std::uint32_t(kMaxFrame + 1), 0u, 0xffffffffu}) {
    FrameReader reader;
    // The length is written as four bytes, lowest first: 0xffffffff becomes four times 255.
    std::vector<std::uint8_t> prefix = bytesOf({int(length & 0xff), int((length >> 8) & 0xff),
                                                int((length >> 16) & 0xff), int(length >> 24)});
    reader.append(prefix);
    // No payload byte has arrived yet. The length is judged from the prefix alone, so the reader
    // does not wait for or store an impossible frame.
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.failed()) << length;
    // After a wrong length there is no telling where the next frame starts, so the failure must
    // stick even when a good frame follows.
    auto good = encodeFrame(Ping{1});
    reader.append(good);
    EXPECT_FALSE(reader.next()) << "no frame after a failure";
  }
}

TEST(Protocol, DatagramsAndAnnouncementsRejectForeignBytes) {
  Announcement a{"JOIN GAME", 1, 2, "192.168.1.5", 5127};
  auto bytes = encodeAnnouncement(a);
  auto back = decodeAnnouncement(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "JOIN GAME");
  EXPECT_EQ(back->internalAddress, "192.168.1.5");
  EXPECT_EQ(back->port, 5127);
  // Flipping one bit of the first byte is enough for a refusal, although the rest of the
  // announcement is unchanged.
  bytes[0] ^= 1;
  EXPECT_FALSE(decodeAnnouncement(bytes));
  EXPECT_FALSE(decodeAnnouncement(bytesOf({1, 2, 3})));

  auto d = encodeDatagram({2, 77, encodePayload(Ping{1})});
  auto dback = decodeDatagram(d);
  ASSERT_TRUE(dback);
  EXPECT_EQ(dback->player, 2);
  EXPECT_EQ(dback->secret, 77u);
  // Resizing keeps the header bytes as they were, so the missing payload is the reason for the
  // refusal.
  d.resize(16);  // header only, no payload
  EXPECT_FALSE(decodeDatagram(d));
}

}  // namespace
}  // namespace eng::net::wire
