/*
 * Runs a named demo as a chain of asynchronous steps against the network and sharing services and
 * turns the outcome into a status. The constructor fills _steps for the name, attach starts the
 * chain from the first frame, and runStep begins the next step when the previous one reports a
 * zero code and the expected result. The hook returns false as soon as the status is no longer
 * kRunning. Values a later step needs, such as game ids and record names, are kept in members that
 * earlier steps fill, so the order of the steps matters.
 */
#include "host/ServiceDemo.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "host/SdlEventPoster.h"
#include "host/ShareStandIn.h"
#include "platform/QFNetDatasHelper.h"
#include "platform/SocialShareBase.h"
#include "racing/RacingNetworkHelp.h"

namespace {

constexpr int kAppId = 1;
constexpr int kVersionCode = 1;
constexpr std::size_t kRecordSize = 4096;

// A record of `size` bytes that differs from racer to racer.
std::vector<std::uint8_t> demoRecord(std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(kRecordSize);
    // Each byte is the seed plus 31 times its index, cut to 8 bits: seed 1 gives 1, 32, 63 and so
    // on, and index 9 gives 280 - 256 = 24. Records with seeds 1 and 2 differ at every position.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 31);
    return bytes;
}

// The result feeds into the upload step's verdict, so a record that could not be written locally
// fails that step.
bool writeRecord(const std::string& name, std::uint8_t seed) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    return files.writeDataToFile(demoRecord(seed), files.getWritablePath() + name);
}

}  // namespace

// Has to list the same names as the constructor. A name that matches nothing there builds no
// steps, and an empty list ends at once with status 0.
bool ServiceDemo::isKnown(const std::string& name) {
    return name == "leaderboard" || name == "racing" || name == "share" || name == "share:menu";
}

ServiceDemo::ServiceDemo(const std::string& name, ShareStandIn& sharing) : _sharing(sharing) {
    if (name == "leaderboard") buildLeaderboard();
    if (name == "racing") buildRacing();
    if (name == "share") buildShare();
    if (name == "share:menu") buildShareMenu();
}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above provide.
ServiceDemo::~ServiceDemo() = default;

// The hook holds references to both this object and the application, so both must outlive it.
void ServiceDemo::attach(engine::Application& app) {
    app.setFrameHook([this, &app](double) {
        if (!_started) {
            _started = true;
            // A step that answers immediately can end the whole run inside this call, which is why
            // the status is tested again before the per-frame work.
            runStep(0);
        }
        if (_everyFrame && _status == kRunning) _everyFrame(app);
        return _status == kRunning;
    });
}

// Reaching the end of the list is the success case. Otherwise the step gets a callback that judges
// its result and calls runStep for the next index, so a step that never calls back leaves the
// status at kRunning.
void ServiceDemo::runStep(std::size_t index) {
    if (index >= _steps.size()) {
        engine::log("demo: every step got its expected result");
        _status = 0;
        return;
    }
    const Step& step = _steps[index];
    // The callback holds the index and not a reference to the step, and looks the step up again
    // when the reply comes. The list must keep its contents while the chain runs.
    step.run([this, index, alive = std::weak_ptr<char>(_alive)](int code, const std::string& detail,
                                                                bool ok) {
        // A reply can arrive after the demo was destroyed. The weak pointer shows that, and has to
        // be tested before this callback touches a member.
        if (alive.expired()) return;
        const Step& done = _steps[index];
        engine::log("demo: %s → %d%s%s", done.label.c_str(), code, detail.empty() ? "" : " ",
                    detail.c_str());
        // Both checks are needed: the code tells whether the service accepted the call, ok whether
        // the answer held what the step expected. A failure stops the chain, since later steps
        // build on earlier ones.
        if (code != 0 || !ok) {
            engine::log("demo: %s did not give what was expected", done.label.c_str());
            _status = kFailed;
            return;
        }
        runStep(index + 1);
    });
}

void ServiceDemo::buildShare() {
    // The current screen, captured and shared directly; the stand-in's outbox
    // gets the photo and the text, the toast shows the result.
    _steps.push_back({"share", [](Done done) {
                          SocialShareBase* sharing = SocialShareBase::getInstance();
                          // The callback is registered before the share starts so that its result
                          // cannot be missed. The runner accepts only 0, so the success code is
                          // mapped to it.
                          sharing->addShareCallBackFunc([done](int code) {
                              done(code == SocialShareBase::kShareSucceeded ? 0 : code, "", true);
                          });
                          sharing->afterCaptureShare(true);
                      }});
}

