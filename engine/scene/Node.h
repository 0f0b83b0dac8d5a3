#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Action;
class Renderer;

// The scene-graph node. Position is where the anchor point lies in the
// parent's space (whose origin is the parent's bottom-left content corner);
// rotation is in degrees, clockwise-positive. Children are kept sorted by local
// z-order, then by order of arrival; drawing visits children with z < 0, then
// the node, then the rest.
//
// Work queued before a node is on stage (actions, schedules, listeners) is held
// and starts when the node enters the running scene. Clean-up stops actions and
// schedules for good but leaves event listeners, so a node kept alive elsewhere
// and re-added works again; listeners go with the node's destruction.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // ---- hierarchy ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    // Removes `child`; with `cleanup` its actions and schedules stop for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return _parent; }
    // Children in drawing order: local z, then order of arrival.
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // ---- properties ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    virtual const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return _contentSize; }

    // Position marks the bottom-left corner instead of the anchor (layers);
    // scale and rotation still turn about the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setScale(float scale);
    virtual float getScale() const { return _scaleX; }
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return _scaleY; }

    // Plain rotation sets both halves of the rotation pair.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return _rotationX; }
    virtual void setRotationSkewX(float degrees);
    virtual float getRotationSkewX() const { return _rotationX; }
    virtual void setRotationSkewY(float degrees);
    virtual float getRotationSkewY() const { return _rotationY; }

    // An invisible node is not drawn, nor is its subtree.
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Sequence number of arrival among siblings; breaks ties of equal z.
    std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    virtual void setTag(int tag) { _tag = tag; }
    virtual int getTag() const { return _tag; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual const std::string& getName() const { return _name; }

    // Opacity and colour multiply the node's own drawing. With cascading on,
    // children see `displayed = parent displayed x own / 255`.
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return _realOpacity; }
    virtual std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeColorEnabled() const { return _cascadeColor; }
    // Recomputes this node's displayed value from its parent's and passes it on
    // to children that cascade. Called by the setters; overridable by nodes
    // that draw through sub-objects.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- stage ----
    // Whether the node is in the running scene.
    bool isRunning() const { return _running; }
    // Called when the node (and recursively its children) joins the running
    // scene: held work starts. Overrides must call the base.
    virtual void onEnter();
    // Called when the node (and its children) leaves the running scene; its
    // actions, schedules and listeners are paused. Overrides must call the base.
    virtual void onExit();
    // Stops every action and schedule of the node for good, then recurses into
    // the children through their own clean-up. Overrides must call the base.
    virtual void cleanup();

    // ---- actions ----
    // Runs `action` on this node (held until the node is on stage). An action
    // object runs on one node only; a second run of the same object is refused.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- scheduling ----
    // Per-frame update: `update(dt)` is called every frame while on stage.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Called every frame after `scheduleUpdate`; does nothing by default.
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (0 = every frame), first one
    // interval from now, at most once per frame, with the time since the last
    // call. Scheduling an existing key again changes its interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Freezes (or thaws) this node's update, schedules, actions and event
    // listeners. Not recursive.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // ---- space conversion ----
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The axis-aligned box, in the parent's space, of the content rectangle
    // after scale and rotation.
    Rect getBoundingBox() const;

    // ---- drawing ----
    // Computes this node's world transform from the parent's and draws the
    // subtree in order. `renderer` may be null (transforms only).
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Draws the node itself with its world transform; nothing by default.
    virtual void draw(Renderer* renderer, const AffineTransform& transform);
    // The world transform computed by the last visit.
    const AffineTransform& getWorldTransformCache() const { return _worldTransform; }

protected:
    Node();
    virtual bool init();

    // Re-sorts the children after a z-order change.
    void sortChildren();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    void markTransformDirty() { _transformDirty = _worldDirty = true; }

    // What the frame's visit and the actions' steps touch comes first, so a
    // node's per-frame work reads three cache lines rather than four.
    Node* _parent = nullptr;
    std::vector<Node*> _children;  // retained

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotationX = 0.0f;
    float _rotationY = 0.0f;
    int _localZOrder = 0;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    mutable bool _transformDirty = true;  // the local transform is out of date
    bool _worldDirty = true;              // moved since the last visit
    AffineTransform _worldTransform;
    // A process-wide unique number given each time the world transform the
    // visit computes differs from the last one (0: never left the identity),
    // and the parent's number when this node's world was last computed. A
    // clean node whose parent's number is unchanged keeps its world as it is.
    std::uint64_t _worldStamp = 0;
    std::uint64_t _parentStampSeen = 0;
    mutable AffineTransform _localTransform;
    std::uint8_t _realOpacity = 255;
    std::uint8_t _displayedOpacity = 255;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    Color3B _realColor;
    Color3B _displayedColor;

    bool _running = false;
    bool _paused = false;
    std::uint64_t _orderOfArrival = 0;
    int _tag = kInvalidTag;
    std::string _name;
};

}  // namespace engine
