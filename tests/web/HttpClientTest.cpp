// The curl worker against real servers on loopback, and local files.
#include "platform/web/curl/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "tests/web/LoopbackServer.h"

namespace eng::http {
namespace {

using namespace std::chrono_literals;
using testweb::LoopbackServer;

// Drives the HTTP client against servers on the loopback address and against files in a temporary
// folder. A network test adds its routes, starts the server and then sends requests. The client
// answers through a callback, and fetch() turns that into a plain return value with a limit on the
// wait. Tests about cancelling and shutdown call the client directly instead, since there the
// callback must not come. The last groups cover local file addresses, the size cap at its exact
// limit, and percent decoding.
constexpr std::size_t kMiB = 1024 * 1024;

// Runs one GET and waits for its callback (a hang fails the test instead of blocking CI).
HttpResult fetch(HttpClient& client, const std::string& url, const HttpLimits& limits) {
  // Shared with the callback so that it outlives this function: after a timeout, a late answer
  // still finds a live promise to set. Holding the pointer also keeps the lambda copyable, which a
  // promise held by value would not be.
  auto promise = std::make_shared<std::promise<HttpResult>>();
  auto future = promise->get_future();
  client.get(url, limits, [promise](HttpResult result) { promise->set_value(std::move(result)); });
  if (future.wait_for(20s) != std::future_status::ready) {
    ADD_FAILURE() << "no completion for " << url;
    // An empty result lets the caller's own checks go on after the failure has been recorded.
    return {};
  }
  return future.get();
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpResult get(const std::string& url) { return fetch(client, url, client.defaultLimits()); }

  // Declared before the client and so destroyed after it: the client ends its work while the
  // server still exists.
  LoopbackServer server;
  HttpClient client{LocalFiles{}};
};

TEST_F(HttpClientTest, ReturnsStatusAndTextOfAnAnswer) {
  server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"status\":\"success\"}", "application/json");
  });
  server.start();

  HttpResult result = get(server.url("/hello"));
  EXPECT_TRUE(result.succeeded()) << result.error;
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "{\"status\":\"success\"}");
}

TEST_F(HttpClientTest, KeepsEveryByteOfABinaryBody) {
  std::string bytes(kMiB, '\0');
  // 7 shares no factor with 256, so each run of 256 bytes holds every byte value once, zeros
  // included. Text handling that stops at a zero byte would cut the body short.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  server.routes().Get("/blob", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(bytes, "application/octet-stream");
  });
  server.start();

  HttpResult result = get(server.url("/blob"));
  EXPECT_TRUE(result.succeeded()) << result.error;
  // Compared as a bool so that a mismatch does not print two bodies of a megabyte each.
  EXPECT_TRUE(result.body == bytes);
}

TEST_F(HttpClientTest, AnErrorStatusIsAFailureThatKeepsTheBody) {
  server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("<html><body>Not here</body></html>", "text/html");
  });
  server.start();

  HttpResult result = get(server.url("/missing"));
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.error, "HTTP 404");
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(result.body, "<html><body>Not here</body></html>");
}

TEST_F(HttpClientTest, RefusesBodiesAboveTheCapWithOrWithoutALength) {
  // Above the default cap of 4 MiB, which is the 4194304 in the expected message.
  const std::string big(6 * kMiB, 'x');
  server.routes().Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(big, "text/plain");
  });
  server.routes().Get("/streamed", [](const httplib::Request&, httplib::Response& res) {
    // Chunked and endless: only the cap on received bytes can stop it.
    res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
      // 64 of these chunks fill the cap exactly, and the next one goes over it.
      static const std::string chunk(64 * 1024, 'y');
      // Passes on whether the write worked, so the endless stream ends once the client has hung
      // up.
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server.start();

  for (const char* target : {"/sized", "/streamed"}) {
    HttpResult result = get(server.url(target));
    EXPECT_EQ(result.error, "response body larger than 4194304 bytes") << target;
    // What had arrived before the cap was reached is dropped, not handed over as a partial body.
    EXPECT_TRUE(result.body.empty()) << target;
  }
}

TEST_F(HttpClientTest, GivesUpOnASlowServerAfterTheTimeLimit) {
  server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.holdUpTo(20s);
    res.set_content("late", "text/plain");
  });
  server.start();

  HttpLimits limits;
  // Only the total time is shortened; the other limits keep their defaults.
  limits.totalTimeout = 300ms;
  auto started = std::chrono::steady_clock::now();
  HttpResult result = fetch(client, server.url("/slow"), limits);
  auto waited = std::chrono::steady_clock::now() - started;

  EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
  // The handler was still holding its answer, so no status line had arrived.
  EXPECT_EQ(result.status, 0);
  // Wide enough for a slow machine, yet far below the 20 s hold, so a client that waited for the
  // server would fail here.
  EXPECT_LT(waited, 5s);
}

