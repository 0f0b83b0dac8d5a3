/*
 * Collects a layout's sheets and timeline around a given node tree and writes them as one JSON
 * text. The setters return the document, so calls can be chained; a timeline must come before its
 * tracks.
 */
#include "content/compiler/LayoutDocument.h"

#include <algorithm>
#include <stdexcept>

LayoutDocument& LayoutDocument::sheet(const std::string& plist) {
    if (std::find(_sheets.begin(), _sheets.end(), plist) == _sheets.end()) _sheets.push_back(plist);
    return *this;
}

// A second call replaces the first timeline together with its tracks.
LayoutDocument& LayoutDocument::timeline(double fps, int duration) {
    JsonValue timeline;
    timeline.set("fps", fps);
    timeline.set("duration", duration);
    timeline.set("tracks", JsonValue::Array{});
    _timeline = std::move(timeline);
    return *this;
}

LayoutDocument& LayoutDocument::track(const std::string& node, const std::string& property,
                                      std::vector<Key> keys) {
    if (!_timeline) throw std::logic_error("a track needs a timeline first");
    JsonValue::Array frames;
    for (auto& key : keys) {
        JsonValue entry;
        entry.set("frame", key.frame);
        entry.set("value", std::move(key.value));
        // A linear key leaves the entry out instead of writing an empty text.
        if (!key.tween.empty()) entry.set("tween", key.tween);
        frames.push_back(std::move(entry));
    }
    JsonValue track;
    track.set("node", node);
    track.set("property", property);
    track.set("keys", std::move(frames));
    // The items can only be read in place, so the list is copied, extended and set back. The
    // timeline always creates it, which makes both dereferences valid.
    JsonValue::Array tracks = *_timeline->find("tracks")->items();
    tracks.push_back(std::move(track));
    _timeline->set("tracks", std::move(tracks));
    return *this;
}

std::string LayoutDocument::text() const {
    JsonValue document;
    document.set("format", "doctor-layout");
    document.set("version", 1);
    JsonValue::Array sheets(_sheets.begin(), _sheets.end());
    document.set("sheets", std::move(sheets));
    document.set("root", _root.json());
    if (_timeline) document.set("timeline", *_timeline);
    return document.write() + "\n";
}
