/*
 * Runs RacingNetworkHelp against a reference server and checks what it sends, which codes its
 * completions hear and when they run. The answer to a call arrives on a later frame, so the
 * fixture's helpers pass in a completion, wait until it has run and return its result. Tests that
 * play a game or move a record register clients first and take the game and file ids from the
 * server's answers. Parsing of answers and times needs no client, so plain tables test it. Faults
 * set on the server hold requests open, so overlap, cancelling and destruction happen while an
 * answer is still pending.
 */
#include "racing/RacingNetworkHelp.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/QFChecksum.h"
#include "support/ReferenceServerFixture.h"

namespace {

// Turns completion-style calls into plain return values, so a test can state an exchange in one
// EXPECT_EQ. The helpers that return a value check with EXPECT, since gtest's ASSERT works only in
// void functions; after a failure the test goes on with a fallback value.
class RacingNetworkHelpTest : public services_tests::ReferenceServerFixture {
protected:
    // Registers `client` and waits; its new id.
    int registerRacer(RacingNetworkHelp& client, const std::string& name) {
        // Stays empty until the completion runs, which an int could not show, because 0 is also
        // the id a refused registration reports.
        std::optional<int> id;
        // The device id is built from the name ("ann" gives "dev-ann"), so two racers in one test
        // register as different devices.
        client.RegPlayer(3, name, "dev-" + name, [&](int code, int playerId) {
            EXPECT_EQ(code, 0);
            id = playerId;
        });
        EXPECT_TRUE(waitFor([&] { return id.has_value(); }));
        return id.value_or(0);
    }
    // Passes `call` a completion taking one int, waits for it and returns the code. When the
    // client's callback has more arguments, the caller wraps `done` in its own lambda, stores the
    // extras in locals and forwards the code. A result of -1 means that no completion arrived; no
    // test here expects it.
    template <typename Call>
    int codeOf(Call call) {
        std::optional<int> code;
        call([&](int c) { code = c; });
        EXPECT_TRUE(waitFor([&] { return code.has_value(); }));
        return code.value_or(-1);
    }
    // Makes a repeatable pattern, so a test can build the expected content again instead of
    // keeping it. Each byte is seed + 7i cut to 8 bits: seed 3 gives 3, 10, 17 and so on up to 255
    // at i = 36, then 6. As 7 shares no factor with 256, all byte values occur before the pattern
    // repeats.
    std::vector<std::uint8_t> bytes(std::size_t size, std::uint8_t seed) {
        std::vector<std::uint8_t> data(size);
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<std::uint8_t>(seed + i * 7);
        return data;
    }
    // Writes into the writable folder, where the client also finds bare names such as "mine.rec".
    // A failed ASSERT here ends only this helper, not the test that called it.
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& data) {
        ASSERT_TRUE(engine::FileUtils::getInstance().writeDataToFile(data, writable + name));
    }
    std::vector<std::uint8_t> readFile(const std::string& name) {
        return engine::FileUtils::getInstance().getDataFromFile(writable + name);
    }
    // Creates a game by `creator` and has `challenger` join it; the game id.
    int joinedGame(RacingNetworkHelp& creator, RacingNetworkHelp& challenger) {
        int gameId = 0;
        // codeOf returns after the lambda has run, so gameId is set before the join below sends
        // it.
        EXPECT_EQ(codeOf([&](auto done) {
                      creator.CreateGame({1, 2, 30}, [&, done](int c, int id, const std::string&) {
                          gameId = id;
                          done(c);
                      });
                  }),
                  0);
        // The join leaves the game in status 1, waiting for an answer; the caller has to send
        // ConfirmJoin to move it on.
        EXPECT_EQ(codeOf([&](auto done) {
                      challenger.JoinGame(gameId, [done](int c, const std::string&,
                                                         const std::string&) { done(c); });
                  }),
                  0);
        return gameId;
    }
    // Asks the server for the game's status: 0 is open, 1 joined but not confirmed, 2 being
    // played, 3 finished by both. The code from codeOf is dropped, so an answer without exactly
    // one result shows up as -1.
    int statusOf(RacingNetworkHelp& client, int gameId) {
        int status = -1;
        codeOf([&](auto done) {
            client.QueryGame({gameId}, [&, done](int c, const std::vector<QueryResult>& results) {
                if (results.size() == 1) status = results[0].status;
                done(c);
            });
        });
        return status;
    }
};

