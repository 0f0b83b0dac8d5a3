/*
 * Drives the game-data client against a reference server and checks the requests it sends, the
 * answers it reads and the codes its callers hear. A call builds a JSON body, signs it with a
 * checksum in the query, and later reports through its callback; readAnswer, tested alone with a
 * table, turns the network code and text into the result. The server can be told to fail or hang,
 * which lets the tests place a time-out, an overlap or a destroyed client at an exact point. The
 * endpoints are shared state, so a test that changes them must do so before its client sends.
 */
#include "platform/QFNetDatasHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/QFChecksum.h"
#include "support/ReferenceServerFixture.h"

namespace {

using Operation = QFNetDatasHelper::Operation;

class QFNetDatasHelperTest : public services_tests::ReferenceServerFixture {
protected:
    // Registers "ann" and waits for the answer.
    void registerAnn(QFNetDatasHelper& client) {
        // Starts empty, so the wait ends when the callback has run, whatever code it brings. The
        // check for 0 then separates a refusal from silence.
        std::optional<int> code;
        client.RegPlayer("ann", "pw", "a@b.c", [&](int c, int) { code = c; });
        ASSERT_TRUE(waitFor([&] { return code.has_value(); }));
        ASSERT_EQ(*code, 0);
    }
};

TEST_F(QFNetDatasHelperTest, EachOperationSendsItsPathHeaderAndMembersInOrderAndReadsTheAnswer) {
    QFNetDatasHelper client(7);
    std::vector<std::string> heard;
    // The steps wait for one another because later requests use what earlier answers left in the
    // client, such as the player id from the registration. A failed assertion in here leaves only
    // the lambda, so the test body would carry on.
    auto wait = [&](std::size_t n) { ASSERT_TRUE(waitFor([&] { return heard.size() == n; })); };

    client.RegPlayer("ann", "pw", "a@b.c", [&](int code, int id) {
        heard.push_back(std::to_string(code) + " id " + std::to_string(id));
    });
    wait(1);
    // Set by hand before the score is sent: it travels in the SubmitScore body as 4 and comes back
    // in the leaderboard entry.
    client.player_level = 4;
    client.SubmitScore(2, 120, [&](int code) { heard.push_back(std::to_string(code)); });
    wait(2);
    // The arguments end up in the body as lb_id 2, lb_type 1, start_rank 1 and end_rank 10.
    client.QueryLeaderBoard(2, 1, 1, 10, [&](int code, const RankListInfo& info) {
        heard.push_back(std::to_string(code) + " rank " + std::to_string(info.your_rank) + " of " +
                        std::to_string(info.total_num) + " items " +
                        std::to_string(info.rankList.size()));
    });
    wait(3);
    client.UploadGameData("ann", "pw", 5, "saved \"text\"", [&](int code, int id) {
        heard.push_back(std::to_string(code) + " id " + std::to_string(id));
    });
    wait(4);
    client.GetPlayerGameData("ann", "pw", [&](int code, int state, const std::string& data) {
        heard.push_back(std::to_string(code) + " state " + std::to_string(state) + " " + data);
    });
    wait(5);

    EXPECT_EQ(heard, (std::vector<std::string>{"0 id 1", "0", "0 rank 1 of 1 items 1", "0 id 1",
                                               "0 state 5 saved \"text\""}));
    // The fields stand in the order rank, score, player id, level and name, so the two 1s are the
    // rank and the player id.
    EXPECT_EQ(client.getRankList(), (std::vector<RankListItem>{{1, 120, 1, 4, "ann"}}));
    EXPECT_EQ(client.player_id, 1);
    EXPECT_EQ(client.state_num, 5);
    EXPECT_EQ(client.game_data, "saved \"text\"");

    // The bodies are compared as text, not as parsed JSON. The checksum covers the exact bytes, so
    // a changed member order or an added space would also change the signature.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/api/gamedatas/RegNewPlayer",
         R"({"player_name":"ann","player_pw":"pw","email":"a@b.c"})"},
        {"/api/gamedatas/SubmitScore",
         R"({"lb_id":2,"player_id":1,"player_name":"ann","score":120,"player_level":4})"},
        {"/api/gamedatas/QueryScore",
         R"({"lb_id":2,"lb_type":1,"player_id":1,"start_rank":1,"end_rank":10})"},
        {"/api/gamedatas/UploadGameData",
         R"({"player_name":"ann","player_pw":"pw","app_id":7,"platform_code":1,"state_num":5,"game_data":"saved \"text\""})"},
        {"/api/gamedatas/QueryPlayerGameData",
         R"({"player_name":"ann","player_pw":"pw","app_id":7,"platform_code":1})"},
    };
    const auto received = server.requests("gamedata");
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(received[i].method, "POST");
        EXPECT_EQ(received[i].path, expected[i].first);
        EXPECT_EQ(received[i].body, expected[i].second);
        // The checksum is taken over the body as sent, quotes and escapes included, and travels in
        // the query, outside the data it covers.
        EXPECT_EQ(received[i].query,
                  "checksum=" + QFChecksum::calcChecksum("01234567", expected[i].second));
        EXPECT_EQ(received[i].headers.find("Content-Type")->second, "application/json");
    }
}

