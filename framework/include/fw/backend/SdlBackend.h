#pragma once

#include <memory>

#include "fw/app/Backend.h"

namespace fw {

// The real platform: an SDL2 window, its renderer and the audio device. Creating it opens
// nothing; the window opens with Backend::openWindow.
std::unique_ptr<Backend> createSdlBackend();

}  // namespace fw