TEST_F(RacingNetworkHelpTest, EveryKindSendsItsPathAndTheCommonMembersFirst) {
    // These come back in the bodies below: 7 as app_id in each of them, 12 as ver_code in those
    // that create or list games.
    RacingNetworkHelp client(7, 12);
    // Sets player_id 5, player_image 2, player_name and player_level 9 without a registration, so
    // the expected bodies do not depend on an id issued by the server.
    client.SetPlayer(5, 2, "ann", 9);
    // Takes any arguments, so one lambda fits the callback type of every call in the table.
    auto ignore = [](auto...) {};
    // Bodies are compared as text, which checks the order of the members as well as their values.
    // RegPlayer stands last because a successful registration replaces the client's player id, and
    // the other rows expect 5.
    const struct {
        std::function<void()> call;
        std::string path;
        std::string body;
    } cases[] = {
        {[&] { client.PrepareGame(ignore); }, "preparegame",
         R"({"app_id":7,"player_id":5,"platform":1})"},
        {[&] {
             // The three numbers are difficulty, scene and bet; the player's image, name and level
             // are filled in from SetPlayer.
             client.CreateGame({1, 2, 30}, ignore);
         },
         "creategame",
         R"({"app_id":7,"player_id":5,"platform":1,"ver_code":12,"player_image":2,"player_name":"ann","difficulty":1,"scene_id":2,"bet":30,"player_level":9})"},
        {[&] { client.JoinGame(4, ignore); }, "joingame",
         R"({"app_id":7,"player_id":5,"platform":1,"game_id":4,"player_image":2,"player_name":"ann","player_level":9,"need_confirm":true})"},
        {[&] { client.ConfirmJoin(4, false, ignore); }, "confirmjoin",
         R"({"app_id":7,"player_id":5,"platform":1,"game_id":4,"success":false})"},
        {[&] { client.FinishGame(4, 880, "lap", ignore); }, "finishgame",
         R"({"app_id":7,"player_id":5,"platform":1,"game_id":4,"player_info":"lap","player_score":880})"},
        {[&] {
             client.GetGameList({1, 2, 10, 90, 5}, ignore);
         },
         "gamelist",
         R"({"app_id":7,"player_id":5,"platform":1,"ver_code":12,"difficulty":1,"scene_id":2,"bet_min":10,"bet_max":90,"count":5})"},
        {[&] {
             // A comma follows each id, the last one included, so {3, 12} is sent as the string
             // "3,12,".
             client.QueryGame({3, 12}, ignore);
         },
         "queryresult", R"({"app_id":7,"player_id":5,"platform":1,"game_ids":"3,12,"})"},
        {[&] {
             // In order: map, stage, car, name, image and level. A sample game carries its own
             // player details, so "bo", 1 and 2 are sent here and not the values from SetPlayer.
             client.CreateSampleGame({6, 7, 8, "bo", 1, 2}, ignore);
         },
         "CreateSampleGame",
         R"({"app_id":7,"player_id":5,"platform":1,"ver_code":12,"player_image":1,"player_name":"bo","player_level":2,"car_id":8,"map_id":6,"stage_id":7})"},
        {[&] {
             // The order is game id, result, score, whereas the body puts the score before the
             // result.
             client.FinishSampleGame({4, 1, 600}, ignore);
         },
         "FinishSampleGame",
         R"({"app_id":7,"player_id":5,"platform":1,"game_id":4,"player_score":600,"game_result":1})"},
        {[&] {
             client.GetSampleGameList({6, 7, 2}, ignore);
         },
         "GetSampleGameList",
         R"({"app_id":7,"player_id":5,"platform":1,"ver_code":12,"map_id":6,"stage_id":7,"diff_mode":2})"},
        {[&] { client.RegPlayer(2, "ann", "dev", ignore); }, "regplayer",
         R"({"app_id":7,"player_id":5,"platform":1,"player_image":2,"player_name":"ann","device_id":"dev"})"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        cases[i].call();
        // The count runs on across the table, so reaching i + 1 means that the last stored request
        // belongs to this case.
        ASSERT_TRUE(waitFor([&] { return server.count("racing") == static_cast<int>(i) + 1; }));
        const servers::ReceivedRequest request = server.requests("racing").back();
        EXPECT_EQ(request.path, "/api/networkracing/" + cases[i].path);
        EXPECT_EQ(request.body, cases[i].body);
        // The checksum is taken over the exact text of the body, so even an added space would
        // change it. It is the whole query.
        EXPECT_EQ(request.query, "checksum=" + QFChecksum::calcChecksum("01234567", cases[i].body));
        EXPECT_EQ(request.headers.find("Content-Type")->second, "application/json");
    }
}

// Shows how an answer becomes a code. 103 stands for a failed exchange: a network error, text that
// is not JSON or an err_code other than 0. 105 stands for an answer that parses but lacks the data
// its kind needs.
TEST(RacingAnswerTest, AnswerTable) {
    struct Case {
        URLKind kind;
        int network;
        std::string text;
        int code;
    };
    // What counts as enough data depends on the kind. An empty object satisfies PrepareGame but
    // not RegPlayer, which needs an id, and the lists need an array, which may be empty. With
    // err_code 4 the data is present, yet the answer is still 103.
    const Case cases[] = {
        {URLKind::PrepareGame, 101, "", 103},
        {URLKind::PrepareGame, 0, "not json", 103},
        {URLKind::PrepareGame, 0, R"({"err_code":0})", 105},
        {URLKind::PrepareGame, 0, R"([1])", 105},
        {URLKind::PrepareGame, 0, R"({"err_code":4,"data":{}})", 103},
        {URLKind::PrepareGame, 0, R"({"err_code":0,"data":{}})", 0},
        {URLKind::CreateGame, 0, R"({"err_code":0,"data":{"creater_file":"g1-c"}})", 105},
        {URLKind::CreateGame, 0, R"({"err_code":0,"data":{"game_id":"1"}})", 105},
        {URLKind::CreateSampleGame, 0, R"({"err_code":0,"data":{"file_id":"s1"}})", 105},
        {URLKind::RegPlayer, 0, R"({"err_code":0,"data":{}})", 105},
        {URLKind::GetGameList, 0, R"({"err_code":0,"data":{}})", 105},
        {URLKind::QueryGame, 0, R"({"err_code":0,"data":"3,"})", 105},
        {URLKind::GetSampleGameList, 0, R"({"err_code":0,"data":[]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RacingNetworkHelp::readAnswer(c.kind, c.network, c.text).code, c.code);
    }
    // One bad part does not spoil the list: the 7 is not an object and is skipped, and the bet
    // "lots" is not a number and reads as 0 while the rest of its game is kept.
    const RacingNetworkHelp::Answer list = RacingNetworkHelp::readAnswer(
        URLKind::GetGameList, 0,
        R"({"err_code":0,"data":[7,{"game_id":3,"create_time":"2024-3-5T7:08:09","creater_name":"ann","bet":"lots"}]})");
    // An ASSERT, because the lines below index the first game.
    ASSERT_EQ(list.games.size(), 1u);
    EXPECT_EQ(list.games[0].game_id, 3);
    EXPECT_EQ(list.games[0].create_time, "2024-03-05 07:08:09");
    EXPECT_EQ(list.games[0].creater_name, "ann");
    EXPECT_EQ(list.games[0].bet, 0);
}

// The text must be rewritten without a trip through local time. A conversion with mktime in this
// zone would shift 2:30 on 31 March 2024, an hour the clocks skip there.
TEST(RacingAnswerTest, TimesAreRewrittenFieldByFieldWhateverTheLocalTimeZone) {
    const char* before = getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv returned. After that,
    // `before` is only tested for null.
    const std::string saved = before ? before : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library read the changed TZ.
    tzset();
    // Valid times get zero-padded fields and a space in place of the T. Anything else comes back
    // as it was: 29 February in a year that is not a leap year, month 13, hour 24, a missing T, a
    // trailing Z or a leading minus.
    const std::pair<std::string, std::string> cases[] = {
        {"2024-3-5T7:08:09", "2024-03-05 07:08:09"},
        {"2024-7-1T12:00:00", "2024-07-01 12:00:00"},   // summer time
        {"2024-3-31T2:30:00", "2024-03-31 02:30:00"},   // inside the spring-forward gap
        {"2024-10-27T2:30:00", "2024-10-27 02:30:00"},  // the repeated hour
        {"2024-2-29T23:59:59", "2024-02-29 23:59:59"},
        {"2023-2-29T1:00:00", "2023-2-29T1:00:00"},  // no such day: unchanged
        {"2024-13-1T1:00:00", "2024-13-1T1:00:00"},
        {"2024-3-5T24:00:00", "2024-3-5T24:00:00"},
        {"2024-3-5 7:08:09", "2024-3-5 7:08:09"},
        {"2024-3-5T7:08:09Z", "2024-3-5T7:08:09Z"},
        {"-2024-3-5T7:08:09", "-2024-3-5T7:08:09"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(RacingNetworkHelp::normaliseTime(text), expected) << text;
    // A variable that was not set is removed again, not set to empty text. The loop above uses
    // EXPECT, so a failing case still reaches this and later tests keep their time zone.
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Takes one game from status 0 to 3 and asks the server for the status after each step. The steps
// must stay in this order, since each depends on the state left by the one before.
TEST_F(RacingNetworkHelpTest, TwoRacersPlayAChallengeThroughEveryState) {
    RacingNetworkHelp ann(7, 12);
    RacingNetworkHelp bob(7, 12);
    // Ids are issued in the order of registration, so ann has to come first to be 1.
    EXPECT_EQ(registerRacer(ann, "ann"), 1);
    EXPECT_EQ(registerRacer(bob, "bob"), 2);
    EXPECT_EQ(ann.getPlayerId(), 1);

    int gameId = 0;
    std::string annFile;
    EXPECT_EQ(codeOf([&](auto done) {
                  ann.CreateGame({1, 2, 30}, [&, done](int c, int id, const std::string& file) {
                      gameId = id;
                      annFile = file;
                      done(c);
                  });
              }),
              0);
    EXPECT_EQ(statusOf(ann, gameId), 0);
    // The filter matches ann's game: the same difficulty 1 and scene 2, with her bet of 30 between
    // 0 and 100.
    EXPECT_EQ(codeOf([&](auto done) {
                  bob.GetGameList({1, 2, 0, 100, 10}, [done](int c, auto&) { done(c); });
              }),
              0);
    // The client keeps the list it received, so the callback above need only pass on the code.
    ASSERT_EQ(bob.getGameList().size(), 1u);
    EXPECT_EQ(bob.getGameList()[0].game_id, gameId);
    EXPECT_EQ(bob.getGameList()[0].create_time, "2024-03-05 07:08:09");

    std::string createrFile, bobFile;
    EXPECT_EQ(codeOf([&](auto done) {
                  bob.JoinGame(gameId, [&, done](int c, const std::string& creater,
                                                 const std::string& challenger) {
                      createrFile = creater;
                      bobFile = challenger;
                      done(c);
                  });
              }),
              0);
    // The joiner is told the creator's file id, which is what a download of the creator's record
    // needs.
    EXPECT_EQ(createrFile, annFile);
    EXPECT_EQ(statusOf(ann, gameId), 1);
    EXPECT_EQ(codeOf([&](auto done) { bob.ConfirmJoin(gameId, true, done); }), 0);
    EXPECT_EQ(statusOf(ann, gameId), 2);
    EXPECT_EQ(codeOf([&](auto done) { ann.FinishGame(gameId, 900, "ann", done); }), 0);
    // One score is not enough; the game stays in status 2 until the other racer has finished too.
    EXPECT_EQ(statusOf(ann, gameId), 2);
    EXPECT_EQ(codeOf([&](auto done) { bob.FinishGame(gameId, 850, "bob", done); }), 0);
    EXPECT_EQ(statusOf(bob, gameId), 3);
    // These results were stored by the query that statusOf just made through bob.
    ASSERT_EQ(bob.getQueryResults().size(), 1u);
    const QueryResult& result = bob.getQueryResults()[0];
    EXPECT_EQ(result.creater_score, 900);
    EXPECT_EQ(result.challenger_score, 850);
    EXPECT_EQ(result.challenger_name, "bob");
    EXPECT_EQ(result.challenger_file, bobFile);
    EXPECT_EQ(result.update_time, "2024-03-05 07:08:09");
    // A finished game takes no more turns: the server's error reaches the caller as 103.
    EXPECT_EQ(codeOf([&](auto done) { bob.FinishGame(gameId, 1, "again", done); }), 103);

    // A declined join opens the game again.
    const int second = joinedGame(ann, bob);
    EXPECT_EQ(codeOf([&](auto done) { bob.ConfirmJoin(second, false, done); }), 0);
    EXPECT_EQ(statusOf(ann, second), 0);
}

TEST_F(RacingNetworkHelpTest, ASecondRegistrationInFlightHears103AndZeroOnTheNextFrame) {
    // Holds the first registration at the server, so the second call is certain to overlap with
    // it.
    server.setFault("racing", servers::FaultMode::Hang);
    RacingNetworkHelp client(7, 12);
    // Every call is recorded, not just a flag, so a completion that ran twice would fail the
    // comparison.
    std::vector<std::pair<int, int>> first, second;
    client.RegPlayer(1, "ann", "d", [&](int c, int id) { first.emplace_back(c, id); });
    client.RegPlayer(1, "ann", "d", [&](int c, int id) { second.emplace_back(c, id); });
    // The refusal must not arrive inside RegPlayer itself; it comes with the next frame.
    EXPECT_TRUE(second.empty());
    stepFrames(1);
    EXPECT_EQ(second, (std::vector<std::pair<int, int>>{{103, 0}}));
    ASSERT_TRUE(server.waitForHeld(1));
    server.release();
    ASSERT_TRUE(waitFor([&] { return !first.empty(); }));
    // The refused call leaves the first one undisturbed: it still gets code 0 and the id 1.
    EXPECT_EQ(first, (std::vector<std::pair<int, int>>{{0, 1}}));
    // The second registration was turned down by the client and sent nothing.
    EXPECT_EQ(server.count("racing"), 1);
}

TEST_F(RacingNetworkHelpTest, RecordsGoUpAndComeBackByteIdentical) {
    RacingNetworkHelp ann(7, 12);
    RacingNetworkHelp bob(7, 12);
    registerRacer(ann, "ann");
    registerRacer(bob, "bob");
    std::string file;
    codeOf([&](auto done) {
        ann.CreateGame({1, 2, 30}, [&, done](int c, int, const std::string& f) {
            file = f;
            done(c);
        });
    });
    // 4096 bytes hold the pattern's 256 values 16 times, zeros and line ends among them, so a copy
    // that treated the record as text would show.
    const std::vector<std::uint8_t> record = bytes(4096, 3);
    writeFile("mine.rec", record);
    EXPECT_EQ(codeOf([&](auto done) { ann.UploadFile(file, "mine.rec", done); }), 0);
    // The server keeps just the record's own bytes, although the upload carries a digest as well.
    EXPECT_EQ(racing.record(file), std::string(record.begin(), record.end()));
    // A full path works as well as a bare name in the writable folder.
    EXPECT_EQ(codeOf([&](auto done) { ann.UploadFile(file, writable + "mine.rec", done); }), 0);

    EXPECT_EQ(codeOf([&](auto done) { bob.DownloadFile(file, "theirs.rec", done); }), 0);
    EXPECT_EQ(readFile("theirs.rec"), record);
    EXPECT_FALSE(bob.isDownloading());

    // Refusals and failures.
    writeFile("empty.rec", {});
    int calledInside = 0;
    // A file that cannot be read is refused without the network, but the completion still waits
    // for the next frame, as for a real answer.
    ann.UploadFile(file, "missing.rec", [&](int) { ++calledInside; });
    EXPECT_EQ(calledInside, 0);
    stepFrames(1);
    EXPECT_EQ(calledInside, 1);
    // The codes tell the cases apart: 100 for a local file that is missing or empty, 103 for an
    // upload the server refuses, 101 for a download that fails.
    EXPECT_EQ(codeOf([&](auto done) { ann.UploadFile(file, "missing.rec", done); }), 100);
    EXPECT_EQ(codeOf([&](auto done) { ann.UploadFile(file, "empty.rec", done); }), 100);
    EXPECT_EQ(codeOf([&](auto done) { ann.UploadFile("never-issued", "mine.rec", done); }), 103);
    EXPECT_EQ(codeOf([&](auto done) { bob.DownloadFile("never-issued", "x.rec", done); }), 101);
}

TEST_F(RacingNetworkHelpTest, AnUploadIsAcceptedOnlyWhenTheStoreAnswersExactlySuccess) {
    services_tests::TestServer store;
    std::string answer;
    // The handler holds `answer` by reference, so each case changes the reply without a new route.
    store.routes().Post(R"(/up/(.*))", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "text/plain");
    });
    ASSERT_TRUE(store.start());
    // A store with another upload key refuses the digest.
    servers::ServiceSecrets otherKey = servers::ServiceSecrets::development();
    otherKey.uploadKey = "fedcba9876543210";
    servers::RacingService otherRacing(otherKey);
    servers::ReferenceServer otherServer;
    otherServer.addRoutes(otherRacing.routes());
    ASSERT_TRUE(otherServer.start());

    writeFile("mine.rec", bytes(64, 1));
    // Only the exact text SUCCESS counts. A line end, lower case or an empty body gives 103 even
    // though the request itself went through.
    const struct {
        std::string prefix;
        std::string answer;
        int code;
    } cases[] = {
        {store.url("/up/"), "SUCCESS", 0},
        {store.url("/up/"), "SUCCESS\n", 103},
        {store.url("/up/"), "success", 103},
        {store.url("/up/"), "", 103},
        {otherServer.url() + "/records/upload/", "", 103},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix + " " + c.answer);
        answer = c.answer;
        // The endpoints are shared by all clients, so this is set before the upload starts. The
        // file id is added straight after the prefix, which therefore ends in a slash.
        QFServiceEndpoints::current().recordUploadUrl = c.prefix;
        RacingNetworkHelp client(7, 12);
        EXPECT_EQ(codeOf([&](auto done) { client.UploadFile("g1-c", "mine.rec", done); }), c.code);
    }
    // Proves that the last case reached the other store, so its 103 is a refusal and not a failed
    // connection.
    ASSERT_EQ(otherServer.count("records"), 1);
    const std::string body = otherServer.requests("records")[0].body;
    // The 64 bytes of the record travel with a digest of 16 bytes.
    EXPECT_EQ(body.size(), 64u + 16u);
}

TEST_F(RacingNetworkHelpTest, OneDownloadAtATimeAndACompletionMayStartTheNext) {
    RacingNetworkHelp ann(7, 12);
    registerRacer(ann, "ann");
    std::string file;
    codeOf([&](auto done) {
        ann.CreateGame({1, 2, 30}, [&, done](int c, int, const std::string& f) {
            file = f;
            done(c);
        });
    });
    writeFile("mine.rec", bytes(100, 9));
    codeOf([&](auto done) { ann.UploadFile(file, "mine.rec", done); });

    // A client that has not registered can still download; the file id is enough.
    RacingNetworkHelp client(7, 12);
    std::vector<std::string> heard;
    client.DownloadFile(file, "a.rec", [&](int code) {
        heard.push_back("first " + std::to_string(code));
        // Started from inside the completion: the client's lock is not held here.
        client.DownloadFile(file, "b.rec",
                            [&](int c) { heard.push_back("chained " + std::to_string(c)); });
    });
    // Called before any frame has passed, so the first download is still running and this one is
    // refused with 104.
    client.DownloadFile(file, "c.rec",
                        [&](int code) { heard.push_back("second " + std::to_string(code)); });
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3; }));
    // The refusal and the first answer both arrive on later frames, in either order.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"chained 0", "first 0", "second 104"}));
    EXPECT_EQ(readFile("b.rec"), bytes(100, 9));
    // The refused download must not leave a file behind.
    EXPECT_FALSE(engine::FileUtils::getInstance().isFileExist(writable + "c.rec"));
}

