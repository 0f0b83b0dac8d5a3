#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The in-memory XML document shared by the game's two key-value files: a
// declaration holding "1.0", one root element, and one child element per key
// whose text is the value. Keys keep the order in which they were first set.
// Values are text: bools "true"/"false", ints "%d", doubles and floats "%f".
// The owners decide where the document is read from and written to.
class QFXmlKeyValueStore : public engine::Ref {
public:
    ~QFXmlKeyValueStore() override;

    // True when the key's element exists and holds text.
    bool hasKey(const std::string& key) const;

    // The stored value, or `defaultValue` when the key is missing or empty.
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    int getIntegerForKey(const std::string& key, int defaultValue) const;
    double getDoubleForKey(const std::string& key, double defaultValue) const;
    float getFloatForKey(const std::string& key, float defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    // Change the document in memory only. Without a root element nothing
    // happens.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

protected:
    QFXmlKeyValueStore();

    // Replaces the document by a fresh one: the declaration and an empty root.
    void resetDocument(const char* rootName);
    // Replaces the document by `text` parsed; true when it has a root element.
    bool parseDocument(std::string_view text);
    // The document in the XML library's indented style, no terminating zero.
    std::string printDocument() const;

private:
    tinyxml2::XMLElement* findElement(const std::string& key) const;
    const char* findText(const std::string& key) const;
    void setText(const std::string& key, const char* text);

    std::unique_ptr<tinyxml2::XMLDocument> _document;
};
