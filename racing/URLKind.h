#pragma once

// The racing server's operations, numbered as the server knows them (there is
// no 9).
enum class URLKind {
    RegPlayer = 1,
    PrepareGame = 2,
    CreateGame = 3,
    JoinGame = 4,
    ConfirmJoin = 5,
    FinishGame = 6,
    GetGameList = 7,
    QueryGame = 8,
    CreateSampleGame = 10,
    FinishSampleGame = 11,
    GetSampleGameList = 12,
};
