#pragma once

#include <cairo.h>

#include <vector>

// The story's event pictures. Each chapter paints its own; the story writer stores every
// picture with its chip and mini-map versions below assets/data/<file>/.
namespace content::game::event {

// One event picture: its event file id, its image name, and the painting that draws it on
// an opaque canvas of the design stage's size (1600 × 1108).
struct EventPicture {
    const char* file;
    const char* image;
    void (*paint)(cairo_t* cr);
};

// Each chapter's pictures in story order.
std::vector<EventPicture> comicPictures();
std::vector<EventPicture> kurokiPictures();
std::vector<EventPicture> samePictures();
std::vector<EventPicture> brisolPictures();

}  // namespace content::game::event
