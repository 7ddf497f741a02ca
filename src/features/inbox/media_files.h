#pragma once

// The files a conversation sends, read from where they come: a picked or dropped file, the clipboard
// (copied files first, then a copied picture), and the voice note just recorded.

#include "features/inbox/media_rules.h"

#include <QDateTime>
#include <QImage>

#include <optional>

namespace velmora::inbox {

// The file at the path: its bytes when it holds at most kMaxMediaBytes, else only its length; nothing
// when it cannot be read or is empty. The MIME type comes from `mimeForExtension` of the name's ending.
[[nodiscard]] std::optional<PastedFile> readLocalFile(const QString& path, bool clipboardTypes = false);

// The first copied file that can be read, else a copied picture as "pasted-<local time>.png"; nothing
// when the clipboard holds neither.
[[nodiscard]] std::optional<PastedFile> readClipboardFile(const QDateTime& nowLocal);

// A new file for a voice note, with a random name in a folder of the application's data that only the
// person's account may read; empty when the folder cannot be made.
[[nodiscard]] QString voiceRecordingPath(const QString& extension);
// The recording's bytes (nothing when there is no file or it cannot be read); the file is removed in
// every case.
[[nodiscard]] std::optional<QByteArray> readVoiceRecording(const QString& path);

// The picture in the file as the thread shows it: decoded at the size that covers a square `side` pixels
// wide (never larger than the picture itself) and cut to that square around its centre; a null image when
// the file holds no picture.
[[nodiscard]] QImage squarePicture(const QString& path, int side);

} // namespace velmora::inbox
