/*
 * Turns the snapshot file into a texture on the share page. OnScreenShot runs as a coroutine whose
 * loop builds the address, waits, requests the file and decodes it; a failed request or decode
 * goes back to the top. Only a decoded picture reaches the steps after the two checks, which set
 * the texture, start the page's slide and end the routine.
 */
#include "snapshots/snapShotLoader.h"

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/TextureDecode.h"
#include "platform/web/WebRequest.h"
#include "snapshots/Snapshot.h"

namespace arbook {

void snapShotLoader::Start() {
  snapShotTexture = getComponent<ui::UITexture>();
}

eng::Routine snapShotLoader::OnScreenShot() {
  // The capture may still be writing the file: every failure starts over from the address.
  for (;;) {
    co_await eng::endOfFrame();
    url = "file://" + snapshotFile().string();
    co_await eng::waitSeconds(kRetrySeconds);
    co_await eng::endOfFrame();
    eng::WebRequest request = eng::WebRequest::get(url);
    co_await request;
    co_await eng::endOfFrame();
    if (!request.error().empty()) continue;
    // Reading a half-written file can succeed as a request; bytes that do not decode send the loop
    // round again.
    auto picture = eng::decodeTexture(request.bytes(), "Screenshot");
    if (!picture) continue;
    if (ui::UITexture* shown = snapShotTexture.get()) shown->setTexture(picture);
    co_await eng::endOfFrame();
    if (ui::TweenPosition* page = window.get()) {
      page->setEnabled(true);
      page->playForward();
    }
    co_await eng::endOfFrame();
    // The indicator goes last, so it stays up until the page has begun to slide in.
    eng::NativeDialogs::hideActivity();
    co_return;
  }
}

REGISTER_COMPONENT(snapShotLoader, field("url", &snapShotLoader::url),
                   field("snapShotTexture", &snapShotLoader::snapShotTexture),
                   field("window", &snapShotLoader::window),
                   handler("OnScreenShot", &snapShotLoader::OnScreenShot))

}  // namespace arbook
