/*
 * Implements the scene tree: a node retains its children, keeps them in draw order, and passes
 * stage events, opacity, colour and transforms down to them. Actions, timers and listeners live in
 * the director's services under the node as target; entering and leaving the stage resumes and
 * pauses them, and clean-up drops the actions and timers. Transforms are cached and recomputed
 * when stale. Stage callbacks may run game code that alters the tree, so those walks use retained
 * snapshots or search the child list again.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

// One rising counter serves all nodes, so a larger number means a later arrival under whichever
// parent.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Numbers are unique across nodes, so a child that remembers one can tell that its parent's world
// transform has been replaced.
std::uint64_t nextWorldStamp() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Insertion and sorting share this order, and visit relies on it: lower z first, then earlier
// arrival.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}
EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children outlive their parent only if someone else retains them.
    for (Node* child : _children) {
        // Cleared before the release, since a child that survives would otherwise point at a
        // destroyed parent.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    Director* director = Director::getInstance();
    // The services may still hold callbacks that captured this node, such as the one from
    // scheduleUpdate, so they must be dropped before its memory goes.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return createWith(new Node(), &Node::init);
}

bool Node::init() {
    return true;
}

// ---- hierarchy ----

void Node::addChild(Node* child) {
    addChild(child, 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // To move a node, detach it first. Passing false for clean-up keeps its actions and timers,
    // but the caller then needs a reference of its own, as detaching releases the parent's.
    if (child->_parent) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    // Linked before onEnter, so the child's enter code can already reach its parent.
    insertChild(child, localZOrder);
    if (_running) {
        child->onEnter();
    }
    if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    child->_worldDirty = true;
    // The fresh arrival number puts the child after its equals: among z orders -1, 0, 0, 2 a new 0
    // goes in at index 3.
    auto pos = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(pos, child);
}

void Node::sortChildren() {
    std::stable_sort(_children.begin(), _children.end(), drawsBefore);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(static_cast<std::size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // This reference keeps the child alive through the callbacks and the parent's release. The
    // index is trusted only for this read; afterwards the child is searched for by pointer.
    RefPtr<Node> child(_children[index]);
    // Exit and clean-up may run game code that changes this child list.
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    auto it = std::find(_children.begin(), _children.end(), child.get());
    if (it == _children.end()) return;  // removed meanwhile by the code above
    _children.erase(it);
    child->_parent = nullptr;
    child->release();
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is read afresh on each pass, so children added by exit or clean-up code are removed
    // too. Working from the back avoids shifting the rest.
    while (!_children.empty())
        detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in draw order wins, so a z change can alter the result.
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

// ---- properties ----

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotationX = _rotationY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    _rotationX = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    _rotationY = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    _visible = visible;
}

void Node::setLocalZOrder(int z) {
    // Without this return, setting the same order again would move the node behind its equals in
    // the list and draw it over them.
    if (z == _localZOrder) return;
    _localZOrder = z;
    if (_parent) {
        // A node whose order changes comes after its new equals.
        _orderOfArrival = nextOrderOfArrival();
        _parent->sortChildren();
    }
}

void Node::setOpacity(std::uint8_t opacity) {
    _realOpacity = opacity;
    std::uint8_t parentOpacity = 255;
    if (_parent && _parent->_cascadeOpacity) parentOpacity = _parent->_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Integer division rounds down: 128 under a parent showing 128 gives 16384 / 255 = 64. The
    // product is computed as int, so it cannot overflow a byte. The own value stays in
    // _realOpacity, so repeated updates lose nothing.
    _displayedOpacity = static_cast<std::uint8_t>(_realOpacity * parentOpacity / 255);
    if (!_cascadeOpacity) return;
    for (Node* child : _children)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = Color3B::white();
    if (_parent && _parent->_cascadeColor) parentColor = _parent->_displayedColor;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor.r = static_cast<std::uint8_t>(_realColor.r * parentColor.r / 255);
    _displayedColor.g = static_cast<std::uint8_t>(_realColor.g * parentColor.g / 255);
    _displayedColor.b = static_cast<std::uint8_t>(_realColor.b * parentColor.b / 255);
    if (!_cascadeColor) return;
    for (Node* child : _children)
        child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Switching off passes full opacity, which undoes the parent's share: a child of 200 under 64
    // showed 50 and returns to 200.
    const std::uint8_t passOn = enabled ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(passOn);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    const Color3B passOn = enabled ? _displayedColor : Color3B::white();
    for (Node* child : _children)
        child->updateDisplayedColor(passOn);
}

// ---- stage ----

void Node::onEnter() {
    // Set before the children enter, so a child added by their enter code is entered at once by
    // addChild. The running test below keeps a child that was removed and added again meanwhile
    // from entering twice.
    _running = true;
    // Children may be added or removed by their own onEnter; walk a snapshot.
    std::vector<RefPtr<Node>> snapshot(_children.begin(), _children.end());
    for (const RefPtr<Node>& child : snapshot)
        if (child->_parent == this && !child->_running) child->onEnter();
    // A node paused by hand stays paused on entering; resume() starts its services later.
    if (!_paused) {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
        dispatcher().resumeEventListenersForTarget(this);
    }
}

void Node::onExit() {
    // Leaving the stage only pauses, so a node removed without clean-up carries on where it
    // stopped once it is added again.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    dispatcher().pauseEventListenersForTarget(this);
    _running = false;
    std::vector<RefPtr<Node>> snapshot(_children.begin(), _children.end());
    for (const RefPtr<Node>& child : snapshot)
        if (child->_parent == this && child->_running) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Unlike onExit, this reaches children whether or not they are running, so a subtree that is
    // off stage is cleaned as well.
    std::vector<RefPtr<Node>> snapshot(_children.begin(), _children.end());
    for (const RefPtr<Node>& child : snapshot)
        child->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // The refused action is still returned, so a non-null result does not prove that it started.
    if (action->getOriginalTarget()) {
        log("Node::runAction: an action object runs once, on one node; refused");
        return action;
    }
    // Off stage or paused, the action is added in a paused state and waits for onEnter or resume.
    // The scheduling calls below pass the same condition.
    actions().addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    // No target is passed, so this is not limited to actions of this node.
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ----

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, !_running || _paused);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0.0f,
                         !_running || _paused, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // The whole wait is in the delay; interval and repeat count are both zero.
    scheduler().schedule(std::move(callback), this, 0.0f, 0, delay, !_running || _paused, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::pause() {
    _paused = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    dispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    if (!_running) return;  // resumes on entering the stage
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    dispatcher().resumeEventListenersForTarget(this);
}

// ---- space conversion ----

AffineTransform Node::getNodeToParentTransform() const {
    // Reading the matrix here clears _transformDirty but leaves _worldDirty set. The two are
    // separate so that a conversion between frames cannot hide a move from visit.
    if (!_transformDirty) return _localTransform;
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    // Clockwise-positive degrees in a y-up space: the x axis turns towards -y.
    const float rx = _rotationX * kDegToRad;
    const float ry = _rotationY * kDegToRad;
    AffineTransform t;
    // The upright case needs no trigonometry and keeps the zero terms exact.
    if (rx == 0.0f && ry == 0.0f) {
        t.a = _scaleX;
        t.d = _scaleY;
    } else {
        // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0: the x axis points down
        // and the y axis right, a clockwise quarter turn.
        t.a = _scaleX * std::cos(rx);
        t.b = -_scaleX * std::sin(rx);
        t.c = _scaleY * std::sin(ry);
        t.d = _scaleY * std::cos(ry);
    }
    const Vec2 anchor = getAnchorPointInPoints();
    // The anchor lands on the position; layers put their bottom-left there.
    const Vec2 pivot = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    // Chosen so that the anchor maps onto the pivot. Size 100 x 50, anchor (0.5, 0.5), scale 2 and
    // position (200, 100) give an anchor of (50, 25) and tx = 200 - 100 = 100, ty = 100 - 50 = 50.
    // With the anchor ignored, the pivot is (250, 125) and the offset (150, 75).
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    _localTransform = t;
    _transformDirty = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Built from the local matrices up to the root instead of the _worldTransform kept by visit,
    // so a move made since the last draw already counts. The parent goes on the left because the
    // node's own matrix applies first.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // Here (0, 0) means the anchor point: for a 100 x 50 node anchored at its centre it stands for
    // (50, 25) from the bottom-left corner.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    // Given in the parent's space and from this node's own content size; children that stick out
    // do not count.
    return getNodeToParentTransform().apply(
        Rect{0.0f, 0.0f, _contentSize.width, _contentSize.height});
}

// ---- drawing ----

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Skips the whole subtree and leaves the dirty flag and stamps alone, so a move made while
    // hidden is picked up on the first visible visit.
    if (!_visible) return;
    // Most nodes stand still most frames: their world transform is only
    // recomputed when they or their parent moved. A transform handed in from
    // elsewhere (a root, a capture) is always applied.
    const bool fromParent = _parent && &parentTransform == &_parent->_worldTransform;
    if (_worldDirty || !fromParent || _parent->_worldStamp != _parentStampSeen) {
        const AffineTransform world = parentTransform * getNodeToParentTransform();
        // A recomputed but equal matrix keeps its stamp, so children that have not moved skip
        // their own work.
        if (world != _worldTransform) {
            _worldTransform = world;
            _worldStamp = nextWorldStamp();
        }
        _worldDirty = false;
        _parentStampSeen = fromParent ? _parent->_worldStamp : 0;
    }
    std::size_t i = 0;
    // Children with a negative order are drawn behind this node; the second loop carries on from
    // the same index with the rest in front. The size is tested on each step, so a list that
    // shrinks during the walk is not overrun.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, _worldTransform);
    draw(renderer, _worldTransform);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer, _worldTransform);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
