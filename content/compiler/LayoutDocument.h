#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/compiler/JsonValue.h"
#include "content/compiler/LayoutNode.h"

// A whole layout file: the sheets it loads, its node tree and, for the
// instrument animations, a timeline of key-framed property tracks.
class LayoutDocument {
public:
    struct Key {
        int frame = 0;
        JsonValue value;
        std::string tween;  // "" = linear
    };

    explicit LayoutDocument(LayoutNode root) : _root(std::move(root)) {}

    // A sheet ("ImgRes/public.plist") loaded before the tree is built; each once.
    LayoutDocument& sheet(const std::string& plist);
    // Gives the file a timeline of `duration` frames at `fps`.
    LayoutDocument& timeline(double fps, int duration);
    // A track driving `property` of the node called `node`; needs a timeline.
    LayoutDocument& track(const std::string& node, const std::string& property,
                          std::vector<Key> keys);

    // The file's bytes: compact JSON and a final newline.
    std::string text() const;

private:
    LayoutNode _root;
    std::vector<std::string> _sheets;
    std::optional<JsonValue> _timeline;
};
