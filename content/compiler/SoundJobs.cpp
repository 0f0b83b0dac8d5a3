/*
 * Turns two tables of recipes into encoded sound files in the pack. Rows from both tables are
 * first gathered as voices in one map keyed by sound name, so several rows, even from different
 * tables, can build up one sound. Only after both tables have been read and checked is each recipe
 * handed to the pack writer, with a callback that renders the voices and encodes them. A bad row
 * throws ContentError with its file and line, before any output is requested.
 */
#include "content/compiler/SoundJobs.h"

#include <unistd.h>

#include <map>
#include <sstream>

#include "content/compiler/AudioFiles.h"
#include "content/compiler/ContentError.h"
#include "content/compiler/PackWriter.h"
#include "content/compiler/Synthesizer.h"
#include "content/compiler/TsvTable.h"

namespace fs = std::filesystem;

namespace {

// The composed "<name>.mp3" must fit the 31-character name buffer of the sound player.
constexpr std::size_t kMaxEffectName = 27;

// An empty `kind` marks a recipe that no row has claimed yet; recipeFor relies on this to tell a
// first row from a later one.
struct Recipe {
    std::string kind;
    std::vector<Synthesizer::Voice> voices;
};

// The cell is tried as a note name first and read as a plain frequency only when noteHz gives
// nothing above 0.
double pitch(const TsvTable::Row& row, const std::string& column) {
    const std::string& text = row.get(column);
    const double note = Synthesizer::noteHz(text);
    if (note > 0) return note;
    const double hz = row.getNumber(column);
    if (hz <= 0) throw ContentError(row.file(), row.line(), column + " must be above 0 Hz");
    return hz;
}

Synthesizer::Wave wave(const TsvTable::Row& row) {
    Synthesizer::Wave result{};
    if (!Synthesizer::parseWave(row.get("wave"), result))
        throw ContentError(row.file(), row.line(), "unknown wave " + row.get("wave"));
    return result;
}

// Finds or creates the recipe of the row's sound. The first row fixes the kind and later rows must
// repeat it, since the kind decides both folder and encoder. The returned reference stays valid
// while other sounds are added, because map insertions do not move elements.
Recipe& recipeFor(std::map<std::string, Recipe>& recipes, const TsvTable::Row& row) {
    Recipe& recipe = recipes[row.get("sound")];
    const std::string& kind = row.get("kind");
    if (kind != "mp3" && kind != "wav")
        throw ContentError(row.file(), row.line(), "kind must be mp3 or wav");
    if (!recipe.kind.empty() && recipe.kind != kind)
        throw ContentError(row.file(), row.line(), "a sound has one kind");
    if (kind == "mp3" && row.get("sound").size() > kMaxEffectName)
        throw ContentError(row.file(), row.line(), "sound name longer than 27 characters");
    recipe.kind = kind;
    return recipe;
}

void addEffects(std::map<std::string, Recipe>& recipes, const fs::path& file) {
    for (const auto& row : TsvTable::read(file).rows()) {
        Synthesizer::Voice voice;
        voice.at = row.getNumber("at");
        voice.length = row.getNumber("length");
        voice.wave = wave(row);
        voice.fromHz = pitch(row, "from");
        voice.toHz = pitch(row, "to");
        voice.gain = row.getNumber("gain");
        voice.attack = row.getNumber("attack");
        voice.release = row.getNumber("release");
        if (voice.length <= 0 || voice.attack <= 0 || voice.release <= 0)
            throw ContentError(row.file(), row.line(), "length, attack and release must be > 0");
        recipeFor(recipes, row).voices.push_back(voice);
    }
}

// Each row is a track of its own that starts at time 0, so rows of the same sound play together.
// With a beat of 0.5, a note marked *2, then "-", then a plain note start at 0, 1.0 and 1.5.
void addMusic(std::map<std::string, Recipe>& recipes, const fs::path& file) {
    for (const auto& row : TsvTable::read(file).rows()) {
        Recipe& recipe = recipeFor(recipes, row);
        const double beat = row.getNumber("beat");
        std::istringstream notes(row.get("notes"));
        std::string token;
        double at = 0;
        while (notes >> token) {
            int beats = 1;
            const std::size_t star = token.find('*');
            if (star != std::string::npos) {
                // A star without digits gives 0 here and is refused below, as is a negative hold.
                beats = std::atoi(token.c_str() + star + 1);
                token.resize(star);
            }
            if (beats <= 0) throw ContentError(row.file(), row.line(), "bad hold in " + token);
            if (token != "-") {
                const double hz = Synthesizer::noteHz(token);
                if (hz <= 0) throw ContentError(row.file(), row.line(), "bad note " + token);
                Synthesizer::Voice voice;
                voice.at = at;
                // Sounding for 95% of its time leaves a short gap, so repeated notes stay
                // distinct.
                voice.length = beat * beats * 0.95;
                voice.wave = wave(row);
                voice.fromHz = voice.toHz = hz;
                voice.gain = row.getNumber("gain");
                voice.attack = 0.01;
                // Notes shorter than 0.24 get half their length as release, so the fade never
                // outlasts the note.
                voice.release = std::min(0.12, voice.length / 2);
                voice.vibratoHz = 5;
                voice.vibratoDepth = beats > 1 ? 0.004 : 0;
                recipe.voices.push_back(voice);
            }
            // Rests advance the time too, which is all that a "-" does.
            at += beat * beats;
        }
    }
}

}  // namespace

SoundJobs::SoundJobs(fs::path soundDir) : _soundDir(std::move(soundDir)) {}

void SoundJobs::run(PackWriter& pack) const {
    const fs::path effects = _soundDir / "effects.tsv";
    const fs::path music = _soundDir / "music.tsv";
    std::map<std::string, Recipe> recipes;
    addEffects(recipes, effects);
    addMusic(recipes, music);
    // The process id keeps compilers running at the same time out of each other's scratch folder.
    const fs::path scratch =
        fs::temp_directory_path() / ("doctor-content-" + std::to_string(::getpid()));
    for (const auto& [name, recipe] : recipes) {
        const bool mp3 = recipe.kind == "mp3";
        const std::string output =
            mp3 ? "Sound/" + name + ".mp3" : "Sound/MiniGames/" + name + ".wav";
        // Both tables are named as inputs of every sound, as either may hold rows for it. The
        // callback refers to the recipes and the scratch path by reference, so it has to run
        // before this method returns.
        pack.produce(output, {effects, music}, [&, mp3] {
            const auto samples = Synthesizer::render(recipe.voices);
            return mp3 ? AudioFiles::mp3(samples, Synthesizer::kRate, scratch, name)
                       : AudioFiles::wav(samples, Synthesizer::kRate);
        });
    }
    // With an error code passed, a failed clean-up does not throw.
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
