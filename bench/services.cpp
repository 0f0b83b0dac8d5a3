// What the online clients cost beyond the work they cannot avoid: signing a
// typical request (writing its JSON body and its checksum) against a bare MD5
// of the same bytes, and reading a 1,000-row leaderboard answer into records
// against parsing the same text with RapidJSON alone.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/util/Md5.h"
#include "platform/QFChecksum.h"
#include "platform/QFJsonBody.h"
#include "platform/QFNetDatasHelper.h"

namespace {

// Both signing benchmarks take their bytes from here, so the checksum and the bare MD5 work on
// identical input.
std::string typicalBody() {
    return QFJsonBody()
        .add("player_name", std::string("ann"))
        .add("player_pw", std::string("secret"))
        .add("app_id", 7)
        .add("platform_code", 1)
        .add("state_num", 12)
        .add("game_data", std::string(200, 'x'))
        .text();
}

void BM_SignRequest(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the timed loop so that writing the JSON counts towards signing;
        // BM_Md5OfBody builds its body before the loop, which leaves only the hash in the
        // baseline.
        const std::string body = typicalBody();
        benchmark::DoNotOptimize(QFChecksum::calcChecksum(body.data(), body.size()));
    }
}
BENCHMARK(BM_SignRequest)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Md5OfBody(benchmark::State& state) {
    const std::string body = typicalBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Md5::digest(body));
}
BENCHMARK(BM_Md5OfBody)->Repetitions(5)->ReportAggregatesOnly(true);

// The static local is filled on the first call and then shared by reference, so both leaderboard
// benchmarks read one text and later iterations pay nothing for building it. Row 40, for example,
// has score 99960, player_id 120 and level 0, as the level wraps at 40.
const std::string& leaderboardAnswer() {
    static const std::string text = [] {
        std::string items;
        for (int i = 1; i <= 1000; ++i) {
            // The comma goes before every row but the first, because a trailing one would make the
            // array invalid JSON.
            if (i > 1) items += ',';
            items += "{\"rank_no\":" + std::to_string(i) +
                     ",\"score\":" + std::to_string(100000 - i) +
                     ",\"player_id\":" + std::to_string(i * 3) + ",\"player_name\":\"player " +
                     std::to_string(i) + "\",\"player_level\":" + std::to_string(i % 40) + "}";
        }
        return "{\"err_code\":0,\"data\":{\"your_rank\":17,\"total_num\":1000,\"score_items\":[" +
               items + "]}}";
    }();
    return text;
}

void BM_ReadLeaderboard(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QFNetDatasHelper::readAnswer(
            QFNetDatasHelper::Operation::QueryScore, 0, leaderboardAnswer()));
}
BENCHMARK(BM_ReadLeaderboard)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseLeaderboardJson(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh document each time keeps one iteration's parsed values and memory out of the
        // next.
        rapidjson::Document document;
        document.Parse(leaderboardAnswer().data(), leaderboardAnswer().size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}
BENCHMARK(BM_ParseLeaderboardJson)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
        // The second name is the divisor: medians of 3 and 2 microseconds print 1.500. Names must
        // match the registered functions, or the ratio line is silently left out.
        r.printRatio("sign_vs_md5", "BM_SignRequest", "BM_Md5OfBody");
        r.printRatio("leaderboard_vs_json", "BM_ReadLeaderboard", "BM_ParseLeaderboardJson");
    });
}
