#pragma once

#include "fw/app/Backend.h"

namespace fw {

// The process's mixer as the backend sees it: the loop hands it to the backend at start.
AudioSource* defaultAudioSource();

}  // namespace fw
