/*
 * Gives the drawing tools' defaulted virtual destructors one home outside the header.
 */
#include "platform/DrawingTools.h"

namespace platform {

DrawingTool::~DrawingTool() = default;
PaintBrush::~PaintBrush() = default;
FillBucket::~FillBucket() = default;

} // namespace platform
