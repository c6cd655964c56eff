#pragma once
// The snapshot routines the settings panels share: the capture of the AR view into the one
// snapshot file, and the save of that file to the photo gallery.
#include <filesystem>
#include <string>

#include "platform/engine/Routine.h"

namespace arbook {

// "/Screenshot.png" in the persistent data folder: the one snapshot, replaced by every capture.
std::filesystem::path snapshotFile();

// Gallery save: marks the snapshot saved ("Screenshot" = 0), waits 1 s, shows the activity
// indicator with `savingText`, waits 1 s, then saves the file under its gallery title (the active
// scene and the local time) at the end of a frame and hides the indicator.
eng::Routine saveSnapshotToGallery(std::string savingText);

}  // namespace arbook
