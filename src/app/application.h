#pragma once

namespace velmora::app {

// Runs the dashboard: the start-up sequence, then the event loop. Returns the process exit code.
int run(int argc, char** argv);

} // namespace velmora::app
