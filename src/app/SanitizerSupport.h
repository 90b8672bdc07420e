#pragma once

namespace app {

// Only the sanitizer build does anything here. The leak checker runs after the program has ended,
// when SDL has already unloaded the system's graphics driver; whatever the driver still pointed
// at then looks leaked. Called once a window is open, this keeps the loaded driver in memory to
// the end. (The D-Bus library's own leftover buffer is suppressed by name.)
void KeepGraphicsDriversLoaded();

}  // namespace app
