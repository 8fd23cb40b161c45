/*
 * Gives the backend and the loop the process's mixer.
 */
#include "media/MixerOutput.h"

#include "media/Mixer.h"

namespace fw {

AudioSource* defaultAudioSource() { return &Mixer::process(); }

void deliverSoundEvents() { Mixer::process().deliverEvents(); }

}  // namespace fw
