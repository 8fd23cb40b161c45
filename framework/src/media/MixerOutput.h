#pragma once

#include "fw/app/Backend.h"

namespace fw {

// The process's mixer as the backend sees it: the loop hands it to the backend at start.
AudioSource* defaultAudioSource();

// Dispatches "soundComplete" for the playbacks that ended since the last call and frees their
// voices. The loop calls it once per pass, on the main thread: the mixer itself may run on the
// audio thread and never calls listeners.
void deliverSoundEvents();

}  // namespace fw
