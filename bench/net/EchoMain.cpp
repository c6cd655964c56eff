// net_echo PORT: the echo side of the network benchmark (see EchoPeer.h). Ends when the host
// disconnects.
#include <string>

#include "bench/net/EchoPeer.h"
#include "platform/net/Module.h"
#include "platform/net/NetworkSystem.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  arbook::modules::registerPlatformNet();
  eng::testing::EngineFixture fixture(arbook::bench::benchContent());
  if (!arbook::bench::joinBench(fixture, static_cast<std::uint16_t>(std::stoi(argv[1])))) return 1;
  bool gone = false;
  eng::net::network().disconnected.add([&] { gone = true; });
  while (!gone) {
    eng::net::network().waitForInbound(std::chrono::milliseconds(50));
    fixture.runFrames(1);
  }
  return 0;
}
