/*
 * Copies the board's jewel kinds into a plain grid, tries the swaps on that copy and drags the
 * best one on screen. act does this only on a board at rest, sends the press and the move in one
 * call, and keeps the end point in _finger for the lift on the next call.
 */
#include "bots/JewelsBot.h"

#include <array>
#include <utility>

#include "minigames/miniGameJewels.h"
#include "minigames/miniJewelShape.h"

namespace bots {

namespace {

constexpr int kSize = miniGameJewels::kSize;
using Kinds = std::array<std::array<int, kSize>, kSize>;

// The length of the run of `kinds[row][col]`'s kind through it along (dRow, dCol).
int run(const Kinds& kinds, int row, int col, int dRow, int dCol) {
    const int kind = kinds[row][col];
    // The cell itself is the starting 1, so two equal jewels to its left and one to its right make
    // 4.
    int length = 1;
    for (const int sign : {-1, 1})
        for (int r = row + sign * dRow, c = col + sign * dCol;
             r >= 0 && r < kSize && c >= 0 && c < kSize && kinds[r][c] == kind;
             r += sign * dRow, c += sign * dCol)
            ++length;
    return length;
}

// Jewels cleared by the lines through one cell.
int clearedAt(const Kinds& kinds, int row, int col) {
    int cleared = 0;
    for (const auto& [dRow, dCol] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const int length = run(kinds, row, col, dRow, dCol);
        // Shorter runs add nothing: 4 across and 2 down give 4.
        if (length >= 3) cleared += length;
    }
    return cleared;
}

}  // namespace

bool JewelsBot::rests(const miniGameJewels* game) {
    if (!game->isTouchEnable()) return false;
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            const miniJewelShape* jewel = game->jewelAt(row, col);
            if (!jewel || jewel->getIsNeedRemove() || jewel->getNumberOfRunningActions() > 0)
                return false;
        }
    return true;
}

JewelsBot::Move JewelsBot::bestMove(const miniGameJewels* game) {
    Kinds kinds{};
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            const miniJewelShape* jewel = game->jewelAt(row, col);
            // Empty cells read as -1; act gets here only after rests() has found a jewel in every
            // cell.
            kinds[row][col] = jewel ? jewel->getImgIndex() : -1;
        }
    Move best;
    // Rows from the bottom: a tie goes to the lowest swap, which stirs the most.
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            for (const auto& [dRow, dCol] : {std::pair{0, 1}, std::pair{1, 0}}) {
                // Looking only toward higher rows and columns tries each pair once.
                const int toRow = row + dRow, toCol = col + dCol;
                if (toRow >= kSize || toCol >= kSize) continue;
                // Swapping equal kinds changes nothing, yet a line already there would be counted.
                if (kinds[row][col] == kinds[toRow][toCol]) continue;
                std::swap(kinds[row][col], kinds[toRow][toCol]);
                const int cleared = clearedAt(kinds, row, col) + clearedAt(kinds, toRow, toCol);
                // Undone at once, so the next candidate starts from the real board.
                std::swap(kinds[row][col], kinds[toRow][toCol]);
                // The strict comparison keeps the first of equal swaps, and a swap that clears
                // nothing never replaces the empty move.
                if (cleared > best.cleared) best = {row, col, toRow, toCol, cleared};
            }
    return best;
}

void JewelsBot::act(miniBaseGame* base, float) {
    // The lift comes before the state checks, so a drag ends even if play has stopped since the
    // press.
    if (_hands.isTouchDown()) {
        _hands.touchUp(_finger);
        return;
    }
    auto* game = dynamic_cast<miniGameJewels*>(base);
    if (!game || game->getGameState() != MINI_GAME_PLAYING || !rests(game)) return;
    // Stripes add time: a bot that plays on past the target keeps the game going for minutes.
    if (game->getScore() >= game->getTargetScore()) return;
    const Move move = bestMove(game);
    if (move.cleared == 0) return;
    auto onScreen = [game](int row, int col) {
        return game->getJewelBox()->convertToWorldSpace(game->positionOfItem(row, col));
    };
    _finger = onScreen(move.toRow, move.toCol);
    _hands.touchDown(onScreen(move.row, move.col));
    _hands.touchMove(_finger);
}

}  // namespace bots
