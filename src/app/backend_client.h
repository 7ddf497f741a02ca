#pragma once

#include <QStringList>

namespace velmora::app {

// Brings up the backend client: the API host (the "--api-base-url" option, else the installation
// setting), the request layer, the endpoint catalogue and the secret store behind the tokens.
void startBackendClient(const QStringList& arguments);

} // namespace velmora::app
