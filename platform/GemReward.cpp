/*
 * Keeps one callback for the whole program and sends each reward either to it or straight into the
 * saved game data, not both.
 */
#include "platform/GemReward.h"

#include <utility>

#include "data/QFGameDatas.h"

namespace {

GemReward::Presenter& presenter() {
    static GemReward::Presenter installed;
    return installed;
}

}  // namespace

void GemReward::setPresenter(Presenter installed) {
    presenter() = std::move(installed);
}

void GemReward::present(int amount, const engine::Vec2& position, bool tips, engine::Node* parent,
                        int zOrder) {
    if (presenter() && parent) {
        presenter()(amount, position, tips, parent, zOrder);
        // Leaving here keeps the gems from being added twice.
        return;
    }
    QFGameDatas::getInstance()->addGems(amount);
    QFGameDatas::getInstance()->FlushGameData();
}