void ServiceDemo::buildShareMenu() {
    // The current screen, shared through the menu; the player cancels it, so
    // the share ends with the cancelled code (0) and its toast.
    _steps.push_back(
        {"share", [](Done done) {
             SocialShareBase* sharing = SocialShareBase::getInstance();
             sharing->addShareCallBackFunc([done](int code) {
                 // The code is passed on unmapped, unlike in buildShare, so the runner's test for
                 // 0 accepts the cancelled result.
                 done(code, code == SocialShareBase::kShareCancelled ? "cancelled" : "", true);
             });
             sharing->afterCaptureShare(false);
         }});
    // A press on Cancel once the menu shows, released on the next frame.
    _everyFrame = [this, pressed = false](engine::Application& app) mutable {
        // Created on first use because the application is not known to the constructor; it arrives
        // with the frame hook.
        if (!_poster) _poster = std::make_unique<SdlEventPoster>(app);
        const engine::Rect cancel = _sharing.getCancelButtonRect();
        const engine::Vec2 centre{cancel.getMidX(), cancel.getMidY()};
        // The release is tested first, so it is sent even if the press has already closed the
        // menu. If the menu still shows afterwards, the next frame presses again.
        if (pressed) {
            _poster->touch(SDL_MOUSEBUTTONUP, centre);
            pressed = false;
        } else if (_sharing.isMenuShowing()) {
            _poster->touch(SDL_MOUSEBUTTONDOWN, centre);
            pressed = true;
        }
    };
}

void ServiceDemo::buildLeaderboard() {
    _gameData = std::make_unique<QFNetDatasHelper>(kAppId);
    // A fresh name each run, so a server that keeps running takes it again.
    const std::string name = "ann-" + std::to_string(::getpid());
    const std::string password = "demo-pw";
    const std::string saved = "{\"stars\":12,\"stage\":3}";
    QFNetDatasHelper* client = _gameData.get();
    // The steps run after this function has returned, so they capture the strings by value. The
    // client is a plain pointer whose object _gameData owns. Registration comes first because the
    // score and the saved data belong to that player.
    _steps = {
        {"RegPlayer",
         [=](Done done) {
             client->RegPlayer(name, password, name + "@example.com", [=](int code, int id) {
                 done(code, "player " + std::to_string(id), id > 0);
             });
         }},
        {"SubmitScore",
         [=](Done done) { client->SubmitScore(1, 1200, [=](int code) { done(code, "", true); }); }},
        {"QueryLeaderBoard",
         [=](Done done) {
             client->QueryLeaderBoard(1, 0, 1, 10, [=](int code, const RankListInfo& info) {
                 done(code,
                      "rank " + std::to_string(info.your_rank) + " of " +
                          std::to_string(info.total_num),
                      info.your_rank >= 1 && !info.rankList.empty());
             });
         }},
        {"UploadGameData",
         [=](Done done) {
             client->UploadGameData(name, password, 3, saved,
                                    [=](int code, int) { done(code, "", true); });
         }},
        {"GetPlayerGameData",
         [=](Done done) {
             client->GetPlayerGameData(
                 name, password, [=](int code, int state, const std::string& data) {
                     done(code, "state " + std::to_string(state) + ", " + data,
                          state == 3 && data == saved);
                 });
         }},
    };
}

