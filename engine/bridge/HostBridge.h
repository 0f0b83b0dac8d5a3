#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A value crossing the bridge: nothing (void), an int, a boolean or a UTF-8
// string.
using HostValue = std::variant<std::monostate, int, bool, std::string>;

// The bridge to the host activity: static methods looked up by name and
// signature ("(Ljava/lang/String;I)V" style) on every call, never cached. The
// desktop host registers its stand-ins here; a test removes one to play an old
// host. A failed lookup, or arguments that do not match the signature, is
// reported to the caller, which then uses its own default.
class HostBridge {
public:
    using Method = std::function<HostValue(const std::vector<HostValue>& args)>;

    static HostBridge& getInstance();

    void registerMethod(const std::string& name, const std::string& signature, Method method);
    void removeMethod(const std::string& name, const std::string& signature);
    void removeAllMethods();
    bool hasMethod(const std::string& name, const std::string& signature) const;

    // Calls the method; nullopt when it does not exist or the call does not
    // fit its signature. The result has the signature's return kind.
    std::optional<HostValue> call(const std::string& name, const std::string& signature,
                                  const std::vector<HostValue>& args = {});
    // Typed forms: false / nullopt on a failed lookup.
    bool callVoid(const std::string& name, const std::string& signature,
                  const std::vector<HostValue>& args = {});
    std::optional<bool> callBool(const std::string& name, const std::string& signature,
                                 const std::vector<HostValue>& args = {});
    std::optional<std::string> callString(const std::string& name, const std::string& signature,
                                          const std::vector<HostValue>& args = {});

private:
    HostBridge() = default;

    mutable std::mutex _mutex;
    std::map<std::pair<std::string, std::string>, Method> _methods;
};

}  // namespace engine
