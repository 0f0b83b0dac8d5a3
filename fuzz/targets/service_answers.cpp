// Feeds arbitrary bytes to the answer readers of the game-data and racing
// clients as the answer of every operation they make, and to the time
// rewriter of the racing answers.
#include <string>

#include "fuzz/support/FuzzTargets.h"
#include "platform/QFNetDatasHelper.h"
#include "racing/RacingNetworkHelp.h"

namespace fuzz {

int fuzzServiceAnswers(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = asText(data, size);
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

}  // namespace fuzz
