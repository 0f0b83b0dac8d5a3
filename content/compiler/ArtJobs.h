#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/compiler/ContentTables.h"

class PackWriter;

// Renders the pictures: the SVG sources listed in content/art/art.tsv and the
// patients drawn by CharacterArt, packed into sprite sheets or written as
// loose pictures, plus the particle files of content/art/particles and the
// bitmap fonts of content/art/fonts.tsv.
class ArtJobs {
public:
    // One picture to render: its SVG text and size.
    struct Piece {
        std::string name;  // frame name, or the pack path of a loose picture
        std::string svg;
        int width = 0, height = 0;
    };

    ArtJobs(const ContentTables& tables, std::filesystem::path artDir);
    void run(PackWriter& pack) const;

    // Every sheet ("ImgRes/public" → "ImgRes/public.plist") with its pieces,
    // and the loose pictures under the key "-". Reads the SVG files.
    std::map<std::string, std::vector<Piece>> pieces() const;

private:
    void addCharacters(std::map<std::string, std::vector<Piece>>& pieces) const;
    // Instrument icons, symptoms, dressings, the lock cover and unlock icons.
    void addOperationArt(std::map<std::string, std::vector<Piece>>& pieces) const;
    // The room, bed, lying bodies, close-ups, stitched wounds and help cards.
    void addBedsideArt(std::map<std::string, std::vector<Piece>>& pieces) const;
    void writeParticles(PackWriter& pack) const;
    void writeFonts(PackWriter& pack) const;

    const ContentTables& _tables;
    std::filesystem::path _artDir;
};