// Two clients in one process play both sides of a race: A creates it and uploads a record, B
// finds, joins and downloads it, then both finish and A checks the scores. A shorter exchange of a
// recorded sample game follows.
void ServiceDemo::buildRacing() {
    _racerA = std::make_unique<RacingNetworkHelp>(kAppId, kVersionCode);
    _racerB = std::make_unique<RacingNetworkHelp>(kAppId, kVersionCode);
    RacingNetworkHelp* a = _racerA.get();
    RacingNetworkHelp* b = _racerB.get();
    const CreateGameArgs game{1, 2, 50};
    _steps = {
        {"A RegPlayer",
         [=](Done done) {
             a->RegPlayer(1, "Ann", "demo-a", [=](int code, int id) {
                 done(code, "player " + std::to_string(id), id > 0);
             });
         }},
        {"B RegPlayer",
         [=](Done done) {
             b->RegPlayer(2, "Bob", "demo-b", [=](int code, int id) {
                 done(code, "player " + std::to_string(id), id > 0);
             });
         }},
        {"A PrepareGame",
         [=](Done done) { a->PrepareGame([=](int code) { done(code, "", true); }); }},
        {"A CreateGame",
         [=, this](Done done) {
             a->CreateGame(game, [=, this](int code, int id, const std::string& file) {
                 // The steps read these members through this when they run. Copies captured while
                 // the list is built would still hold the values from before the game existed.
                 _gameId = id;
                 _createrFile = file;
                 done(code, "game " + std::to_string(id) + ", record " + file, !file.empty());
             });
         }},
        {"A UploadFile",
         [=, this](Done done) {
             const bool written = writeRecord("race-a.rec", 1);
             a->UploadFile(_createrFile, "race-a.rec", [=](int code) {
                 done(code, std::to_string(kRecordSize) + " bytes", written);
             });
         }},
        {"B GetGameList",
         [=, this](Done done) {
             // Asks with the difficulty and scene the game was created with, so A's game falls
             // within the filter.
             b->GetGameList({game.difficulty, game.scene_id, 0, 100, 10},
                            [=, this](int code, const std::vector<GameList>& list) {
                                const bool listed = std::any_of(
                                    list.begin(), list.end(),
                                    [this](const GameList& g) { return g.game_id == _gameId; });
                                // Only A's own game has to be in the list; other open games on the
                                // server do not matter.
                                done(code, std::to_string(list.size()) + " open", listed);
                            });
         }},
        {"B JoinGame",
         [=, this](Done done) {
             b->JoinGame(_gameId, [=, this](int code, const std::string& creater,
                                            const std::string& challenger) {
                 _challengerFile = challenger;
                 done(code, "records " + creater + " and " + challenger,
                      creater == _createrFile && !challenger.empty());
             });
         }},
        {"B DownloadFile",
         [=, this](Done done) {
             b->DownloadFile(_createrFile, "race-from-a.rec", [=](int code) {
                 const engine::FileUtils& files = engine::FileUtils::getInstance();
                 // Seed 1 is what A's upload wrote, so rebuilding that record gives the expected
                 // bytes. The download has its own file name, so A's local copy is not what gets
                 // compared.
                 const bool same = files.getDataFromFile(files.getWritablePath() +
                                                         "race-from-a.rec") == demoRecord(1);
                 done(code, same ? "byte-identical" : "differs", same);
             });
         }},
        {"B UploadFile",
         [=, this](Done done) {
             const bool written = writeRecord("race-b.rec", 2);
             b->UploadFile(_challengerFile, "race-b.rec",
                           [=](int code) { done(code, "", written); });
         }},
        {"B ConfirmJoin",
         [=, this](Done done) {
             b->ConfirmJoin(_gameId, true, [=](int code) { done(code, "", true); });
         }},
        {"A FinishGame",
         [=, this](Done done) {
             a->FinishGame(_gameId, 900, "ann's run", [=](int code) { done(code, "", true); });
         }},
        {"B FinishGame",
         [=, this](Done done) {
             b->FinishGame(_gameId, 850, "bob's run", [=](int code) { done(code, "", true); });
         }},
        {"A QueryGame",
         [=, this](Done done) {
             a->QueryGame({_gameId}, [=](int code, const std::vector<QueryResult>& results) {
                 // One id was asked for, so anything but one result is a failure, and front must
                 // not be called on an empty list.
                 if (results.size() != 1) return done(code, "no result", false);
                 const QueryResult& r = results.front();
                 done(code,
                      "status " + std::to_string(r.status) + ", scores " +
                          std::to_string(r.creater_score) + " and " +
                          std::to_string(r.challenger_score) + ", updated " + r.update_time,
                      r.status == 3 && r.creater_score == 900 && r.challenger_score == 850);
             });
         }},
        {"A CreateSampleGame",
         [=, this](Done done) {
             a->CreateSampleGame(
                 {1, 2, 3, "Ann", 1, 4}, [=, this](int code, int id, const std::string& file) {
                     // Kept for the two steps that follow: one looks for this id in the list, the
                     // other finishes a run against it.
                     _sampleId = id;
                     done(code, "sample " + std::to_string(id) + ", record " + file, !file.empty());
                 });
         }},
        {"B GetSampleGameList",
         [=, this](Done done) {
             b->GetSampleGameList(
                 {1, 2, 0}, [=, this](int code, const std::vector<SampleGameList>& list) {
                     const bool listed = std::any_of(
                         list.begin(), list.end(),
                         [this](const SampleGameList& s) { return s.game_id == _sampleId; });
                     done(code, std::to_string(list.size()) + " recorded", listed);
                 });
         }},
        {"B FinishSampleGame",
         [=, this](Done done) {
             b->FinishSampleGame({_sampleId, 1, 700}, [=](int code) { done(code, "", true); });
         }},
    };
}
