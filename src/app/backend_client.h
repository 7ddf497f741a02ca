#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace velmora::app {

// The API host: the "--api-base-url" option, else the installation setting.
[[nodiscard]] QString apiHostFrom(const QStringList& arguments);

// Points the request layer's texts at the catalogs and the team-rights area names.
void wireRequestLayerTexts();

// Opens the secret store behind the two tokens (the system's credential store, or a user-only file
// where there is none) and makes it the current one.
QCoro::Task<> openTokenStore();

} // namespace velmora::app
