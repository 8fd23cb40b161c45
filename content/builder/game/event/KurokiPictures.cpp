#include "game/event/EventPictures.h"

namespace content::game::event {

std::vector<EventPicture> kurokiPictures() { return {}; }

}  // namespace content::game::event
