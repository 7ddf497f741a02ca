#pragma once

// A video frame as a picture of the size it is shown at, converted by the processor: drawing a frame
// this way needs no graphics context, so a player in a message loads no OpenGL stack.

#include <QImage>
#include <QSize>

class QVideoFrame;

namespace velmora::platform {

// The frame scaled to fit within `most` with its aspect kept (never enlarged); a null image for an
// invalid frame. The common planar, semi-planar, packed and RGB formats are converted here; any other
// goes through QVideoFrame::toImage().
[[nodiscard]] QImage videoFrameImage(const QVideoFrame& frame, QSize most);

} // namespace velmora::platform
