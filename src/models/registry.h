#pragma once

namespace velmora::models {

// Enters every record of the dashboard into the conversion core's registry, in registry order (see
// models/record_list.h). The program calls it once at start-up, before the first conversion; later
// calls do nothing.
void installRecords();

} // namespace velmora::models
