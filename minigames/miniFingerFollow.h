#pragma once

// A piece that chases the finger along one axis at a fixed speed: it steps
// toward the finger, lands on it when the finger is within `snap` beyond the
// step, and stays when the finger is within `snap` of it (no trembling).
class miniFingerFollow {
public:
    static float step(float current, float finger, float maxStep, float snap);
};
