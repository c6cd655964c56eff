// Web requests as components use them: started in a routine, completed on the main thread.
#include "platform/web/WebRequest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

#include "platform/web/WebRequestSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/web/LoopbackServer.h"
#include "tests/web/WebFixture.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

// Fetches one address in a routine and keeps what it saw when the routine resumed.
class Fetcher : public Component {
 public:
  // Takes the address by value, so the suspended routine owns its copy. What follows co_await runs
  // only on resumption, which lets the tests tell a queued answer from a delivered one.
  Routine fetch(std::string url) {
    WebRequest request = WebRequest::get(std::move(url));
    startedDone = request.done();
    co_await request;
    resumedOnThread = std::this_thread::get_id();
    done = request.done();
    error = request.error();
    status = request.status();
    text = request.text();
    byteCount = request.bytes().size();
  }

  // Starts as true, so EXPECT_FALSE passes only if fetch really ran as far as its co_await.
  bool startedDone = true;
  bool done = false;
  std::thread::id resumedOnThread;
  std::string error;
  long status = -1;
  std::string text;
  std::size_t byteCount = 0;
};

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server.routes().Get("/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 410;
      res.set_content("<html>gone</html>", "text/html");
    });
    // Keeps its request in flight until release() opens the gate, at most 20 seconds.
    server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      server.holdUpTo(20s);
      res.set_content("late", "text/plain");
    });
    server.start();
  }
  WebRequestSystem& web() { return *app->engine().system<WebRequestSystem>(); }

  // Declared before `app`, so it is destroyed after it: the engine goes away while the server
  // still exists, and the server's destructor then opens the gate for a waiting handler.
  testweb::LoopbackServer server;
  std::unique_ptr<testing::EngineFixture> app = std::make_unique<testing::EngineFixture>();
};

TEST_F(WebRequestTest, ARoutineResumesOnTheMainThreadOnTheFrameAfterCompletion) {
  auto& fetcher = app->add<Fetcher>("Fetcher");
  fetcher.startRoutine(fetcher.fetch(server.url("/hello")));
  EXPECT_FALSE(fetcher.startedDone);

  testweb::letRequestsFinish(app->engine());  // the answer is queued, not yet delivered
  EXPECT_FALSE(fetcher.done);
  app->runFrames(1);

  EXPECT_TRUE(fetcher.done);
  // The test body runs on the main thread, so equal ids show that the routine was not resumed on a
  // network thread.
  EXPECT_EQ(fetcher.resumedOnThread, std::this_thread::get_id());
  EXPECT_EQ(fetcher.error, "");
  EXPECT_EQ(fetcher.status, 200);
  EXPECT_EQ(fetcher.text, "hello");
  EXPECT_EQ(fetcher.byteCount, 5u);
}

TEST_F(WebRequestTest, AFailureIsAnErrorTextWithStatusAndBody) {
  auto& fetcher = app->add<Fetcher>("Fetcher");
  fetcher.startRoutine(fetcher.fetch(server.url("/gone")));
  testweb::letRequestsFinish(app->engine());
  app->runFrames(1);
  EXPECT_EQ(fetcher.error, "HTTP 410");
  EXPECT_EQ(fetcher.status, 410);
  EXPECT_EQ(fetcher.text, "<html>gone</html>");
}

TEST_F(WebRequestTest, DestroyingTheOwnerAbandonsItsRequest) {
  SceneObject& object = app->object("Fetcher");
  auto& fetcher = object.addComponent<Fetcher>();
  fetcher.startRoutine(fetcher.fetch(server.url("/slow")));
  // Gives the request time to reach the held handler, so that the owner is destroyed in
  // mid-request.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(web().inFlight(), 1u);

  app->engine().destroy(ObjectRef(&object));
  app->runFrames(1);
  EXPECT_EQ(web().inFlight(), 0u);
  // Lets the handler answer only after the owner has gone, which is the late answer this test is
  // about.
  server.release();
  std::this_thread::sleep_for(50ms);
  app->runFrames(2);  // a late answer, if any, finds nothing to resume
}

TEST_F(WebRequestTest, ReadsPackagedAssetsFromTheContentFolder) {
  testing::TempDir content;
  std::filesystem::create_directories(content.path() / "StreamingAssets" / "PDF");
  std::ofstream(content.path() / "StreamingAssets" / "PDF" / "Sample.pdf") << "%PDF-1.4 sample";
  // The first engine must be gone before the second is built; assignment alone would construct the
  // new fixture while the old one still lived.
  app.reset();
  app = std::make_unique<testing::EngineFixture>(content.path());

  EXPECT_EQ(WebRequest::packagedAssetUrl("PDF/Sample.pdf"),
            "jar:file://" + WebRequest::dataPath() + "!/assets/PDF/Sample.pdf");
  auto& fetcher = app->add<Fetcher>("Fetcher");
  fetcher.startRoutine(fetcher.fetch(WebRequest::packagedAssetUrl("PDF/Sample.pdf")));
  testweb::letRequestsFinish(app->engine());
  app->runFrames(1);
  EXPECT_EQ(fetcher.error, "");
  EXPECT_EQ(fetcher.text, "%PDF-1.4 sample");
}

}  // namespace
}  // namespace eng
