#pragma once

// How the route table reaches the screens: each screen registers a factory under its class name
// ("OrdersView", "AddEditProduct") when its module's code is linked in, and a route asks for a screen by
// that name with what the route read from its path and argument. A screen that has not registered yet is
// shown as a PlaceholderPage of that name, so every route opens something.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// The mode an editor opens in.
enum class AddEditMode { add, edit, copy };
[[nodiscard]] QString toString(AddEditMode mode); // "add", "edit", "copy"

// The module whose route set builds a screen.
enum class RouteModule { none, ecommerce, messaging, either };

// What a route hands to its screen.
struct ScreenRequest {
    QString screen;                         // the screen's class name
    RouteModule module = RouteModule::none; // for "/wallet" and "/admins": the module that serves it
    std::optional<AddEditMode> mode;
    std::optional<qint64> id;      // the record id read from the path
    std::optional<qint64> orderId; // "/orders/:orderId/returns/:id"
    std::optional<int> initialTabIndex;
    // The entity an editor or detail page was opened with, only when it is of the screen's entity type;
    // without it the screen loads the record by its id.
    QVariant entity;
    // Named values of the route: "fadeIn", "shouldRefresh", "readOnly", "role", "token", "draftId",
    // and the false option flag ("option") of the screens that serve as pickers elsewhere.
    QVariantMap values;
};

using ScreenFactory = std::function<QWidget*(const ScreenRequest&)>;

class ScreenCatalog {
public:
    ScreenCatalog() = delete;
    // A later registration of the same name replaces the earlier one.
    static void registerScreen(const QString& screen, ScreenFactory factory);
    static void unregisterScreen(const QString& screen);
    [[nodiscard]] static bool hasScreen(const QString& screen);
    // The registered screen, else the placeholder named after it.
    [[nodiscard]] static QWidget* create(const ScreenRequest& request);
};

} // namespace velmora
