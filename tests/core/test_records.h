#pragma once

// Records of every field kind, registered only in the core test program.

#include "core/json_convert.h"
#include "core/record.h"

namespace velmora::test {

struct ChildEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    VELMORA_RECORD(ChildEntity)
};

struct SampleEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<double> price;
    std::optional<bool> active;
    std::optional<QDateTime> createdAt;
    std::optional<ChildEntity> child;
    std::optional<QStringList> tags;
    std::optional<QList<ChildEntity>> children;
    std::optional<Json> extra;
    qint64 displayOrder = 0;
    Box<SampleEntity> parent;
    std::optional<QString> apiKey;
    VELMORA_RECORD(SampleEntity)
};

// Known to the type system but never registered.
struct UnregisteredEntity {
    std::optional<qint64> id;
    VELMORA_RECORD(UnregisteredEntity)
};

const RecordKind& ChildEntityRecordKind();
const RecordKind& SampleEntityRecordKind();

} // namespace velmora::test
