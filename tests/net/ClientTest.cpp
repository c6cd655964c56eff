// One client connection on a queue of its own, without the rest of the session: what it hands
// the main thread, however late the main thread reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <asio.hpp>

#include "platform/net/NetworkClient.h"

namespace eng::net {
namespace {

using namespace std::chrono_literals;

// A loopback port nothing listens on: taken from the system, then let go.
std::uint16_t closedPort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

TEST(NetworkClient, AFailedConnectHandsOverItsResultAloneEvenWhenTheMainThreadIsLate) {
  auto queue = std::make_shared<InboundQueue>();
  NetworkClient client(queue, /*timeoutSeconds=*/120);
  client.connect({"127.0.0.1"}, closedPort(), wire::Hello{});
  {
    std::unique_lock lock(queue->mutex);
    ASSERT_TRUE(queue->changed.wait_for(lock, 10s, [&] { return !queue->items.empty(); }));
  }
  // A slow frame: the client's clock ticks on before the main thread takes the result.
  std::this_thread::sleep_for(200ms);
  std::lock_guard lock(queue->mutex);
  ASSERT_EQ(queue->items.size(), 1u);
  const Inbound& result = *queue->items.front();
  EXPECT_EQ(result.kind, Inbound::Kind::ConnectResult);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.message.rfind("Could not connect to 127.0.0.1:", 0), 0u) << result.message;
  EXPECT_EQ(client.state(), NetworkClient::State::Closed);
}

}  // namespace
}  // namespace eng::net
