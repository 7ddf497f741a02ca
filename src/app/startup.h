#pragma once

// The steps of the start-up sequence that decide something, apart from the window and the event loop.

#include <QString>

namespace velmora {
class Preferences;
}

namespace velmora::app {

// The interface language from the stored "language": exactly "ar" or "en", anything else Arabic. The
// catalog is loaded and the toolkit's locale and direction set; the preference is not written back.
QString deviceLanguageAndLocaleCheck(Preferences& prefs);

struct AppVersion {
    QString name;
    qint64 buildNumber = 0; // 0 when the build text is no integer
};
[[nodiscard]] AppVersion loadAppVersion(const QString& versionName, const QString& buildText);

} // namespace velmora::app
