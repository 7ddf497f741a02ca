#include "event_stream.h"

namespace velmora::testbackend {

Answer eventStream(const QList<QPair<QByteArray, int>>& pieces, int status) {
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", "text/event-stream; charset=utf-8"}};
    answer.chunks = pieces;
    return answer;
}

} // namespace velmora::testbackend
