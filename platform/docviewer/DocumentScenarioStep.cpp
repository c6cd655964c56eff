// Scenario step of the document viewer:
//   expect-document Instructions.pdf   the last document opened is that file of the data folder
//                                      (a path relative to it) and starts like a PDF when its
//                                      name ends in ".pdf"
//   expect-document none               no document has been opened
#include <fstream>
#include <string>

#include "platform/docviewer/DocumentViewer.h"
#include "platform/docviewer/ScriptedDocumentViewer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScenarioRunner.h"

namespace eng {
namespace {

bool startsLikePdf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[5] = {};
  in.read(head, sizeof head);
  return in.gcount() == 5 && std::string(head, 5) == "%PDF-";
}

void expectDocumentStep(ScenarioContext& ctx, const ScenarioArgs& args) {
  if (args.size() != 1) return ctx.fail("expect-document takes a file of the data folder or none");
  ScriptedDocumentViewer* viewer = DocumentViewer::scripted();
  if (!viewer) return ctx.fail("expect-document needs the scripted document viewer");
  const std::string wanted = args.text(0);
  const auto& opened = viewer->opened();
  if (wanted == "none") {
    if (!opened.empty()) return ctx.fail("expected no document: " + opened.back().string());
    return ctx.pass();
  }
  if (opened.empty()) return ctx.fail("expected document " + wanted + ": none was opened");
  const std::filesystem::path expected =
      (std::filesystem::absolute(ctx.engine().dataDir()) / wanted).lexically_normal();
  if (opened.back() != expected)
    return ctx.fail("expected document " + expected.string() + ": the last opened is " +
                    opened.back().string());
  if (expected.extension() == ".pdf" && !startsLikePdf(expected))
    return ctx.fail("expected document " + wanted + " to be a PDF file");
  ctx.pass();
}

}  // namespace

void registerDocumentScenarioStep() {
  registerScenarioStep("expect-document", expectDocumentStep);
}

}  // namespace eng
