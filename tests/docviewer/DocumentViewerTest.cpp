// The document viewer: what is opened and refused, the scripted record and its scenario step, and
// the desktop form handing the path to the viewer program as one untouched argument.
#include "platform/docviewer/DocumentViewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/docviewer/DesktopDocumentViewer.h"
#include "platform/docviewer/ScriptedDocumentViewer.h"
#include "platform/engine/ScenarioRunner.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class DocumentViewerTest : public ::testing::Test {
 protected:
  // The default bytes begin with the PDF header, which the scenario step looks for. Passing other
  // bytes makes a file that exists but is no PDF.
  fs::path document(const std::string& name, const std::string& bytes = "%PDF-1.4\n%%EOF\n") {
    fs::path file = app.engine().dataDir() / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  int runSteps(const std::string& steps, std::string* output = nullptr) {
    std::istringstream in(steps);
    std::ostringstream out;
    int failures = runScenario(app.engine(), in, out);
    if (output) *output = out.str();
    return failures;
  }

  testing::EngineFixture app;
};

TEST_F(DocumentViewerTest, OpensExistingFilesByTheirAbsolutePathAndRefusesAnythingElse) {
  const fs::path pdf = document("Instructions.pdf");
  // A folder with a PDF name exists on disk but is no file, so existence alone is not enough to be
  // opened.
  fs::create_directories(app.engine().dataDir() / "folder.pdf");

  // The folder "sub" is not created, so the path opens only if "sub/.." is removed from the text
  // before the file is looked up.
  EXPECT_TRUE(
      DocumentViewer::OpenContent(app.engine().dataDir() / "sub" / ".." / "Instructions.pdf"));
  EXPECT_FALSE(DocumentViewer::OpenContent(app.engine().dataDir() / "Missing.pdf"));
  EXPECT_FALSE(DocumentViewer::OpenContent(app.engine().dataDir() / "folder.pdf"));
  EXPECT_FALSE(DocumentViewer::OpenContent(""));

  ScriptedDocumentViewer* scripted = DocumentViewer::scripted();
  ASSERT_NE(scripted, nullptr);
  // One entry after four calls: the refused ones leave no record.
  EXPECT_EQ(scripted->opened(), std::vector<fs::path>{fs::absolute(pdf).lexically_normal()});
  EXPECT_TRUE(app.logged("Document opened " + fs::absolute(pdf).lexically_normal().string()));
  EXPECT_TRUE(app.logged("Document viewer: no document at " +
                         (app.engine().dataDir() / "Missing.pdf").string()));
}

TEST_F(DocumentViewerTest, TheScenarioStepChecksTheLastDocumentOpened) {
  EXPECT_EQ(runSteps("expect-document none\n"), 0);
  DocumentViewer::OpenContent(document("Instructions.pdf"));
  DocumentViewer::OpenContent(document("FreeSample.pdf"));
  // OpenContent accepts files that are no PDF. It is the scenario step that examines the content.
  DocumentViewer::OpenContent(document("Notes.txt", "plain words"));
  DocumentViewer::OpenContent(document("Broken.pdf", "not a pdf"));

  std::string output;
  // All three steps fail. Broken.pdf was opened last but lacks the PDF header, Notes.txt is not
  // the last document, and "none" is wrong once something was opened.
  EXPECT_EQ(runSteps("expect-document Broken.pdf\n"
                     "expect-document Notes.txt\n"
                     "expect-document none\n",
                     &output),
            3)
      << output;
  EXPECT_NE(output.find("to be a PDF file"), std::string::npos) << output;
  DocumentViewer::OpenContent(document("FreeSample.pdf"));
  EXPECT_EQ(runSteps("expect-document FreeSample.pdf\n"), 0);
  // Instructions.pdf was opened earlier, but only the last document counts.
  EXPECT_EQ(runSteps("expect-document Instructions.pdf\n"), 1);
}

TEST_F(DocumentViewerTest, OpensOnlyStoreAndWebAddresses) {
  const struct {
    const char* address;
    bool opened;
  } cases[] = {
      {"market://details?id=com.example.book", true},
      {"https://example.org/book", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"market://", false},
      {"-h", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm", false},
      {"", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    EXPECT_EQ(DocumentViewer::OpenAddress(c.address), c.opened) << c.address;
    if (c.opened) expected.push_back(c.address);
  }
  // Comparing the whole list also checks the order. Addresses are recorded apart from documents,
  // whose list stays empty.
  EXPECT_EQ(DocumentViewer::scripted()->addresses(), expected);
  EXPECT_TRUE(DocumentViewer::scripted()->opened().empty());
}

// A stand-in viewer: writes how many arguments it got and each one on its own line.
fs::path argumentRecorder(const fs::path& folder) {
  fs::path script = folder / "viewer";
  // The output goes beside the script, found through $0. Writing the count with ">" empties the
  // file, so a second run doesn't add to the first one's lines. The temporary stream closes here,
  // as a script still open for writing may fail to start.
  std::ofstream(script) << "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/arguments\"\n"
                           "echo \"$#\" > \"$out\"\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

std::vector<std::string> lines(const fs::path& file) {
  // A file that is missing gives an empty list, because the first getline fails.
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(DocumentViewerTest, TheDesktopFormRunsTheViewerWithThePathAsOneArgumentAndNoShell) {
  testing::TempDir tools;
  const fs::path viewerProgram = argumentRecorder(tools.path());
  auto desktop = std::make_unique<DesktopDocumentViewer>(viewerProgram.string());
  // The reference is taken before ownership moves to the system, as the pointer is null afterwards
  // and the test still needs reap() and running().
  DesktopDocumentViewer& viewer = *desktop;
  DocumentViewer::system().setBackend(std::move(desktop));

  // A name a shell would split, expand and run.
  const fs::path pdf = document("-my book; touch pwned $(touch pwned2) `id`.pdf");
  ASSERT_TRUE(DocumentViewer::OpenContent(pdf));
  // The viewer runs as a separate process. Waiting for it to end makes sure the arguments file is
  // complete before it is read.
  viewer.reap(/*block=*/true);
  EXPECT_EQ(viewer.running(), 0u);
  EXPECT_EQ(lines(tools.path() / "arguments"),
            (std::vector<std::string>{"1", fs::absolute(pdf).lexically_normal().string()}));
  EXPECT_FALSE(fs::exists(app.engine().dataDir() / "pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned2"));
  // With another backend installed there is no scripted viewer to return, so callers must expect
  // null.
  EXPECT_EQ(DocumentViewer::scripted(), nullptr);

  // In a shell, "&" would end the command and "$(id)" would be replaced by output. Here both must
  // arrive unchanged within the one argument.
  ASSERT_TRUE(DocumentViewer::OpenAddress("market://details?id=com.example.book&x=$(id)"));
  viewer.reap(/*block=*/true);
  EXPECT_EQ(lines(tools.path() / "arguments"),
            (std::vector<std::string>{"1", "market://details?id=com.example.book&x=$(id)"}));
}

TEST_F(DocumentViewerTest, AViewerThatCannotStartIsReportedAsNotOpened) {
  DocumentViewer::system().setBackend(
      std::make_unique<DesktopDocumentViewer>("arbook-no-such-viewer"));
  // The failed start has to be known by the time the call returns, since its result is false and
  // not a later report.
  EXPECT_FALSE(DocumentViewer::OpenContent(document("Instructions.pdf")));
  EXPECT_TRUE(app.logged("Document viewer: could not start arbook-no-such-viewer"));
}

}  // namespace
}  // namespace eng
