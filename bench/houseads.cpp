// What reading the house-ad configuration costs beyond parsing its XML: a
// 50-type configuration read into records against tinyxml2 parsing the same
// text alone. Ends with `ratio ads_config_vs_xml VALUE`.

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "platform/QFAdsControl.h"

namespace {

std::string fiftyTypes() {
    std::string text = "<AdSettings><Common Interval=\"30\"/><AdTypes>";
    for (int i = 0; i < 50; ++i) {
        text += "<AdType Name=\"" + std::string(i == 0 ? "QFAd" : "Net" + std::to_string(i)) +
                "\" Server=\"http://ads.example.com//AdvertiseInterface/request?a=k\">";
        text += "<Size WH=\"480_80\" Width=\"480\" Height=\"80\" AppID=\"a\" SecondaryID=\"b\"/>";
        text += "<Size WH=\"360_180\" Width=\"480\" Height=\"800\" IsFullScreen=\"true\"/>";
        text += "</AdType>";
    }
    text += "</AdTypes><CultureDescriptors><Culture CultureName=\"default\">";
    for (int i = 1; i < 50; ++i)
        text += "<Entry AdType=\"Net" + std::to_string(i) + "\" Probability=\"2\"/>";
    return text + "</Culture></CultureDescriptors></AdSettings>";
}

void BM_ParseAdsConfig(benchmark::State& state) {
    const std::string text = fiftyTypes();
    QFAdsControl* ads = QFAdsControl::getInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(ads->parseAdsConfig(text));
}
BENCHMARK(BM_ParseAdsConfig)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseXmlAlone(benchmark::State& state) {
    const std::string text = fiftyTypes();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.RootElement());
    }
}
BENCHMARK(BM_ParseXmlAlone)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
        r.printRatio("ads_config_vs_xml", "BM_ParseAdsConfig", "BM_ParseXmlAlone");
    });
}
