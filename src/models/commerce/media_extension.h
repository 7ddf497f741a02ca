#pragma once

// The file extension sent with a photo upload.

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

struct MediaEntity;

// The original file name's extension, else the kind the bytes begin with, else "jpg".
[[nodiscard]] QString getExtension(const std::optional<QString>& originalFileName, const QByteArray& bytes);
[[nodiscard]] QString getExtension(const MediaEntity& media);

} // namespace velmora
