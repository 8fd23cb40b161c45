#pragma once

// A media file that reaches up into the application layer: the layering check must name it.
#include "fw/app/Loop.h"
#include "fw/geom/Point.h"