// The network code is looked at first: anything but 0 in these rows gives 103 and the text is
// ignored. With 0, a text of the wrong shape gives 105, and a well-formed one passes on the
// server's own err_code, such as 7.
TEST(QFNetDatasHelperAnswerTest, AnswerTable) {
    struct Case {
        Operation operation;
        int network;
        std::string text;
        int code;
        int playerId = 0;
        std::string gameData = "";
    };
    // An id is required only on success: RegNewPlayer with err_code 3 and empty data keeps the 3,
    // while err_code 0 without a whole-number player_id becomes 105. A game_data of the wrong type
    // is milder: the code stays 0 and the text reads as empty.
    const Case cases[] = {
        {Operation::SubmitScore, 101, "", 103},
        {Operation::SubmitScore, 103, "", 103},
        {Operation::SubmitScore, 0, "<html>", 105},
        {Operation::SubmitScore, 0, R"({"err_code":0})", 105},
        {Operation::SubmitScore, 0, R"([{"err_code":0,"data":{}}])", 105},
        {Operation::SubmitScore, 0, R"({"err_code":"0","data":{}})", 105},
        {Operation::SubmitScore, 0, R"({"err_code":0,"data":[]})", 105},
        {Operation::SubmitScore, 0, R"({"err_code":0,"data":{}})", 0},
        {Operation::SubmitScore, 0, R"({"err_code":7,"data":{}})", 7},
        {Operation::RegNewPlayer, 0, R"({"err_code":3,"data":{}})", 3},
        {Operation::RegNewPlayer, 0, R"({"err_code":0,"data":{}})", 105},
        {Operation::RegNewPlayer, 0, R"({"err_code":0,"data":{"player_id":"5"}})", 105},
        {Operation::RegNewPlayer, 0, R"({"err_code":0,"data":{"player_id":5.5}})", 105},
        {Operation::RegNewPlayer, 0, R"({"err_code":0,"data":{"player_id":5}})", 0, 5},
        {Operation::UploadGameData, 0, R"({"err_code":0,"data":{"state_num":1}})", 105},
        {Operation::QueryPlayerGameData, 0,
         R"({"err_code":0,"data":{"player_id":2,"game_data":12}})", 0, 2, ""},
        {Operation::QueryPlayerGameData, 0,
         R"({"err_code":0,"data":{"player_id":2,"game_data":"g"}})", 0, 2, "g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QFNetDatasHelper::Answer answer =
            QFNetDatasHelper::readAnswer(c.operation, c.network, c.text);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_EQ(answer.player_id, c.playerId);
        EXPECT_EQ(answer.game_data, c.gameData);
    }
}

TEST(QFNetDatasHelperAnswerTest, LeaderboardMembersOfTheWrongTypeReadAsZeroAndOddItemsAreSkipped) {
    // Traced through: your_rank is a string and reads as 0, and so does the score "high". The
    // items 3 and "x" are no objects and are skipped. The last item has no level and a number for
    // a name, which gives 0 and an empty name, yet the item is kept.
    const QFNetDatasHelper::Answer answer = QFNetDatasHelper::readAnswer(
        Operation::QueryScore, 0,
        R"({"err_code":0,"data":{"your_rank":"2","total_num":9,"score_items":[)"
        R"({"rank_no":1,"score":"high","player_id":4,"player_name":"bo","player_level":2},)"
        R"(3,"x",{"rank_no":2,"score":50,"player_id":5,"player_name":7}]}})");
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.your_rank, 0);
    EXPECT_EQ(answer.total_num, 9);
    EXPECT_EQ(answer.score_items,
              (std::vector<RankListItem>{{1, 0, 4, 2, "bo"}, {2, 50, 5, 0, ""}}));
}

