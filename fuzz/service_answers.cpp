// Feeds arbitrary bytes to the answer readers of the game-data and racing
// clients as the answer of every operation they make.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/QFNetDatasHelper.h"
#include "racing/RacingNetworkHelp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using Operation = QFNetDatasHelper::Operation;
    for (const Operation operation :
         {Operation::RegNewPlayer, Operation::SubmitScore, Operation::QueryScore,
          Operation::QueryPlayerGameData, Operation::UploadGameData})
        QFNetDatasHelper::readAnswer(operation, 0, text);
    for (const URLKind kind :
         {URLKind::RegPlayer, URLKind::PrepareGame, URLKind::CreateGame, URLKind::JoinGame,
          URLKind::ConfirmJoin, URLKind::FinishGame, URLKind::GetGameList, URLKind::QueryGame,
          URLKind::CreateSampleGame, URLKind::FinishSampleGame, URLKind::GetSampleGameList})
        RacingNetworkHelp::readAnswer(kind, 0, text);
    RacingNetworkHelp::normaliseTime(std::string(text));
    return 0;
}
