/*
 * Counts a frame's draw calls: one per mesh, UI batch and overlay batch, plus one per background.
 */
#include "platform/render/DrawList.h"

namespace eng {

std::size_t DrawList::drawCallCount() const {
  std::size_t calls = overlayBatches.size();
  for (const CameraPass& pass : passes)
    calls += (pass.background ? 1 : 0) + pass.opaque.size() + pass.transparent.size() +
             pass.uiBatches.size();
  return calls;
}

}  // namespace eng
