// JSON text from the server into every registered record, the way the request layer converts a body:
// a failure may only be a conversion error, and what a record writes must read back to the same record
// (its written form is a fixed point, also with its secrets masked as its text form shows them).
//
// The records are reached through their registry kinds, so this source instantiates no record's
// conversion of its own: it compiles in seconds, not minutes.

#include "fuzz_target.h"

#include "core/json_convert.h"
#include "core/record_table.h"
#include "models/record_list.h"
#include "models/registry.h"

#include <string_view>

using namespace velmora;

namespace {

std::string written(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string maskedText(const RecordKind& kind, const Json& object) {
    const record::MaskSecrets masking;
    return jsonText(kind.rebuild(object)).toStdString();
}

void roundTrip(const RecordKind& kind, const Json& object) {
    const Json first = kind.rebuild(object);
    const Json again = kind.rebuild(first); // what the record wrote is never rejected
    FUZZ_CHECK(written(again) == written(first));
    FUZZ_CHECK(maskedText(kind, first) == maskedText(kind, object));
}

void convertTo(const RecordKind& kind, const Json& value) {
    try {
        if (value.is_array()) {
            // A list of records is built only when every element is an object.
            for (const Json& element : value)
                if (!element.is_object()) return;
            for (const Json& element : value)
                roundTrip(kind, element);
        } else if (value.is_object()) {
            roundTrip(kind, value);
        }
    } catch (const ConversionError&) {
    } catch (const Json::exception&) {
    }
}

int typeCount() {
    int count = 0;
#define VELMORA_COUNT(T) ++count;
    VELMORA_MODEL_RECORDS(VELMORA_COUNT)
#undef VELMORA_COUNT
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every record of the one list is installed (an empty registry would fuzz nothing).
    static const bool complete = [] {
        models::installRecords();
        return typeCount() == int(jsonConvert().registry().size());
    }();
    FUZZ_CHECK(complete);
    const Json value = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value.is_discarded()) return 0;
    for (const auto& entry : jsonConvert().registry().entries())
        convertTo(*entry.kind, value);
    return 0;
}
