// JSON text from the server into every registered record, the way the request layer converts a body:
// a failure may only be a conversion error, and what a record writes must read back to the same record
// (its written form is a fixed point) and to the same text form.

#include "fuzz_target.h"
#include "record_types.h"

#include "core/json_convert.h"
#include "models/record_list.h"
#include "models/registry.h"

#include <string_view>

using namespace velmora;

namespace {

std::string written(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T> void roundTrip(const T& record) {
    const Json first = record.toJson();
    const QString text = record.toString();
    const T again = T::fromJson(first); // what the record wrote is never rejected
    FUZZ_CHECK(written(again.toJson()) == written(first));
    FUZZ_CHECK(again.toString() == text);
}

template <class T> void convertTo(const Json& value) {
    try {
        if (value.is_array()) {
            if (const auto list = JsonConvert::fromJsonAsT<QList<T>>(value))
                for (const T& record : *list)
                    roundTrip(record);
        } else if (const auto record = JsonConvert::fromJsonAsT<T>(value)) {
            roundTrip(*record);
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
    // A registry entry this target does not know would go unfuzzed.
    static const bool complete = [] {
        models::installRecords();
        return typeCount() == int(jsonConvert().registry().size());
    }();
    FUZZ_CHECK(complete);
    const Json value = parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value.is_discarded()) return 0;
    using namespace velmora;
#define VELMORA_CONVERT(T) convertTo<T>(value);
    VELMORA_MODEL_RECORDS(VELMORA_CONVERT)
#undef VELMORA_CONVERT
    return 0;
}
