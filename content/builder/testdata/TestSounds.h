#pragma once

#include "Builder.h"

namespace content {

// The sounds the framework's tests decode and play (testdata/sound/).
void writeTestSounds(const Output& out);

}  // namespace content
