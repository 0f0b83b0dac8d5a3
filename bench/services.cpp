// What the online clients cost beyond the work they cannot avoid: signing a
// typical request (writing its JSON body and its checksum) against a bare MD5
// of the same bytes, and reading a 1,000-row leaderboard answer into records
// against parsing the same text with RapidJSON alone. Against the reference
// server on 127.0.0.1: a score submitted from the call to its call-back
// against the same signed bytes posted through the engine's HTTP client
// alone; a 1 MB record up and down (bytes per second); and the server's
// requests per second under a bounded load (200 signed posts, four in
// flight at a time) against a server that only answers.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/util/Md5.h"
#include "platform/QFChecksum.h"
#include "platform/QFJsonBody.h"
#include "platform/QFNetDatasHelper.h"
#include "platform/QFServiceEndpoints.h"
#include "platform/QFSignedRequest.h"
#include "racing/RacingNetworkHelp.h"
#include "servers/GameDataService.h"
#include "servers/Httplib.h"
#include "servers/RacingService.h"
#include "servers/ReferenceServer.h"

namespace {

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

const std::string& leaderboardAnswer() {
    static const std::string text = [] {
        std::string items;
        for (int i = 1; i <= 1000; ++i) {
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
        rapidjson::Document document;
        document.Parse(leaderboardAnswer().data(), leaderboardAnswer().size());
        benchmark::DoNotOptimize(document.IsObject());
    }
}
BENCHMARK(BM_ParseLeaderboardJson)->Repetitions(5)->ReportAggregatesOnly(true);

namespace fs = std::filesystem;

constexpr std::size_t kRecordBytes = 1 << 20;
// The bounded load: this many posts in flight at once, this many in all.
constexpr int kLoadInFlight = 4;
constexpr int kLoadRequests = 200;

// Runs the main thread's side (answers arrive at the start of a frame) until
// `done`; false after ten seconds.
bool pumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        engine::Director::getInstance()->getScheduler()->runPostedFunctions();
        std::this_thread::yield();
    }
    return true;
}

// The reference server on a free loopback port with both services, every
// client endpoint pointed at it, and a writable folder of its own.
class Services {
public:
    Services() {
        engine::Log::setConsole(false);
        _writable = fs::temp_directory_path() / "doctor-bench-services";
        fs::remove_all(_writable);
        fs::create_directories(_writable);
        engine::FileUtils::getInstance().setWritablePath(_writable.string() + "/");
        server.addRoutes(gameData.routes());
        server.addRoutes(racing.routes());
        started = server.start();
        QFServiceEndpoints::current() = QFServiceEndpoints::underOneServer(server.url());
    }
    ~Services() {
        engine::HttpClient::destroyInstance();
        server.stop();
        QFServiceEndpoints::current() = QFServiceEndpoints::fromSettings();
        std::error_code error;
        fs::remove_all(_writable, error);
    }
    std::string writable(const std::string& name) const { return (_writable / name).string(); }

    servers::GameDataService gameData{servers::ServiceSecrets::development()};
    servers::RacingService racing{servers::ServiceSecrets::development()};
    servers::ReferenceServer server;
    bool started = false;

private:
    fs::path _writable;
};

// A registered player of the game-data service; null when it fails.
std::unique_ptr<QFNetDatasHelper> registeredPlayer() {
    auto client = std::make_unique<QFNetDatasHelper>(7);
    int code = -1;
    client->RegPlayer("ann", "pw", "a@b.c", [&](int c, int) { code = c; });
    if (!pumpUntil([&] { return code >= 0; }) || code != 0) return nullptr;
    return client;
}

void BM_SubmitScoreRoundTrip(benchmark::State& state) {
    Services services;
    std::unique_ptr<QFNetDatasHelper> client = registeredPlayer();
    if (!services.started || !client) return state.SkipWithError("no reference server");
    int score = 0;
    for (auto _ : state) {
        int code = -1;
        client->SubmitScore(2, ++score, [&](int c) { code = c; });
        if (!pumpUntil([&] { return code >= 0; }) || code != 0)
            return state.SkipWithError("the score was not taken");
    }
}

