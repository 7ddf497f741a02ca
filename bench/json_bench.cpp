// JSON text of 10,000 records of a realistic shape (about 40 keys, a nested record and a list) turned
// into records, against parsing the same text alone. The heap and the local time zone are set up as the
// program's main() sets them.
#include "core/heap.h"
#include "core/json.h"
#include "core/local_zone.h"
#include "core/record.h"
#include "core/record_table.h"

#include <benchmark/benchmark.h>

namespace bench {

struct LineEntity {
    std::optional<qint64> id;
    std::optional<QString> nameEn;
    std::optional<QString> nameAr;
    std::optional<double> price;
    std::optional<qint64> quantity;
    VELMORA_RECORD(LineEntity)
};

struct WideEntity {
    std::optional<qint64> id, merchantID, classificationID, brandID, stockQTY, soldCount, ratingCount,
        viewCount, sortIndex, typeID;
    std::optional<QString> nameEn, nameAr, descriptionEn, descriptionAr, sku, barcode, slug, imageUrl,
        thumbUrl, seoTitle, seoDescription, currencyCode, unitEn, unitAr, status;
    std::optional<double> price, discount, tax, weight, width, height, length, rating, cost;
    std::optional<bool> active, featured, digital, dangerous, hidden;
    std::optional<QDateTime> createdAt, updatedAt;
    std::optional<QStringList> tags;
    std::optional<LineEntity> mainLine;
    std::optional<QList<LineEntity>> lines;
    VELMORA_RECORD(WideEntity)
};

VELMORA_RECORD_IMPL(LineEntity, id, nameEn, nameAr, price, quantity)

VELMORA_RECORD_IMPL(WideEntity, id, merchantID, classificationID, brandID, stockQTY, soldCount, ratingCount,
                    viewCount, sortIndex, typeID, nameEn, nameAr, descriptionEn, descriptionAr, sku, barcode,
                    slug, imageUrl, thumbUrl, seoTitle, seoDescription, currencyCode, unitEn, unitAr, status,
                    price, discount, tax, weight, width, height, length, rating, cost, active, featured,
                    digital, dangerous, hidden, createdAt, updatedAt, tags, mainLine, lines)

} // namespace bench

namespace {
const bool kInstalled = [] {
    velmora::keepFreedMemoryForReuse();
    velmora::readLocalZoneOnce();
    velmora::jsonConvert().install(bench::LineEntityRecordKind());
    velmora::jsonConvert().install(bench::WideEntityRecordKind());
    return true;
}();
} // namespace

namespace {

std::string makeText(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        Json line = {{"id", i}, {"nameEn", "Line"}, {"nameAr", "سطر"}, {"price", 1.25}, {"quantity", 2}};
        Json r = Json::object();
        for (const char* k : {"id", "merchantID", "classificationID", "brandID", "stockQTY", "soldCount",
                              "ratingCount", "viewCount", "sortIndex", "typeID"})
            r[k] = i;
        for (const char* k :
             {"nameEn", "nameAr", "descriptionEn", "descriptionAr", "sku", "barcode", "slug", "imageUrl",
              "thumbUrl", "seoTitle", "seoDescription", "currencyCode", "unitEn", "unitAr", "status"})
            r[k] = std::string("value of ") + k + " " + std::to_string(i);
        for (const char* k :
             {"price", "discount", "tax", "weight", "width", "height", "length", "rating", "cost"})
            r[k] = 12.5 + i;
        for (const char* k : {"active", "featured", "digital", "dangerous", "hidden"})
            r[k] = (i % 2) == 0;
        r["createdAt"] = "2024-05-01T10:00:00.123Z";
        r["updatedAt"] = "2024-06-01T08:30:00";
        r["tags"] = {"new", "sale", "summer"};
        r["mainLine"] = line;
        r["lines"] = {line, line, line};
        list.push_back(r);
    }
    return list.dump();
}

const std::string& text() {
    static const std::string t = makeText(10000);
    return t;
}

// The text is made before the clock runs: making it costs several parses.
void BM_ParseOnly(benchmark::State& state) {
    const std::string& json = text();
    for (auto _ : state) {
        Json parsed = Json::parse(json);
        benchmark::DoNotOptimize(parsed);
    }
}

void BM_ParseAndBuildRecords(benchmark::State& state) {
    const std::string& json = text();
    for (auto _ : state) {
        const Json parsed = Json::parse(json);
        auto records = velmora::JsonConvert::fromJsonAsT<QList<bench::WideEntity>>(parsed);
        benchmark::DoNotOptimize(records);
    }
}

} // namespace

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndBuildRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
