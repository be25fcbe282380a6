#pragma once

#include "platform/Graphics.h"

typedef struct _cairo cairo_t;

namespace platform {

// Fill or stroke the current path of `cr` with a gradient, keeping the path's settings (fill rule,
// line width, joins). The gradient's colours are worked out here, row by row over the pixels the
// path can touch, from a table of its colours, and the path is painted with that picture: several
// times faster than the general gradient sources of the pixel library, which matters for large
// backgrounds and for art drawn again at a new scale.
void fillPathWithGradient(cairo_t* cr, const Gradient& g);
void strokePathWithGradient(cairo_t* cr, const Gradient& g);

} // namespace platform
