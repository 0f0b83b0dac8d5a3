/*
 * Keeps keys and values as child elements of one root in a tinyxml2 document, converting bools and
 * numbers to and from text. Getters go through `findText` and fall back to the caller's default
 * when it gives null; setters go through `setText`, which updates the key's element or adds one.
 * Only text passes in and out, through `parseDocument` and `printDocument`, so reading and writing
 * files is left to subclasses. A root must exist before the first set, or the value is dropped.
 */
#include "data/QFXmlKeyValueStore.h"

#include <tinyxml2.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "data/XmlKeyName.h"
#include "engine/base/Log.h"

namespace {

// Entity processing is on, so characters such as & survive printing and parsing; preserved
// whitespace keeps the blanks at either end of a value.
std::unique_ptr<tinyxml2::XMLDocument> newDocument() {
    return std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
}

// C atoi rules (leading blanks, sign, digits; none gives 0), clamped to int
// instead of overflowing.
int leadingInteger(const char* text) {
    // Where long has 64 bits, "3000000000" arrives whole and is clamped below to 2147483647; where
    // it has 32, strtol has already saturated.
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The parser drops an element's text when it is empty or only blanks, so
// such a value would read back as no value at all: it is written as a CDATA
// section, which keeps it.
bool isBlank(const char* text) {
    for (; *text; ++text)
        if (!tinyxml2::XMLUtil::IsWhiteSpace(*text)) return false;
    // Empty text skips the loop and counts as blank.
    return true;
}

}  // namespace

QFXmlKeyValueStore::QFXmlKeyValueStore() : _document(newDocument()) {}

QFXmlKeyValueStore::~QFXmlKeyValueStore() = default;

// The old document is destroyed, so element pointers taken from it must not be used afterwards.
void QFXmlKeyValueStore::resetDocument(const char* rootName) {
    _document = newDocument();
    _document->InsertEndChild(_document->NewDeclaration("1.0"));
    _document->InsertEndChild(_document->NewElement(rootName));
}

// The previous content is gone even when parsing fails. tinyxml2 empties the document on a parse
// error, so looking for a root element catches both damaged and empty text.
bool QFXmlKeyValueStore::parseDocument(std::string_view text) {
    _document = newDocument();
    _document->Parse(text.data(), text.size());
    return _document->FirstChildElement() != nullptr;
}

std::string QFXmlKeyValueStore::printDocument() const {
    tinyxml2::XMLPrinter printer(nullptr, false);
    _document->Print(&printer);
    // `CStrSize` counts the terminating zero, which must not become part of the string.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

tinyxml2::XMLElement* QFXmlKeyValueStore::findElement(const std::string& key) const {
    // The first element is the root, whatever its name.
    tinyxml2::XMLElement* root = _document->FirstChildElement();
    if (!root) return nullptr;
    // Lookup and insertion must encode keys alike, or a stored value would not be found again.
    return root->FirstChildElement(XmlKeyName::encode(key).c_str());
}

// Null both for a missing element and for one without text, so the getters treat the two the same.
const char* QFXmlKeyValueStore::findText(const std::string& key) const {
    const tinyxml2::XMLElement* element = findElement(key);
    return element ? element->GetText() : nullptr;
}

void QFXmlKeyValueStore::setText(const std::string& key, const char* text) {
    tinyxml2::XMLElement* element = findElement(key);
    if (!element) {
        tinyxml2::XMLElement* root = _document->FirstChildElement();
        if (!root) return;
        element = root->InsertNewChildElement(XmlKeyName::encode(key).c_str());
    }
    element->SetText(text);
    // `SetText` has just made or reused a text node as first child, so `ToText` is not null here.
    // The flag is set both ways: a value that was blank and no longer is goes back to plain text.
    element->FirstChild()->ToText()->SetCData(isBlank(text));
}

bool QFXmlKeyValueStore::hasKey(const std::string& key) const {
    return findText(key) != nullptr;
}

// The match is exact: a stored "1" or "True" reads as false, not as the default.
bool QFXmlKeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const char* text = findText(key);
    return text ? std::strcmp(text, "true") == 0 : defaultValue;
}

// The default covers a missing value only: "12abc" gives 12 and "abc" gives 0.
int QFXmlKeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const char* text = findText(key);
    return text ? leadingInteger(text) : defaultValue;
}

double QFXmlKeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    const char* text = findText(key);
    return text ? std::strtod(text, nullptr) : defaultValue;
}

float QFXmlKeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    // A float default passes through double unchanged, while a stored "1e39" is beyond FLT_MAX and
    // comes back as infinity.
    const double value = getDoubleForKey(key, defaultValue);
    // Narrowing a double beyond the float range is undefined; saturate.
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

std::string QFXmlKeyValueStore::getStringForKey(const std::string& key,
                                                const std::string& defaultValue) const {
    const char* text = findText(key);
    return text ? std::string(text) : defaultValue;
}

void QFXmlKeyValueStore::setBoolForKey(const std::string& key, bool value) {
    setText(key, value ? "true" : "false");
}

void QFXmlKeyValueStore::setIntegerForKey(const std::string& key, int value) {
    setText(key, engine::formatString("%d", value).c_str());
}

// Six decimals are kept, so 0.0000001 is stored as "0.000000" and reads back as 0.
void QFXmlKeyValueStore::setDoubleForKey(const std::string& key, double value) {
    setText(key, engine::formatString("%f", value).c_str());
}

void QFXmlKeyValueStore::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, value);
}

// The text ends at the first zero byte in `value`. An empty string is stored as CDATA and so reads
// back as empty, not as the default.
void QFXmlKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    setText(key, value.c_str());
}