TEST_F(QFNetDatasHelperTest, NetworkFailuresAndTimeOutsAre103AndALateAnswerIsDropped) {
    {
        // Nothing listens on this port, so the connection itself fails, unlike the NotFound case
        // below, where the server does answer. Both end as 103.
        QFServiceEndpoints::current().gameDataHost =
            "http://127.0.0.1:" + std::to_string(services_tests::closedPort());
        QFNetDatasHelper client(7);
        std::vector<int> codes;
        client.SubmitScore(1, 1, [&](int code) { codes.push_back(code); });
        ASSERT_TRUE(waitFor([&] { return !codes.empty(); }));
        EXPECT_EQ(codes, std::vector<int>{103});
    }
    // Points the shared endpoints back at the running server; without this the following cases
    // would still go to the closed port.
    QFServiceEndpoints::current() = QFServiceEndpoints::underOneServer(server.url());
    server.setFault("gamedata", servers::FaultMode::NotFound);
    {
        QFNetDatasHelper client(7);
        std::vector<int> codes;
        client.SubmitScore(1, 1, [&](int code) { codes.push_back(code); });
        ASSERT_TRUE(waitFor([&] { return !codes.empty(); }));
        EXPECT_EQ(codes, std::vector<int>{103});
    }
    server.setFault("gamedata", servers::FaultMode::Hang);
    QFNetDatasHelper client(7);
    std::vector<int> codes;
    // Packs both arguments into one number, so 103000 means code 103 with id 0.
    client.RegPlayer("ann", "pw", "", [&](int code, int id) { codes.push_back(code * 1000 + id); });
    ASSERT_TRUE(server.waitForHeld(1));
    // Nothing is heard after 19 and the answer comes with the next one, which places the limit at
    // exactly 20.
    tick(19);
    EXPECT_TRUE(codes.empty());
    tick(1);
    EXPECT_EQ(codes, std::vector<int>{103000});
    // The server accepts the registration late. The unchanged list and the player id of 0 show
    // that the late answer neither calls back nor updates the client.
    server.release();
    settle();
    EXPECT_EQ(codes, std::vector<int>{103000});
    EXPECT_EQ(client.player_id, 0);
}

TEST_F(QFNetDatasHelperTest, NoHostAnswers103OnTheNextFrameNotInsideTheCall) {
    QFServiceEndpoints::current().gameDataHost = "";
    QFNetDatasHelper client(7);
    std::vector<int> codes;
    client.SubmitScore(1, 1, [&](int code) { codes.push_back(code); });
    // Even with nothing to send, the callback must wait for a frame. A caller may then rely on its
    // code after the call running before the callback.
    EXPECT_TRUE(codes.empty());
    stepFrames(1);
    EXPECT_EQ(codes, std::vector<int>{103});
}

TEST_F(QFNetDatasHelperTest, OverlappingCallsEachHearTheirOwnAnswerOnce) {
    QFNetDatasHelper client(7);
    registerAnn(client);
    // The order matters: the hang is lifted only once the first request is held, otherwise that
    // request might be answered at once and the two would not overlap.
    server.setFault("gamedata", servers::FaultMode::Hang);
    std::vector<int> first;
    std::vector<int> second;
    client.player_id = 99;  // unknown to the server: its answer is code 4
    client.SubmitScore(1, 10, [&](int code) { first.push_back(code); });
    ASSERT_TRUE(server.waitForHeld(1));
    server.setFault("gamedata", servers::FaultMode::None);
    // The first request is already at the server with id 99, so this change affects only the
    // second. The different codes then show which answer reached which callback.
    client.player_id = 1;
    client.SubmitScore(1, 20, [&](int code) { second.push_back(code); });
    ASSERT_TRUE(waitFor([&] { return !second.empty(); }));
    server.release();
    ASSERT_TRUE(waitFor([&] { return !first.empty(); }));
    // Extra frames give a repeated or crossed answer time to show up before the counts are
    // checked.
    stepFrames(10);
    EXPECT_EQ(first, std::vector<int>{servers::GameDataService::kUnknownPlayer});
    EXPECT_EQ(second, std::vector<int>{0});
}

TEST_F(QFNetDatasHelperTest, AClientDestroyedWithARequestInFlightHearsNothing) {
    server.setFault("gamedata", servers::FaultMode::Hang);
    bool called = false;
    auto client = std::make_unique<QFNetDatasHelper>(7);
    client->RegPlayer("ann", "pw", "", [&](int, int) { called = true; });
    ASSERT_TRUE(server.waitForHeld(1));
    // Destroys the client while the server still holds its request. The flag lives in the test and
    // outlasts it, so a stray callback would be seen.
    client.reset();
    server.release();
    settle();
    // Goes past the limit of 20, so the time-out is ruled out as a source of a callback as well as
    // the late answer.
    tick(25);
    EXPECT_FALSE(called);
}

TEST_F(QFNetDatasHelperTest, AReplayedSignedRequestIsAcceptedAndLoggedAsARepeat) {
    QFNetDatasHelper client(7);
    registerAnn(client);
    std::vector<int> codes;
    client.SubmitScore(1, 50, [&](int code) { codes.push_back(code); });
    // The same call with the same client state gives the same body and therefore the same
    // checksum; nothing in the request varies with time or a counter.
    client.SubmitScore(1, 50, [&](int code) { codes.push_back(code); });
    ASSERT_TRUE(waitFor([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    const auto received = server.requests("gamedata");
    // One registration and two scores, so the entries at 1 and 2 are the pair to compare.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].target, received[2].target);
    EXPECT_EQ(received[1].body, received[2].body);
    EXPECT_EQ(server.repeats(), 1);
}

}  // namespace
