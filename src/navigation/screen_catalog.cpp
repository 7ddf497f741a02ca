#include "navigation/screen_catalog.h"

#include "navigation/placeholder_page.h"

#include <QHash>

namespace velmora {

namespace screen_catalog {
QHash<QString, ScreenFactory>& factories() {
    static QHash<QString, ScreenFactory> map;
    return map;
}
} // namespace screen_catalog

using namespace screen_catalog;

QString toString(AddEditMode mode) {
    switch (mode) {
    case AddEditMode::add:
        return QStringLiteral("add");
    case AddEditMode::edit:
        return QStringLiteral("edit");
    case AddEditMode::copy:
        return QStringLiteral("copy");
    }
    return {};
}

void ScreenCatalog::registerScreen(const QString& screen, ScreenFactory factory) {
    factories().insert(screen, std::move(factory));
}

void ScreenCatalog::unregisterScreen(const QString& screen) {
    factories().remove(screen);
}

bool ScreenCatalog::hasScreen(const QString& screen) {
    return factories().contains(screen);
}

QWidget* ScreenCatalog::create(const ScreenRequest& request) {
    const auto found = factories().constFind(request.screen);
    if (found != factories().constEnd() && *found) return (*found)(request);
    return new PlaceholderPage(request);
}

} // namespace velmora
