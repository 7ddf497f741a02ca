// The search box's fuzzy ranking over a catalogue of 5,000 product names of realistic length (three
// to seven words, 20 to 60 characters, some Arabic), once per keystroke of a typed query.
#include "core/fuzzy.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

namespace {

struct Product {
    QString name;
};

QList<Product> catalogue() {
    const QStringList brands = {"Al Noor",     "Velvet Bean", "Desert Rose", "Oasis",  "Gulf Fresh",
                                "Muscat Gold", "Sahara",      "Blue Pearl",  "Dhofar", "Nizwa Craft"};
    const QStringList kinds = {"Arabica Coffee", "Green Tea",     "Date Syrup",       "Saffron Rice",
                               "Rose Water",     "Cardamom Pods", "Frankincense Oil", "Honey Jar",
                               "Halwa Box",      "Olive Oil",     "Cotton Towel",     "Leather Wallet",
                               "Ceramic Mug",    "Phone Case",    "Scented Candle"};
    const QStringList details = {"Premium", "Organic",     "Family Pack", "Limited Edition", "Gift Set",
                                 "Classic", "Extra Large", "Travel Size", "Hand Made",       "Value Pack"};
    const QStringList sizes = {"250g",   "500g",   "1kg",   "100ml", "1L",
                               "12 pcs", "Size M", "Black", "Red",   "2 Pack"};
    const QStringList arabic = {"قهوة عربية فاخرة", "تمر خلاص", "بخور عماني", "عسل سدر", "حلوى عمانية"};
    QRandomGenerator random(20240501);
    QList<Product> products;
    products.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        auto any = [&](const QStringList& list) { return list[int(random.bounded(quint32(list.size())))]; };
        QString name = random.bounded(10) == 0
                           ? any(arabic) + " " + any(sizes)
                           : any(brands) + " " + any(kinds) + " " + any(details) + " " + any(sizes);
        products.append({name});
    }
    return products;
}

// The query as typed so far: the first range(0) letters of `typed`.
QString typedSoFar(const benchmark::State& state, const QString& typed) {
    return typed.left(int(state.range(0)));
}

void runFilter(benchmark::State& state, const QString& query) {
    static const QList<Product> products = catalogue();
    for (auto _ : state) {
        QList<Product> found = velmora::fuzzyFilter(
            products, [](const Product& p) { return p.name; }, query);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(query.left(40).toStdString());
}

void BM_FuzzyFilterPerKeystroke(benchmark::State& state) {
    runFilter(state, typedSoFar(state, QStringLiteral("cardamom pods")));
}

// A misspelt query finds no label that contains it, so every label is scored in full.
void BM_FuzzyFilterMisspelt(benchmark::State& state) {
    runFilter(state, typedSoFar(state, QStringLiteral("kardamon potz")));
}

// A paragraph pasted into the box (200 letters, matching nothing in particular).
void BM_FuzzyFilterPastedParagraph(benchmark::State& state) {
    runFilter(state, QStringLiteral("please find attached the quarterly stock report for the desert "
                                    "branch with the missing saffron and frankincense orders from the "
                                    "last week of the month and the new supplier prices for towels "));
}

// The floor to compare with: the first six names that contain the query, case ignored.
void BM_SubstringScanFloor(benchmark::State& state) {
    static const QList<Product> products = catalogue();
    const QString query = typedSoFar(state, QStringLiteral("kardamon potz"));
    for (auto _ : state) {
        QList<Product> found;
        for (const Product& p : products)
            if (p.name.contains(query, Qt::CaseInsensitive) && found.size() < 6) found.append(p);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(query.toStdString());
}

} // namespace

BENCHMARK(BM_FuzzyFilterPerKeystroke)->DenseRange(1, 13, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuzzyFilterMisspelt)->DenseRange(1, 13, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuzzyFilterPastedParagraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubstringScanFloor)->DenseRange(1, 13, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
