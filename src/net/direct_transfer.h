#pragma once

// Transfers outside the request layer, for files whose answer is either their bytes or an envelope the
// screen reads itself: only to the API host (https, or plain http to a loopback test host), with the
// stored login token as bearer, no redirect, no retry, no language header unless the caller adds one,
// and a time-out.

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace velmora::net {

// How long a direct transfer may take before it is given up.
inline constexpr int kDirectTransferTimeoutMs = 120'000;

struct DirectAnswer {
    std::optional<int> status; // nothing when no answer arrived (a refused address, no connection)
    QByteArray body;
    QString error; // the client's reason when no answer arrived
    // The body read as JSON; a null value when it is none.
    [[nodiscard]] Json json() const;
};

struct DirectFile {
    QByteArray bytes;
    QString name;
};

using DirectHeaders = QList<QPair<QByteArray, QByteArray>>;

// A GET of the path with the headers given.
[[nodiscard]] QCoro::Task<DirectAnswer> directGet(QString pathAndQuery, DirectHeaders headers = {});
// A POST of the file as the multipart part "file" (its type from the name's extension).
[[nodiscard]] QCoro::Task<DirectAnswer> directUpload(QString pathAndQuery, DirectFile file);
// A POST of a JSON body.
[[nodiscard]] QCoro::Task<DirectAnswer> directPostJson(QString path, Json body);

} // namespace velmora::net
