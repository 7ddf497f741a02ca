// The crop-and-extend editor's pixel work on a 4,000 x 3,000 photo: a crop reaching beyond the picture
// composited on its fill, a shrink by averaging, an enlargement with bicubic weights, and the encoding of
// the result.
#include "features/media/crop_extend_rules.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

QImage photo() {
    static const QImage image = [] {
        QImage made(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < made.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(made.scanLine(y));
            for (int x = 0; x < made.width(); ++x)
                row[x] = qRgb((x * 7 + y) % 256, (y * 5) % 256, (x ^ y) % 256);
        }
        return made;
    }();
    return image;
}

void cropBeyondTheEdges(benchmark::State& state) {
    const QImage source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::media::cropExtended(source, {-500, 200, 4200, 2600}, Qt::white));
}
BENCHMARK(cropBeyondTheEdges)->Unit(benchmark::kMillisecond);

void shrinkTo1200(benchmark::State& state) {
    const QImage source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::media::resizedWithin(source, 1200, 1200, Qt::white));
}
BENCHMARK(shrinkTo1200)->Unit(benchmark::kMillisecond);

void enlargeTo6000(benchmark::State& state) {
    const QImage source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::media::resizedWithin(source, 6000, 4500, Qt::white));
}
BENCHMARK(enlargeTo6000)->Unit(benchmark::kMillisecond);

void encodeTheCrop(benchmark::State& state) {
    const QImage cropped = velmora::media::cropExtended(photo(), {0, 0, 4000, 3000}, Qt::white);
    for (auto _ : state)
        benchmark::DoNotOptimize(velmora::media::encodeCropResult(cropped));
}
BENCHMARK(encodeTheCrop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
