#include "models/registry.h"

#include "core/json_convert.h"
#include "models/record_list.h"

// Only the record kinds are named here: registering a record costs a call to a function its own source
// defines, so this file needs none of the record headers.
namespace velmora {
#define VELMORA_DECLARE_RECORD_KIND(Name) const RecordKind& Name##RecordKind();
VELMORA_MODEL_RECORDS(VELMORA_DECLARE_RECORD_KIND)
#undef VELMORA_DECLARE_RECORD_KIND
} // namespace velmora

namespace velmora::models {

void installRecords() {
    static const bool installed = [] {
        JsonConvert& converter = jsonConvert();
#define VELMORA_INSTALL_RECORD(Name) converter.install(Name##RecordKind());
        VELMORA_MODEL_RECORDS(VELMORA_INSTALL_RECORD)
#undef VELMORA_INSTALL_RECORD
        return true;
    }();
    (void)installed;
}

} // namespace velmora::models
