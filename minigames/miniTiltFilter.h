#pragma once

// Steering from the device's tilt: readings in g along x (+ = tilted right)
// become a value in −1 … 1. A reading within 2° of the last accepted one is
// ignored (so a steady hand does not jitter), and the middle tenth is a
// dead zone. While the game is not in play or a finger steers, it is 0.
class miniTiltFilter {
public:
    // Degrees of tilt for full steering (40 for the paddle, 60 for the jumper).
    explicit miniTiltFilter(float fullTiltDegrees) : _fullTilt(fullTiltDegrees) {}

    // Takes one reading; `active` is false out of play or with a finger down.
    void onReading(double x, bool active);
    float getTilt() const { return _tilt; }

private:
    float _fullTilt;
    float _last = 0.0f;  // last accepted reading, degrees
    float _tilt = 0.0f;
};
