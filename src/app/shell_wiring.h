#pragma once

// Points the session's and the global search's seams at the shell: the tab catalogue, the rights, the
// route guards, the deferred modules and the root navigator.

namespace velmora::app {

void installShellSeams();

} // namespace velmora::app
