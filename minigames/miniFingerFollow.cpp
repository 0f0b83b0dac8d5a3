/*
 * Moves one coordinate toward the finger: from 0 with step 10 and snap 3, a finger at 12 is landed
 * on, one at 13 gives 10.
 */
#include "minigames/miniFingerFollow.h"

float miniFingerFollow::step(float current, float finger, float maxStep, float snap) {
    if (finger < current - snap)
        return finger > current - maxStep - snap ? finger : current - maxStep;
    if (finger > current + snap)
        return finger < current + maxStep + snap ? finger : current + maxStep;
    return current;
}
