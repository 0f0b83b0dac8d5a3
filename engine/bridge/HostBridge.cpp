/*
 * Checks each call against a small subset of JNI method signatures before running a registered
 * function. The signature is parsed into kinds, the arguments are matched to them, the method is
 * looked up by name and signature text, and its result is matched to the declared return kind. The
 * typed calls are thin wrappers over call(). A mutex guards the method table, but no method runs
 * under it.
 */
#include "engine/bridge/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

namespace engine {
namespace {

enum class Kind { Void, Int, Bool, String, Unsupported };

// Reads one type from a method signature at `pos`, moving past it.
Kind readKind(const std::string& signature, std::size_t& pos) {
    if (pos >= signature.size()) return Kind::Unsupported;
    const char c = signature[pos++];
    switch (c) {
        case 'V':
            return Kind::Void;
        case 'I':
            return Kind::Int;
        case 'Z':
            return Kind::Bool;
        case 'L': {
            // For "Ljava/lang/String;" the name is the 16 characters between L and the semicolon,
            // and pos ends just past the semicolon. Other classes are unsupported.
            const std::size_t end = signature.find(';', pos);
            if (end == std::string::npos) return Kind::Unsupported;
            const std::string type = signature.substr(pos, end - pos);
            pos = end + 1;
            return type == "java/lang/String" ? Kind::String : Kind::Unsupported;
        }
        default:
            return Kind::Unsupported;
    }
}

struct Signature {
    std::vector<Kind> arguments;
    Kind result = Kind::Unsupported;
    bool valid = false;
};

// Turns "(Ljava/lang/String;I)V" into the arguments String and Int with the result Void. Every
// early return leaves valid false, so callers must test it before using the rest.
Signature parseSignature(const std::string& signature) {
    Signature out;
    if (signature.empty() || signature[0] != '(') return out;
    std::size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        const Kind kind = readKind(signature, pos);
        // Void is legal only as a result. Arrays and other primitive types also end here, as
        // readKind does not know them.
        if (kind == Kind::Unsupported || kind == Kind::Void) return out;
        out.arguments.push_back(kind);
    }
    if (pos >= signature.size()) return out;
    ++pos;  // ')'
    out.result = readKind(signature, pos);
    // Nothing may follow the return type: "()VI" is rejected because pos stops before the I.
    out.valid = out.result != Kind::Unsupported && pos == signature.size();
    return out;
}

// Matches the exact alternative with no conversion, so an int 1 does not fit a Bool.
bool fits(const HostValue& value, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return std::holds_alternative<int>(value);
        case Kind::Bool:
            return std::holds_alternative<bool>(value);
        case Kind::String:
            return std::holds_alternative<std::string>(value);
        case Kind::Void:
            return std::holds_alternative<std::monostate>(value);
        case Kind::Unsupported:
            return false;
    }
    return false;
}

}  // namespace

HostBridge& HostBridge::getInstance() {
    return *Singleton<HostBridge>::getUntilExit([] { return new HostBridge(); });
}

void HostBridge::registerMethod(const std::string& name, const std::string& signature,
                                Method method) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Registering the same name and signature again replaces the earlier method; another signature
    // under the same name is a separate entry.
    _methods[{name, signature}] = std::move(method);
}

void HostBridge::removeMethod(const std::string& name, const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.erase({name, signature});
}

void HostBridge::removeAllMethods() {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.clear();
}

bool HostBridge::hasMethod(const std::string& name, const std::string& signature) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // The answer can be out of date once the lock is gone, so call() does its own lookup.
    return _methods.count({name, signature}) != 0;
}

std::optional<HostValue> HostBridge::call(const std::string& name, const std::string& signature,
                                          const std::vector<HostValue>& args) {
    const Signature parsed = parseSignature(signature);
    // Checked before the lookup, so a misfit is logged even for an unknown method, while a
    // well-formed call to an unknown one returns nullopt silently.
    if (!parsed.valid || parsed.arguments.size() != args.size()) {
        log("HostBridge: call of %s%s does not fit its signature", name.c_str(), signature.c_str());
        return std::nullopt;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!fits(args[i], parsed.arguments[i])) {
            log("HostBridge: argument %zu of %s%s has the wrong kind", i, name.c_str(),
                signature.c_str());
            return std::nullopt;
        }
    }
    // Holding a copy keeps the function alive if it is removed from the table while it runs.
    Method method;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _methods.find({name, signature});
        if (it == _methods.end()) return std::nullopt;
        method = it->second;  // called outside the lock: a method may use the bridge
    }
    HostValue result = method(args);
    if (!fits(result, parsed.result)) {
        // A method that exists is trusted; a result of the wrong kind gets the
        // neutral value of the declared kind.
        log("HostBridge: %s%s returned a value of the wrong kind", name.c_str(), signature.c_str());
        switch (parsed.result) {
            case Kind::Int:
                result = 0;
                break;
            case Kind::Bool:
                result = false;
                break;
            case Kind::String:
                result = std::string();
                break;
            // Only Void gets here, since a valid signature has no Unsupported result. A stray
            // value from a void method is dropped.
            default:
                result = std::monostate{};
                break;
        }
    }
    return result;
}

bool HostBridge::callVoid(const std::string& name, const std::string& signature,
                          const std::vector<HostValue>& args) {
    // A void result still fills the optional, with monostate, so true means that the method ran.
    // Any other return kind is accepted and its value discarded.
    return call(name, signature, args).has_value();
}

std::optional<bool> HostBridge::callBool(const std::string& name, const std::string& signature,
                                         const std::vector<HostValue>& args) {
    std::optional<HostValue> result = call(name, signature, args);
    // The second test catches a signature that declares another return kind: with "()I" the method
    // has already run, yet the caller gets nullopt.
    if (!result || !std::holds_alternative<bool>(*result)) return std::nullopt;
    return std::get<bool>(*result);
}

std::optional<std::string> HostBridge::callString(const std::string& name,
                                                  const std::string& signature,
                                                  const std::vector<HostValue>& args) {
    std::optional<HostValue> result = call(name, signature, args);
    // As in callBool, a nullopt here does not prove that the method did not run.
    if (!result || !std::holds_alternative<std::string>(*result)) return std::nullopt;
    return std::get<std::string>(*result);
}

}  // namespace engine
