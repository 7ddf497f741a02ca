#pragma once

// Streamed answers of the test backend: a server-sent-event body written in chosen pieces with pauses.

#include "test_backend.h"

namespace velmora::testbackend {

// An answer with content type "text/event-stream" that writes each piece after its pause (ms) and then
// closes the connection.
[[nodiscard]] Answer eventStream(const QList<QPair<QByteArray, int>>& pieces, int status = 200);

} // namespace velmora::testbackend
