// libFuzzer harness for the network frame decoder: the bytes a peer could send, cut into chunks
// as TCP might deliver them. Nothing may crash, hang or leak; every message that decodes must
// encode back to the same bytes. Built and run by `make fuzz-net` (clang), not in CI.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/Protocol.h"

namespace wire = eng::net::wire;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  // The stream path: chunk sizes taken from the first byte.
  if (!input.empty()) {
    std::size_t chunk = 1 + input[0] % 64;
    wire::FrameReader reader;
    for (std::size_t at = 1; at < input.size(); at += chunk) {
      reader.append(input.subspan(at, std::min(chunk, input.size() - at)));
      while (auto payload = reader.next()) {
        if (auto message = wire::decodePayload(*payload, nullptr)) {
          if (wire::encodePayload(*message) != *payload) std::abort();
        }
      }
      if (reader.failed()) break;
    }
  }
  // A payload on its own, a quick-path datagram and a lobby announcement.
  if (auto message = wire::decodePayload(input, nullptr))
    if (wire::encodePayload(*message) != std::vector<std::uint8_t>(input.begin(), input.end()))
      std::abort();
  wire::decodeDatagram(input);
  wire::decodeAnnouncement(input);
  return 0;
}
