#pragma once

#include <string>
#include <vector>

// The screens and dialogs `doctor --preview NAME[:ARG]` can build alone right
// after launch, on an otherwise empty screen, for content work and pictures.
// Each screen adds its row to the table in ScreenPreviews.cpp.
class ScreenPreviews {
public:
    struct Entry {
        const char* name;
        const char* argument;  // what ARG means, or null when it takes none
        const char* what;      // one line for the list of known names
        // Builds the preview from ARG (empty when none was given); false with
        // `error` set when ARG is not usable.
        bool (*build)(const std::string& arg, std::string* error);
    };

    static const std::vector<Entry>& all();
    // The entry for the NAME part of `spec` ("NAME" or "NAME:ARG"), or null.
    static const Entry* find(const std::string& spec);
    // Builds `spec`; false with `error` set for an unknown name or a bad ARG.
    static bool build(const std::string& spec, std::string* error);
    // The known names, one a line after `indent`, with their argument and
    // what they show.
    static std::string list(const std::string& indent = "  ");
};
