// The barcode of a typical return: about 1 KB of imploded data in one Macro PDF417 symbol
// of 38 rows at 10 % error correction, encoded 1,000 times, next to libzint encoding the
// same bytes as a plain PDF417 symbol of the same shape.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <random>
#include <string>

#include "platform/barcode/pdf417.h"
#include "platform/dcl/dcl.h"

namespace {

using namespace korva::platform;

// Fixed-width records with amounts, names and blanks, imploded as the barcode data is.
const std::string& typicalPayload() {
    static const std::string payload = [] {
        std::mt19937 rng(2008);
        const char* names[] = {"GARCIA LOPEZ", "ETXEBERRIA", "ZUBIRI SL",
                               "ARRIETA",      "MENDIZABAL", "LARRAÑAGA"};
        std::string text = "KVOTERNIQA1" + std::string(86, '0') + "KVO";
        for (int i = 0; i < 50; ++i) {
            std::string amount = std::to_string(rng() % 100000000);
            std::string row = "R";
            row += std::to_string(10 + i % 11);
            row += names[rng() % 6];
            row.resize(40, ' ');
            row += std::string(15 - amount.size(), '0') + amount;
            row += std::to_string(rng() % 1000000);
            row.resize(78, ' ');
            text += row + "\r\n";
        }
        return *dcl::implode(text, dcl::Mode::Ascii, 4096);
    }();
    return payload;
}

barcode::EncodeOptions returnOptions() {
    barcode::EncodeOptions o;
    o.rows = 38;
    o.eccPercent = 10;
    o.macro = true;
    return o;
}

void BM_Pdf417Ours(benchmark::State& state) {
    const std::string& data = typicalPayload();
    const barcode::EncodeOptions options = returnOptions();
    for (auto _ : state) {
        auto symbols = barcode::encode(data, options);
        benchmark::DoNotOptimize(symbols);
        if (symbols.size() != 1) state.SkipWithError("the payload does not fit one symbol");
    }
    state.counters["bytes"] = double(data.size());
}

void BM_Pdf417OursWithBmp(benchmark::State& state) {
    const std::string& data = typicalPayload();
    const barcode::EncodeOptions options = returnOptions();
    for (auto _ : state) {
        auto symbols = barcode::encode(data, options);
        std::string image = barcode::bmpImage(symbols.at(0));
        benchmark::DoNotOptimize(image);
    }
}

void BM_Pdf417Zint(benchmark::State& state) {
    const std::string& data = typicalPayload();
    // The same shape as ours: the columns and level our encoder chose.
    const barcode::Symbol ours = barcode::encode(data, returnOptions()).at(0);
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_PDF417;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = ours.ecLevel;
        symbol->option_2 = ours.columns;
        int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                 int(data.size()));
        if (rc >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->rows);
    }
    ZBarcode_Delete(symbol);
}

BENCHMARK(BM_Pdf417Ours)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pdf417OursWithBmp)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pdf417Zint)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
