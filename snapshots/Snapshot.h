#pragma once
// The snapshot routines the settings panels share: the capture of the AR view into the one
// snapshot file, and the save of that file to the photo gallery.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"

namespace arbook {

// "/Screenshot.png" in the persistent data folder: the one snapshot, replaced by every capture.
std::filesystem::path snapshotFile();

// Capture, one step per frame end: shows the activity indicator with `waitText` (when given);
// without a UI camera it stops there. Otherwise turns the UI camera off so the controls are not in
// the picture and deletes the old file; reads the screen into a 24-bit RGB picture; writes it as
// PNG to snapshotFile(); turns the UI camera on again; sends "OnScreenShot" to `preview`.
// Should the routine end early (its owner goes away), the UI camera is turned on again. While a
// capture runs, another one does nothing (a double tap must not read a frame with the controls).
eng::Routine captureSnapshot(eng::Ref<eng::Camera> uiCamera, eng::ObjectRef preview,
                             std::optional<std::string> waitText);
// Whether a capture is running.
bool snapshotCaptureRunning();

// Gallery save: marks the snapshot saved ("Screenshot" = 0), waits 1 s, shows the activity
// indicator with `savingText`, waits 1 s, then saves the file under its gallery title (the active
// scene and the local time) at the end of a frame and hides the indicator.
eng::Routine saveSnapshotToGallery(std::string savingText);

}  // namespace arbook
