#pragma once

// The one signal that the interface language changed. It fires after a load that changed the current
// locale name, when S::current() already reads the new catalog. A screen that keeps texts (labels,
// titles, placeholders, table headers) reads them again on it; what the person typed stays, since
// only the texts are set again:
//
//     l10n::onLanguageChanged(this, [this] { retranslate(); });
//
// Loading the language that is already current fires nothing.

#include <QObject>
#include <QString>

#include <functional>

namespace velmora::l10n {

class LanguageChange : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static LanguageChange& instance();

signals:
    // `localeName` is the new current locale name ("ar" or "en").
    void changed(const QString& localeName);

private:
    LanguageChange() = default;
};

// Calls `reread` after every language change for as long as `context` lives.
QMetaObject::Connection onLanguageChanged(QObject* context, std::function<void()> reread);

} // namespace velmora::l10n
