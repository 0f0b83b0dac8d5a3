#include "engine/scene/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Nodes made by the layout loader carry their file entry in a wrapper
    // around the plain kind; the dump names the kind game code sees.
    constexpr std::string_view kWrapper = "engine::WithLayoutInfo<";
    if (name.starts_with(kWrapper) && name.ends_with('>'))
        name = name.substr(kWrapper.size(), name.size() - kWrapper.size() - 1);
    if (name.starts_with("engine::")) name = name.substr(8);
    return name;
}

void dumpNode(const Node& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += className(node);
    out += formatString(" \"%s\" (%.1f, %.1f)%s\n", node.getName().c_str(), node.getPositionX(),
                        node.getPositionY(), node.isVisible() ? "" : " hidden");
    for (const Node* child : node.getChildren())
        dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpNode(*root, 0, out);
    return out;
}

}  // namespace engine
