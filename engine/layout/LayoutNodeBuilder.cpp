/*
 * Builds a tree of engine nodes from JSON entries, depth first. A table maps an entry's kind
 * string to a function that creates the node and, for kinds with fields of their own, one that
 * applies them. buildNode applies the shared fields, then the widget fields, the kind's fields,
 * the size once more and the layout data, and only then descends into the children. Many setters
 * run only when their field is present, which leaves the node's default in place otherwise.
 * Nesting that goes too deep sets a flag shared by the whole recursion, which build clears before
 * the walk and checks after it.
 */
#include "engine/layout/LayoutNodeBuilder.h"

#include <type_traits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/WithLayoutInfo.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace engine {
namespace {

// Resolves a picture reference (its sheet loaded first); null when missing,
// with a log line naming `owner`.
SpriteFrame* resolvePicture(const PictureRef& ref, const std::string& owner) {
    LayoutNodeBuilder::loadSheetOf(ref);
    Picture picture;
    if (!picture.load(ref.name, ref.source, owner)) return nullptr;
    return picture.getFrame();
}

// The cast is unchecked and holds because kKinds pairs this function only with nodes made as
// sprites; the other apply functions depend on their table rows in the same way.
void applySprite(Node* node, const LayoutJson& fields) {
    auto* sprite = static_cast<Sprite*>(node);
    // A picture that does not resolve skips only the frame; the flips and the blend mode are still
    // applied.
    if (auto ref = fields.picture("picture"))
        if (SpriteFrame* frame = resolvePicture(*ref, "Sprite " + std::string(fields.node())))
            sprite->setSpriteFrame(frame);
    if (auto flip = fields.boolean("flipX")) sprite->setFlippedX(*flip);
    if (auto flip = fields.boolean("flipY")) sprite->setFlippedY(*flip);
    // Only the exact string "additive" selects additive blending. Any other string gives Normal,
    // while a missing field keeps the sprite's own mode.
    if (auto blend = fields.string("blend"))
        sprite->setBlendMode(*blend == "additive" ? BlendMode::Additive : BlendMode::Normal);
}

// A given size is fixed: pictures loaded afterwards stretch over it.
void keepGivenSize(Widget* widget, const LayoutJson& fields) {
    if (fields.has("size")) widget->ignoreContentAdaptWithSize(false);
}

void applyImageView(Node* node, const LayoutJson& fields) {
    auto* image = static_cast<ImageView*>(node);
    keepGivenSize(image, fields);
    // The widget gets the name and source and looks the picture up itself, so the sheet has to be
    // in the frame cache before loadTexture runs.
    if (auto ref = fields.picture("picture")) {
        LayoutNodeBuilder::loadSheetOf(*ref);
        image->loadTexture(ref->name, ref->source);
    }
    if (auto flip = fields.boolean("flipX")) image->setFlippedX(*flip);
    if (auto flip = fields.boolean("flipY")) image->setFlippedY(*flip);
}

// Also runs for scroll views and list views by way of applyScrollView, so the cast relies on both
// deriving from Layout.
void applyPanel(Node* node, const LayoutJson& fields) {
    auto* panel = static_cast<Layout*>(node);
    if (const rapidjson::Value* background = fields.object("background")) {
        const LayoutJson colour(*background, fields.place(), fields.node(), "background");
        // A background object without a usable colour still sets one: {"opacity": 128} alone gives
        // white with opacity 128.
        panel->setBackGroundColor(colour.color("color").value_or(Color3B::white()));
        if (auto opacity = colour.byte("opacity")) panel->setBackGroundColorOpacity(*opacity);
    }
    if (auto ref = fields.picture("backgroundImage")) {
        LayoutNodeBuilder::loadSheetOf(*ref);
        panel->setBackGroundImage(ref->name, ref->source);
    }
    if (auto clipping = fields.boolean("clipping")) panel->setClippingEnabled(*clipping);
}

void applyButton(Node* node, const LayoutJson& fields) {
    auto* button = static_cast<Button*>(node);
    keepGivenSize(button, fields);
    using Load = bool (Button::*)(const std::string&, PictureSource);
    // Pairs each JSON key with the Button member function that loads that state's picture, so one
    // loop serves all three. A state without a picture is skipped and keeps what the button had.
    const std::pair<const char*, Load> states[] = {{"normal", &Button::loadTextureNormal},
                                                   {"pressed", &Button::loadTexturePressed},
                                                   {"disabled", &Button::loadTextureDisabled}};
    for (const auto& [key, load] : states) {
        if (auto ref = fields.picture(key)) {
            LayoutNodeBuilder::loadSheetOf(*ref);
            (button->*load)(ref->name, ref->source);
        }
    }
    if (auto enabled = fields.boolean("enabled")) button->setEnabled(*enabled);
}

void applyText(Node* node, const LayoutJson& fields) {
    auto* text = static_cast<Text*>(node);
    if (auto size = fields.number("fontSize")) text->setFontSize(*size);
    if (auto font = fields.string("font")) text->setFontName(*font);
    // Set even when the field is absent, so a text entry without "text" ends up with an empty
    // string.
    text->setString(fields.string("text").value_or(""));
}

void applyTextAtlas(Node* node, const LayoutJson& fields) {
    auto* text = static_cast<TextAtlas*>(node);
    const auto atlas = fields.string("atlas");
    const auto glyph = fields.pair("glyphSize");
    const std::string content = fields.string("text").value_or("");
    // The atlas can only be set up with both its file and its glyph size; if either is missing,
    // just the string is set. Glyph sizes are cut to whole numbers, so 14.9 becomes 14.
    if (atlas && glyph)
        text->setProperty(content, *atlas, static_cast<int>(glyph->x), static_cast<int>(glyph->y),
                          fields.string("startChar").value_or("0"));
    else
        text->setString(content);
}

void applyTextBMFont(Node* node, const LayoutJson& fields) {
    auto* text = static_cast<TextBMFont*>(node);
    text->setString(fields.string("text").value_or(""));
    if (auto font = fields.string("font")) text->setFntFile(*font);
}

void applyScrollView(Node* node, const LayoutJson& fields) {
    auto* view = static_cast<ScrollView*>(node);
    applyPanel(node, fields);
    if (auto direction = fields.string("direction")) {
        // Any string other than "horizontal" and "both" means vertical; without the field the view
        // keeps its direction.
        if (*direction == "horizontal")
            view->setDirection(ScrollView::Direction::Horizontal);
        else if (*direction == "both")
            view->setDirection(ScrollView::Direction::Both);
        else
            view->setDirection(ScrollView::Direction::Vertical);
    }
    if (auto bounce = fields.boolean("bounce")) view->setBounceEnabled(*bounce);
    if (auto inner = fields.pair("innerSize"))
        view->setInnerContainerSize(Size(inner->x, inner->y));
    // The jumps follow the direction and inner size, which decide how far the view can scroll, and
    // leave it showing the top left corner.
    view->jumpToTop();
    view->jumpToLeft();
}

// Applies the scroll view's fields first, and through them the panel's, then adds those only a
// list has.
void applyListView(Node* node, const LayoutJson& fields) {
    applyScrollView(node, fields);
    auto* list = static_cast<ListView*>(node);
    if (auto margin = fields.number("itemsMargin")) list->setItemsMargin(*margin);
    if (auto gravity = fields.string("gravity")) {
        // "right" and "bottom" share End, because one gravity value serves both list directions.
        // Other strings, such as "left" or "top", give Start.
        if (*gravity == "center")
            list->setGravity(ListView::Gravity::Center);
        else if (*gravity == "right" || *gravity == "bottom")
            list->setGravity(ListView::Gravity::End);
        else
            list->setGravity(ListView::Gravity::Start);
    }
}

using Built = LayoutNodeBuilder::Built;

// The constexpr branches drop the widget and list assignments for kinds where the pointer
// conversion would not compile. If create() fails, each pointer in the result is null, which
// buildNode checks through `node`.
template <typename Kind>
Built make() {
    Kind* node = Kind::create();
    Built built{node, nullptr, node, nullptr};
    if constexpr (std::is_base_of_v<Widget, Kind>) built.widget = node;
    if constexpr (std::is_base_of_v<ListView, Kind>) built.list = node;
    return built;
}

// A null `apply` means the kind has no fields of its own; buildNode then also skips setting the
// size a second time.
struct KindEntry {
    const char* name;
    Built (*create)();
    void (*apply)(Node*, const LayoutJson&);
};

// "Node" must stay first, since buildNode takes entry 0 for unknown kinds. The type given to make
// has to match the cast in the apply function beside it. "Panel" and "Layout" are two names for
// one kind.
const KindEntry kKinds[] = {
    {"Node", &make<WithLayoutInfo<Node>>, nullptr},
    {"Sprite", &make<WithLayoutInfo<Sprite>>, &applySprite},
    {"Panel", &make<Layout>, &applyPanel},
    {"Layout", &make<Layout>, &applyPanel},
    {"Button", &make<Button>, &applyButton},
    {"ImageView", &make<ImageView>, &applyImageView},
    {"Text", &make<Text>, &applyText},
    {"TextAtlas", &make<TextAtlas>, &applyTextAtlas},
    {"TextBMFont", &make<TextBMFont>, &applyTextBMFont},
    {"ScrollView", &make<ScrollView>, &applyScrollView},
    {"ListView", &make<ListView>, &applyListView},
};

// Matches the whole name, case included. An entry without a kind arrives here as an empty string
// and finds nothing.
const KindEntry* findKind(const std::string& name) {
    for (const KindEntry& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

}  // namespace

LayoutNodeBuilder::LayoutNodeBuilder(std::string source) : _source(std::move(source)) {}

void LayoutNodeBuilder::loadSheetOf(const PictureRef& ref) {
    if (ref.sheet.empty()) return;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // Many pictures can share a sheet; the check avoids adding one again that the cache already
    // reports as loaded.
    if (!frames.isSpriteFramesWithFileLoaded(ref.sheet)) frames.addSpriteFramesWithFile(ref.sheet);
}

Node* LayoutNodeBuilder::build(const rapidjson::Value& entry) {
    // Cleared on each call so that a refused tree does not make the next build on the same builder
    // fail.
    _tooDeep = false;
    Node* root = buildNode(entry, 0).node;
    // The flag decides, not the pointer: when a descendant went too deep, the root itself is not
    // null. A root entry that is not an object also gives null, but without this log line.
    if (_tooDeep) {
        log("LayoutLoader: %s: nodes nested deeper than %d levels", _source.c_str(), kMaxDepth);
        return nullptr;
    }
    return root;
}

Built LayoutNodeBuilder::buildNode(const rapidjson::Value& entry, int depth) {
    // The root has depth 0, so with a limit of 64 the depths 0 to 63 are built and an entry at
    // depth 64 refuses the tree. This comes before the object check, so even a malformed entry at
    // that depth counts.
    if (depth >= kMaxDepth) {
        _tooDeep = true;
        return {};
    }
    if (!entry.IsObject()) {
        log("LayoutLoader: %s: a node entry is not an object; skipped", _source.c_str());
        return {};
    }
    // Looked up directly because the field reader below needs the name to be constructed. A
    // missing or non-string name becomes empty.
    const rapidjson::Value* nameValue = LayoutJson::find(entry, "name");
    const std::string name = nameValue && nameValue->IsString() ? nameValue->GetString() : "";
    const LayoutJson fields(entry, _source, name);
    const std::string kindName = fields.string("kind").value_or("");
    const KindEntry* kind = findKind(kindName);
    if (!kind) {
        log("LayoutLoader: %s: unknown node kind \"%s\"; a plain node stands in",
            fields.where().c_str(), kindName.c_str());
        kind = &kKinds[0];
    }
    const Built built = kind->create();
    Node* node = built.node;
    if (!node) return {};
    node->setName(name);
    applyCommon(node, fields);
    if (built.widget) applyWidget(built.widget, fields);
    if (kind->apply) {
        kind->apply(node, fields);
        // The file's size wins over what pictures or text suggested.
        if (auto size = fields.pair("size")) node->setContentSize(Size(size->x, size->y));
    }
    // `info` cannot be null here: make fills it from the same pointer as `node`, which was checked
    // above.
    applyLayoutData(built.info, name, fields);
    addChildren(built, fields, depth);
    return built;
}

void LayoutNodeBuilder::applyCommon(Node* node, const LayoutJson& fields) const {
    if (auto tag = fields.integer("tag")) node->setTag(*tag);
    if (auto anchor = fields.pair("anchor")) node->setAnchorPoint(*anchor);
    if (auto size = fields.pair("size")) node->setContentSize(Size(size->x, size->y));
    if (auto position = fields.pair("position")) node->setPosition(*position);
    if (auto scale = fields.pair("scale")) {
        node->setScaleX(scale->x);
        node->setScaleY(scale->y);
    }
    if (auto rotation = fields.pair("rotation")) {
        node->setRotationSkewX(rotation->x);
        node->setRotationSkewY(rotation->y);
    }
    // addChildren reads this order back when it attaches the node to its parent.
    if (auto z = fields.integer("z")) node->setLocalZOrder(*z);
    if (auto visible = fields.boolean("visible")) node->setVisible(*visible);
    if (auto cascade = fields.boolean("cascadeColor")) node->setCascadeColorEnabled(*cascade);
    if (auto cascade = fields.boolean("cascadeOpacity")) node->setCascadeOpacityEnabled(*cascade);
    if (auto color = fields.color("color")) node->setColor(*color);
    if (auto opacity = fields.byte("opacity")) node->setOpacity(*opacity);
}

void LayoutNodeBuilder::applyWidget(Widget* widget, const LayoutJson& fields) const {
    if (auto swallow = fields.boolean("swallowTouches")) widget->setSwallowTouches(*swallow);
    if (auto touch = fields.boolean("touchEnabled")) widget->setTouchEnabled(*touch);
}

void LayoutNodeBuilder::applyLayoutData(LayoutInfo* info, const std::string& name,
                                        const LayoutJson& fields) const {
    // Without an id of its own the node answers to its name, which may be empty.
    if (auto id = fields.string("timelineId"))
        info->setTimelineId(*id);
    else
        info->setTimelineId(name);
    const rapidjson::Value* data = fields.object("layout");
    if (!data) return;
    const LayoutJson layout(*data, fields.place(), fields.node(), "layout");
    LayoutParameter parameter;
    // A missing number stays unset, which is not the same as 0: "left": 0 pins the node to the
    // parent's left edge, while no "left" lets `right` or `percentX` decide.
    parameter.left = layout.number("left");
    parameter.right = layout.number("right");
    parameter.top = layout.number("top");
    parameter.bottom = layout.number("bottom");
    parameter.percentX = layout.number("percentX");
    parameter.percentY = layout.number("percentY");
    // Percentages are fractions: LayoutPass multiplies them by the parent's length, so 0.5 in a
    // parent 800 wide gives a box of 400.
    parameter.percentWidth = layout.number("percentWidth");
    parameter.percentHeight = layout.number("percentHeight");
    parameter.stretchWidth = layout.boolean("stretchWidth").value_or(false);
    parameter.stretchHeight = layout.boolean("stretchHeight").value_or(false);
    info->setLayoutParameter(parameter);
}

void LayoutNodeBuilder::addChildren(const Built& parent, const LayoutJson& fields, int depth) {
    const rapidjson::Value* children = fields.array("children");
    if (!children) return;
    for (const auto& entry : children->GetArray()) {
        const Built child = buildNode(entry, depth + 1);
        // Each level returns here in turn, so the walk unwinds without building further siblings.
        if (_tooDeep) return;
        if (!child.node) continue;
        // Only widgets can become list items; another node in a list, such as a sprite, is
        // attached as an ordinary child.
        if (parent.list && child.widget)
            parent.list->pushBackCustomItem(child.widget);
        else
            parent.node->addChild(child.node, child.node->getLocalZOrder());
    }
}

}  // namespace engine
