#include "game/event/EventPictures.h"

namespace content::game::event {

std::vector<EventPicture> samePictures() { return {}; }

}  // namespace content::game::event