// Posts `body` to `url` through the engine's HTTP client alone; `done`
// hears whether a 2xx answer came.
void postBare(const std::string& url, const std::string& body, std::function<void(bool)> done) {
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setRequestData(body.data(), body.size());
    request->setHeaders({QFSignedRequest::kContentType});
    request->setResponseCallback(
        [done = std::move(done)](engine::HttpClient*, engine::HttpResponse* response) {
            done(response->isSucceed());
        });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

// The bytes the client sends for a score, posted as they are.
void BM_BarePostRoundTrip(benchmark::State& state) {
    Services services;
    if (!services.started || !registeredPlayer()) return state.SkipWithError("no reference server");
    const std::string body =
        R"({"lb_id":2,"player_id":1,"player_name":"ann","score":1,"player_level":0})";
    const std::string url = services.server.url() + "/api/gamedatas/SubmitScore?checksum=" +
                            QFChecksum::calcChecksum(body.data(), body.size());
    for (auto _ : state) {
        bool answered = false, ok = false;
        postBare(url, body, [&](bool succeeded) {
            answered = true;
            ok = succeeded;
        });
        if (!pumpUntil([&] { return answered; }) || !ok)
            return state.SkipWithError("the bare post was not answered");
    }
}

// A racer with a record slot of its own; "" when the server refuses.
std::string recordSlot(RacingNetworkHelp& client) {
    int code = -1;
    client.RegPlayer(3, "ann", "dev-ann", [&](int c, int) { code = c; });
    if (!pumpUntil([&] { return code >= 0; }) || code != 0) return "";
    std::string file;
    code = -1;
    client.CreateGame({1, 2, 30}, [&](int c, int, const std::string& f) {
        code = c;
        file = f;
    });
    return pumpUntil([&] { return code >= 0; }) && code == 0 ? file : "";
}

void writeRecord(const std::string& path) {
    std::vector<std::uint8_t> bytes(kRecordBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    engine::FileUtils::getInstance().writeDataToFile(bytes, path);
}

void BM_RecordUpload(benchmark::State& state) {
    Services services;
    RacingNetworkHelp client(7, 12);
    const std::string file = recordSlot(client);
    if (!services.started || file.empty()) return state.SkipWithError("no reference server");
    writeRecord(services.writable("mine.rec"));
    for (auto _ : state) {
        int code = -1;
        client.UploadFile(file, "mine.rec", [&](int c) { code = c; });
        if (!pumpUntil([&] { return code >= 0; }) || code != 0)
            return state.SkipWithError(("the upload failed " + std::to_string(code)).c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecordBytes));
}

void BM_RecordDownload(benchmark::State& state) {
    Services services;
    RacingNetworkHelp client(7, 12);
    const std::string file = recordSlot(client);
    if (!services.started || file.empty()) return state.SkipWithError("no reference server");
    writeRecord(services.writable("mine.rec"));
    int code = -1;
    client.UploadFile(file, "mine.rec", [&](int c) { code = c; });
    if (!pumpUntil([&] { return code >= 0; }) || code != 0)
        return state.SkipWithError("the upload failed");
    for (auto _ : state) {
        code = -1;
        client.DownloadFile(file, "theirs.rec", [&](int c) { code = c; });
        if (!pumpUntil([&] { return code >= 0; }) || code != 0)
            return state.SkipWithError("the download failed");
    }
    if (fs::file_size(services.writable("theirs.rec")) != kRecordBytes)
        state.SkipWithError("the record came back cut");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecordBytes));
}

// `kLoadRequests` posts of `body` to `url`, `kLoadInFlight` at a time (each
// answer sends the next); false unless every one had a 2xx answer.
bool loopbackLoad(const std::string& url, const std::string& body) {
    int sent = 0, answered = 0, failed = 0;
    std::function<void()> sendOne = [&] {
        ++sent;
        postBare(url, body, [&](bool ok) {
            ++answered;
            failed += !ok;
            if (sent < kLoadRequests) sendOne();
        });
    };
    for (int i = 0; i < kLoadInFlight; ++i)
        sendOne();
    return pumpUntil([&] { return answered == kLoadRequests; }) && failed == 0;
}

void countRequests(benchmark::State& state) {
    state.counters["requests"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kLoadRequests), benchmark::Counter::kIsRate);
}

// A leaderboard query of a registered player: the checksum checked, the JSON
// read, the board written, the request recorded and logged.
void BM_ReferenceServerLoad(benchmark::State& state) {
    Services services;
    if (!services.started || !registeredPlayer()) return state.SkipWithError("no reference server");
    const std::string body =
        R"({"lb_id":2,"lb_type":1,"player_id":1,"start_rank":1,"end_rank":10})";
    const std::string path =
        "/api/gamedatas/QueryScore?checksum=" + QFChecksum::calcChecksum(body.data(), body.size());
    for (auto _ : state)
        if (!loopbackLoad(services.server.url() + path, body))
            return state.SkipWithError("the reference server refused requests");
    countRequests(state);
}

// The same load on a server that answers every post with a fixed text.
void BM_AnsweringServerLoad(benchmark::State& state) {
    httplib::Server server;
    server.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"err_code":0,"data":{}})", "application/json");
    });
    server.set_keep_alive_max_count(1);  // one request per connection, as the reference server
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (port > 0 && !server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto _ : state)
        if (port <= 0 ||
            !loopbackLoad("http://127.0.0.1:" + std::to_string(port) + "/answer", "{}")) {
            state.SkipWithError("the answering server refused requests");
            break;
        }
    countRequests(state);
    server.stop();
    thread.join();
}

void realTime(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->UseRealTime()->Unit(benchmark::kMicrosecond));
}

BENCHMARK(BM_SubmitScoreRoundTrip)->Iterations(200)->Apply(realTime);
BENCHMARK(BM_BarePostRoundTrip)->Iterations(200)->Apply(realTime);
BENCHMARK(BM_RecordUpload)->Iterations(10)->Apply(realTime);
BENCHMARK(BM_RecordDownload)->Iterations(10)->Apply(realTime);
BENCHMARK(BM_ReferenceServerLoad)->Iterations(5)->Apply(realTime);
BENCHMARK(BM_AnsweringServerLoad)->Iterations(5)->Apply(realTime);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
        r.printRatio("sign_vs_md5", "BM_SignRequest", "BM_Md5OfBody");
        r.printRatio("leaderboard_vs_json", "BM_ReadLeaderboard", "BM_ParseLeaderboardJson");
        r.printRatio("round_trip_vs_bare_post", "BM_SubmitScoreRoundTrip", "BM_BarePostRoundTrip");
        r.printRatio("reference_server_vs_answering", "BM_ReferenceServerLoad",
                     "BM_AnsweringServerLoad");
    });
}
