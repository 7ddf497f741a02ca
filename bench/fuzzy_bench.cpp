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

void BM_FuzzyFilterPerKeystroke(benchmark::State& state) {
    static const QList<Product> products = catalogue();
    const QString typed = QStringLiteral("cardamom pods");
    const QString query = typed.left(int(state.range(0)));
    for (auto _ : state) {
        QList<Product> found = velmora::fuzzyFilter(
            products, [](const Product& p) { return p.name; }, query);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(query.toStdString());
}

} // namespace

BENCHMARK(BM_FuzzyFilterPerKeystroke)->DenseRange(1, 13, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
