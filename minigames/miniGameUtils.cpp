/*
 * Forwards to QFGameUtils and turns an integer draw into a percentage chance.
 */
#include "minigames/miniGameUtils.h"

#include "data/QFGameUtils.h"

int miniGameUtils::getRandomInt(int a, int b) {
    return QFGameUtils::getRandomInt(a, b);
}

bool miniGameUtils::getRandomBool(int percent) {
    // At 30, draws 0 to 2999 give true; at 0, none do.
    return percent > getRandomInt(0, 10001) / 100;
}

void miniGameUtils::initRandomSeed() {
    QFGameUtils::initRandomSeed();
}