TEST_F(HttpClientTest, NoServerIsAnErrorWithoutStatus) {
  HttpResult result =
      get("http://127.0.0.1:" + std::to_string(testweb::closedLoopbackPort()) + "/json");
  // A refused connection has an error text but status 0, which tells it apart from an answer such
  // as 404.
  EXPECT_FALSE(result.succeeded());
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(result.status, 0);
}

TEST_F(HttpClientTest, FollowsRedirectsOnTheNetworkButNeverToLocalFiles) {
  server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/hello");
  });
  server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("here", "text/plain");
  });
  server.routes().Get("/sneaky", [](const httplib::Request&, httplib::Response& res) {
    // The client does read file addresses that a caller passes in, so it has to tell those from an
    // address that a server's redirect names.
    res.set_redirect("file:///etc/passwd");
  });
  server.start();

  EXPECT_EQ(get(server.url("/moved")).body, "here");
  HttpResult sneaky = get(server.url("/sneaky"));
  EXPECT_FALSE(sneaky.succeeded());
  EXPECT_TRUE(sneaky.body.empty());
}

TEST_F(HttpClientTest, OnlyNetworkAndLocalSchemesAreFetched) {
  HttpResult result = get("ftp://127.0.0.1/file");
  EXPECT_FALSE(result.succeeded());
}

TEST_F(HttpClientTest, ACancelledRequestNeverCompletes) {
  server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.holdUpTo(20s);
    res.set_content("late", "text/plain");
  });
  server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("here", "text/plain");
  });
  server.start();

  // Atomic because the callback may run on the client's worker while the test thread reads the
  // flag.
  std::atomic<bool> called = false;
  auto id = client.get(server.url("/slow"), [&](HttpResult) { called = true; });
  std::this_thread::sleep_for(50ms);  // let the request reach the server
  client.cancel(id);
  // Lets the held handler answer now, so a request that was still alive would get its chance to
  // complete.
  server.release();
  // A later request completing shows the worker has moved past the cancelled one.
  EXPECT_EQ(get(server.url("/hello")).body, "here");
  // Leaves time for a late callback before the flag is read.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, RunsManyRequestsAtOnce) {
  server.routes().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // Echoes the number captured from the path, so an answer given to the wrong request would be
    // noticed.
    res.set_content(req.matches[1].str(), "text/plain");
  });
  server.start();

  std::vector<std::future<HttpResult>> futures;
  // Starts all 20 before waiting for one. Each keeps its own promise, so the order in which they
  // finish doesn't matter.
  for (int i = 0; i < 20; ++i) {
    auto promise = std::make_shared<std::promise<HttpResult>>();
    futures.push_back(promise->get_future());
    client.get(server.url("/n/" + std::to_string(i)),
               [promise](HttpResult result) { promise->set_value(std::move(result)); });
  }
  for (int i = 0; i < 20; ++i) {
    // Stops the test on a timeout, because get() on a future that is not ready would block without
    // limit.
    ASSERT_EQ(futures[i].wait_for(20s), std::future_status::ready);
    EXPECT_EQ(futures[i].get().body, std::to_string(i));
  }
}

TEST(HttpClientShutdown, DestroyingTheClientWithARequestInFlightNeitherHangsNorCalls) {
  LoopbackServer server;
  server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    server.holdUpTo(20s);
    res.set_content("late", "text/plain");
  });
  server.start();
  std::atomic<bool> called = false;
  {
    // The inner scope ends with the request still held, so the destructor has to break it off. The
    // flag and the server are declared outside and outlive the client.
    HttpClient client{LocalFiles{}};
    client.get(server.url("/slow"), [&](HttpResult) { called = true; });
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_FALSE(called);
}

TEST(HttpClientTls, TrustsOnlyCertificatesItWasGiven) {
  testweb::TestCertificate certificate;
  LoopbackServer server(certificate);
  server.routes().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("sealed", "text/plain");
  });
  server.start();
  HttpClient client{LocalFiles{}};

  HttpLimits trusting;
  // The certificate is trusted for this request only, through its limits.
  trusting.caCertificatesPem = certificate.pem;
  HttpResult trusted = fetch(client, server.url("/secure"), trusting);
  EXPECT_TRUE(trusted.succeeded()) << trusted.error;
  EXPECT_EQ(trusted.body, "sealed");

  // Same client and address as the trusted request before it, so this also shows that trust given
  // to one request does not carry over to the next.
  HttpResult untrusted = fetch(client, server.url("/secure"), HttpLimits{});
  EXPECT_FALSE(untrusted.succeeded());
  EXPECT_TRUE(untrusted.body.empty());
}

