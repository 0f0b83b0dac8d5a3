#pragma once

namespace engine {

// Key codes handed to keyboard listeners. The host maps device keys onto them:
// the Android back key and Escape on the desktop both give kKeyBack.
inline constexpr int kKeyBack = 6;

}  // namespace engine
