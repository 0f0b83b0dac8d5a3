#pragma once

#include <optional>
#include <string>

// `doctor --stage PATH:N`: opens the operation screen of one patient and
// stage right after launch, as the stage selection does when its stage button
// is pressed.
class StageJump {
public:
    // The resource index of the patient whose resource path is `path`, or
    // none for a path no patient has.
    static std::optional<int> patientIndex(const std::string& path);
    // The six patients' paths, comma separated.
    static std::string knownPaths();
    // Chooses the patient and stage on the shared state and asks for the
    // operation screen.
    static void open(int patient, int stage);
};