// Local files: a content folder with packaged assets, made fresh for each test.
class LocalFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs running side by side out of each
    // other's folders.
    root = std::filesystem::temp_directory_path() /
           ("arbook-localfiles-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left under the same name if it ended before TearDown().
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "StreamingAssets" / "pdf");
    write(root / "StreamingAssets" / "pdf" / "Instructions.pdf", "%PDF-1.4 instructions");
    // Lies beside the packaged folder: readable by its own file address, but out of reach for an
    // asset address.
    write(root / "outside.txt", "not packaged");
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  static void write(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete when
    // write() returns.
    std::ofstream(path, std::ios::binary) << text;
  }
  // The path is absolute and brings its own leading slash, which makes the usual three.
  std::string fileUrl(const std::filesystem::path& path) const { return "file://" + path.string(); }

  std::filesystem::path root;
  // No package is created at this path. It only has to match the address; the contents come from
  // the StreamingAssets folder.
  const std::string dataPath = "/app/arbook.pkg";
};

TEST_F(LocalFilesTest, ReadsFileAddressesAndPackagedAssetsThroughTheClient) {
  HttpClient client{LocalFiles{dataPath, root / "StreamingAssets"}};
  HttpLimits limits;

  struct Case {
    std::string url;
    std::string body;  // expected body, empty when the read must fail
  };
  // The part after "!/assets/" is looked up in the StreamingAssets folder. A ".." is accepted
  // while the result stays inside, as in pdf/../pdf, and refused once it climbs out. An absolute
  // path, another package, a path not under assets, a missing file, a folder and a relative file
  // address all fail.
  const Case cases[] = {
      {fileUrl(root / "outside.txt"), "not packaged"},
      {"jar:file://" + dataPath + "!/assets/pdf/Instructions.pdf", "%PDF-1.4 instructions"},
      {"jar:file://" + dataPath + "!/assets/pdf/../pdf/Instructions.pdf", "%PDF-1.4 instructions"},
      {"jar:file://" + dataPath + "!/assets/../outside.txt", ""},
      {"jar:file://" + dataPath + "!/assets//etc/passwd", ""},
      {"jar:file:///other/app.pkg!/assets/pdf/Instructions.pdf", ""},
      {"jar:file://" + dataPath + "!/pdf/Instructions.pdf", ""},
      {fileUrl(root / "absent.txt"), ""},
      {fileUrl(root / "StreamingAssets"), ""},
      {"file://relative/path.txt", ""},
  };
  for (const Case& c : cases) {
    HttpResult result = fetch(client, c.url, limits);
    EXPECT_EQ(result.body, c.body) << c.url;
    EXPECT_EQ(result.succeeded(), !c.body.empty()) << c.url << ": " << result.error;
    // Status stays 0 even on success, as no HTTP answer is involved; callers must use succeeded()
    // for local files.
    EXPECT_EQ(result.status, 0) << c.url;
  }
}

TEST_F(LocalFilesTest, RefusesAFileAboveTheCap) {
  write(root / "big.bin", std::string(2048, 'z'));
  LocalFiles files{dataPath, root / "StreamingAssets"};
  // Reads without a client, which lets the cap be passed in directly.
  HttpResult result = files.read(fileUrl(root / "big.bin"), 1024);
  EXPECT_FALSE(result.succeeded());
  EXPECT_TRUE(result.body.empty());
  // The cap is inclusive: 2048 bytes pass with a limit of 2048.
  EXPECT_TRUE(files.read(fileUrl(root / "big.bin"), 2048).succeeded());
}

TEST(PercentDecode, DecodesEscapesAndLeavesStrayPercents) {
  // The two escapes of the accented letter come out as its raw UTF-8 bytes.
  EXPECT_EQ(percentDecode("/a%20b/%C3%A9"), "/a b/\xC3\xA9");
  EXPECT_EQ(percentDecode("100%"), "100%");
  // "%zz" is not hexadecimal and "%4" lacks its second digit, so both are copied unchanged rather
  // than dropped.
  EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
}

}  // namespace
}  // namespace eng::http
