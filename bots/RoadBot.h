#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bots/BotHands.h"
#include "bots/Finger.h"
#include "bots/MiniGamePlayer.h"
#include "engine/math/Vec2.h"

namespace bots {

// Plays the main road as a child would, through its hands only, reading
// what shows by name: the title's Play, a seated patient in the hall (its
// lock bought when the gems allow), the next stage of its stage selection
// once the notice has gone, the operation (the offered instrument dragged
// onto the nearest target its hint arrows show, close-up X-rays tapped, a
// locked instrument bought when the gems allow or won on the unlock dialog's
// slot machine by the mini-game bots), the result (balloons: wait; photo:
// take it, stick a sticker, Next; a rate-us offer closed), back to the
// stages and the hall. Patients are played
// in the order given, each through the stages given, in order (a locked one
// the gems cannot buy is passed over, logged); the road is done when the
// last one is recorded and the hall shows again.
class RoadBot {
public:
    static constexpr int kStages = 7;

    // `patients` are resource paths ("gw"); empty: all six, in the hall's order.
    RoadBot(BotHands& hands, std::vector<std::string> patients, int firstStage, int lastStage);

    // The six patients' resource paths, in the order the game lists them.
    static const std::vector<std::string>& allPatients();

    // One look and at most one answer before a frame `dt` seconds after the
    // last. False once the road is done.
    bool step(float dt);
    // What shows, for progress and stuck messages: "splash", "title",
    // "hall", "stages", "operation", "result", "unlock dialog", or the
    // mini-games' own ("minigame 6", "slot machine", "game over").
    std::string where() const;
    // Each stage recorded so far, as "PATH:N".
    const std::vector<std::string>& getPlayed() const { return _played; }
    // Counts what shows that something goes on: a patient arriving in the
    // hall, a new instrument offered or a close-up tapped on the operation
    // screen.
    int getProgress() const { return _progress; }

private:
    void onTitle();
    void onHall();
    void onStages();
    void onOperation();
    bool onResult();
    void beginDrag();
    void continueDrag();
    const std::string& patient() const { return _patients[_patient]; }
    bool tapShown(const std::string& name, bool touchable);

    BotHands& _hands;
    Finger _finger;
    std::vector<std::string> _patients;
    int _firstStage;
    int _lastStage;
    std::size_t _patient = 0;
    int _stage;  // the next stage to play of the current patient
    std::vector<std::string> _played;
    std::unique_ptr<MiniGamePlayer> _miniGames;
    std::string _where;  // what showed in the previous frame
    float _sinceTap = 0.0f;
    bool _resultSeen = false;
    std::size_t _resultStep = 0;  // of the photo ending's taps
    int _progress = 0;
    std::string _seated;   // the hall's patients, as last seen
    std::string _offered;  // the instrument last offered
    // An instrument being dragged: moves made, its start and end.
    int _dragMoves = -1;
    engine::Vec2 _dragFrom;
    engine::Vec2 _dragTo;
};

}  // namespace bots