TEST_F(RacingNetworkHelpTest, ACancelledDownloadNeverCallsBackAndANewOneWorks) {
    server.setFault("records", servers::FaultMode::Hang);
    RacingNetworkHelp client(7, 12);
    bool cancelledCalled = false;
    client.DownloadFile("g1-c", "a.rec", [&](int) { cancelledCalled = true; });
    // Waits until the request is at the server, so the cancel meets a transfer that is really
    // under way.
    ASSERT_TRUE(server.waitForHeld(1));
    client.cancelDownloadFile();
    EXPECT_FALSE(client.isDownloading());
    // Must come before the next download, which would otherwise be held as well.
    server.setFault("records", servers::FaultMode::None);
    server.release();
    // 101 is the answer for an unknown file; 104 would mean that the cancelled download still
    // blocked the client.
    EXPECT_EQ(codeOf([&](auto done) { client.DownloadFile("unknown", "b.rec", done); }), 101);
    // Gives the released answer time to arrive before the flag is checked.
    settle();
    tick(31);
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(RacingNetworkHelpTest, ServerFileIdsAreEncodedAndUnsafeLocalNamesNeverSent) {
    RacingNetworkHelp client(7, 12);
    writeFile("mine.rec", bytes(10, 1));
    // The id is escaped as a single path segment: / becomes %2F, ? becomes %3F, = becomes %3D and
    // & becomes %26. It can then neither leave the records path nor start a query.
    EXPECT_EQ(codeOf([&](auto done) { client.DownloadFile("a/../b?x=1&y", "a.rec", done); }), 101);
    EXPECT_EQ(codeOf([&](auto done) { client.UploadFile("a/../b?x=1&y", "mine.rec", done); }), 103);
    const auto received = server.requests("records");
    ASSERT_EQ(received.size(), 2u);
    // The target is the text as sent, and the path is what the server makes of it after decoding,
    // so the id arrives unchanged.
    EXPECT_EQ(received[0].target, "/records/a%2F..%2Fb%3Fx%3D1%26y");
    EXPECT_EQ(received[0].path, "/records/a/../b?x=1&y");
    EXPECT_EQ(received[1].target, "/records/upload/a%2F..%2Fb%3Fx%3D1%26y");

    // A local name that leads out of the folder gives 102 before anything is sent, so the count
    // stays at 2 and the client is not left busy.
    EXPECT_EQ(codeOf([&](auto done) { client.DownloadFile("g1-c", "../x", done); }), 102);
    EXPECT_EQ(server.count("records"), 2);
    EXPECT_FALSE(client.isDownloading());
}

TEST_F(RacingNetworkHelpTest, AClientDestroyedInFlightHearsNothing) {
    server.setFault("racing", servers::FaultMode::Hang);
    server.setFault("records", servers::FaultMode::Hang);
    bool called = false;
    // Held by pointer so that the test can destroy the client before its scope ends.
    auto client = std::make_unique<RacingNetworkHelp>(7, 12);
    client->PrepareGame([&](int) { called = true; });
    client->DownloadFile("g1-c", "a.rec", [&](int) { called = true; });
    // One request of each service must be waiting, so that both answers are outstanding when the
    // client goes.
    ASSERT_TRUE(server.waitForHeld(2));
    // Has to precede the release, so that the answers come back to a client that no longer exists.
    client.reset();
    server.release();
    settle();
    tick(31);
    EXPECT_FALSE(called);
}

}  // namespace
