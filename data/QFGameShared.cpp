/*
 * Holds the lists and choices that screens share, and answers questions over them with linear
 * searches that give the first match or null. Catalogue patients and seated patients are separate
 * lists joined by role id, which is how a random draw steers clear of someone already seated. The
 * lists start empty: stickers are appended here, while the other lists are filled through the
 * mutable references the class hands out. The rest is stateless help with animations and cache
 * clearing, and the language-dependent file name is the one place that reads the progress record.
 */
#include "data/QFGameShared.h"

#include <array>
#include <vector>

#include "data/QFGameDatas.h"
#include "data/QFGameUtils.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/resources/Animate.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace {

// Resource paths of the patients, by role id - 1.
constexpr std::array<const char*, 6> kRoleResPaths = {"dashu", "cs", "player", "gw", "rz", "rzr"};

// A target scale per axis. The values are absolute, so successive steps replace one another
// instead of multiplying up.
struct ScaleStep {
    float x;
    float y;
};

constexpr float kReboundStepSeconds = 0.1f;
// The dips shrink from 0.15 to 0.075 to 0.025, so the bounce dies away. The last step has to be 1
// on both axes, or the button would stay scaled after the press.
constexpr std::array<ScaleStep, 6> kRebound = {
    {{0.85f, 0.85f}, {1.0f, 1.0f}, {0.925f, 0.925f}, {1.0f, 1.0f}, {0.975f, 0.975f}, {1.0f, 1.0f}}};
// While one axis is squashed the other is back at 1, and the last step again restores full size.
constexpr std::array<ScaleStep, 6> kRebound2 = {
    {{0.7f, 1.0f}, {1.0f, 0.7f}, {0.85f, 1.0f}, {1.0f, 0.985f}, {0.95f, 1.0f}, {1.0f, 1.0f}}};

// Chains the steps in table order; six steps of 0.1 s make 0.6 s in all.
engine::Sequence* scaleSteps(const std::array<ScaleStep, 6>& steps) {
    std::vector<engine::FiniteTimeAction*> actions;
    for (const ScaleStep& step : steps)
        actions.push_back(engine::ScaleTo::create(kReboundStepSeconds, step.x, step.y));
    return engine::Sequence::create(actions);
}

// The pattern must hold exactly one int conversion, because the index is the only argument passed.
// With index 3, "xt_%d.png" gives "xt_3.png".
std::string frameName(const std::string& format, int index) {
    // The format is the caller's frame pattern, e.g. "xt_%d.png".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return engine::formatString(format.c_str(), index);
#pragma GCC diagnostic pop
}

// Collects the frames `frameAt` finds for first..last into a run-once action.
template <typename FrameAt>
engine::Animate* framesAnimate(const std::string& format, int first, int last, float delay,
                               FrameAt frameAt) {
    // Each name is offered to `frameAt`, which decides whether a frame is added, so a gap in the
    // numbering shortens the animation instead of ending it. With `first` above `last` no frame is
    // added.
    engine::Animation* animation = engine::Animation::create();
    for (int i = first; i <= last; ++i)
        frameAt(*animation, frameName(format, i));
    animation->setDelayPerUnit(delay);
    return engine::Animate::create(animation);
}

// Searches in list order, so among duplicate ids or names the earliest entry wins. The list keeps
// its own hold on the item; a caller that needs it after its removal must hold a reference too.
template <typename T, typename Match>
T* findFirst(const engine::RefVector<T>& list, Match match) {
    for (T* item : list)
        if (match(*item)) return item;
    return nullptr;
}

}  // namespace

// The constructor is private, so the creating lambda has to be written inside a member.
QFGameShared* QFGameShared::getInstance() {
    return engine::Singleton<QFGameShared>::get([] { return new QFGameShared(); });
}

void QFGameShared::destroyInstance() {
    engine::Singleton<QFGameShared>::destroy();
}

// The index is kept even when it is out of range, so `getRoleResIndex` can return -1 or 6 while
// the path is empty. Role id 1 means index 0 and the path "dashu".
void QFGameShared::setRoleResPath(int index) {
    _roleResIndex = index;
    const bool known = index >= 0 && index < static_cast<int>(kRoleResPaths.size());
    _roleResPath = known ? kRoleResPaths[static_cast<std::size_t>(index)] : "";
}

QFCuravelRoleInfo* QFGameShared::getRoleInfoByID(int id) const {
    return findFirst(_roleInfos,
                     [id](const QFCuravelRoleInfo& info) { return info.role_id == id; });
}

QFCurRoleInfo* QFGameShared::getCurRoleInfoByName(const std::string& name) const {
    return findFirst(_curRoleInfos,
                     [&](const QFCurRoleInfo& info) { return info.getroleSpName() == name; });
}

QFSignProp* QFGameShared::getSignPropInfoById(int id) const {
    return findFirst(_signProps, [id](const QFSignProp& sign) { return sign.signId == id; });
}

QFPropBaseData* QFGameShared::getPropBaseDataByName(const std::string& name) const {
    return findFirst(_propBaseDatas,
                     [&](const QFPropBaseData& prop) { return prop.EN_Name == name; });
}

QFPropHelpImg* QFGameShared::getHelpImgInfoByName(const std::string& name) const {
    return findFirst(_helpImgs, [&](const QFPropHelpImg& help) { return help.prop_name == name; });
}

// The search gives null when the id is not seated and the negation turns that into true, so an
// empty hall accepts everyone.
bool QFGameShared::isAddCurRoleInfoData(int id) const {
    return !findFirst(_curRoleInfos, [id](const QFCurRoleInfo& info) { return info.roleId == id; });
}

// Draws once over the whole catalogue, and again among the unseated only if the first draw hit a
// seated patient. Unseated patients stay equally likely: with four patients and one seated, each
// of the other three gets 1/4 + 1/4 * 1/3 = 1/3.
QFCuravelRoleInfo* QFGameShared::getRandomRoleInfo() const {
    // Without this check `last` would be -1 and the draw would index an empty list.
    if (_roleInfos.empty()) return nullptr;
    const int last = static_cast<int>(_roleInfos.size()) - 1;
    QFCuravelRoleInfo* drawn =
        _roleInfos[static_cast<std::size_t>(QFGameUtils::getRandomInt(0, last))];
    if (isAddCurRoleInfoData(drawn->role_id)) return drawn;
    if (static_cast<int>(_curRoleInfos.size()) >= kMaxSeatedPatients) return nullptr;
    // Drawing again until an unseated patient comes up is the same as one
    // draw among the unseated ones, and that always ends.
    std::vector<QFCuravelRoleInfo*> unseated;
    for (QFCuravelRoleInfo* info : _roleInfos)
        if (isAddCurRoleInfoData(info->role_id)) unseated.push_back(info);
    // A catalogue shorter than the seat limit can be fully seated at this point, and the draw
    // below needs at least one entry.
    if (unseated.empty()) return nullptr;
    return unseated[static_cast<std::size_t>(
        QFGameUtils::getRandomInt(0, static_cast<int>(unseated.size()) - 1))];
}

// Ids run from 0 to 44, with 0 to 4 unlocked. The list is not cleared first, so call this once per
// instance; a second call would append duplicates that `getSignPropInfoById` never reaches.
void QFGameShared::initGameDefaultDatas() {
    for (int id = 0; id < kStickerCount; ++id)
        _signProps.pushBack(QFSignProp::create(id, id < kUnlockedStickers ? 1 : 0));
}

// The language is read on each call, so a switch shows in the next name built, not in names
// already handed out.
std::string QFGameShared::getResNameML(const std::string& name) const {
    return name + (QFGameDatas::getInstance()->getCurLanguage() == 1 ? "_cn.png" : ".png");
}

engine::Animate* QFGameShared::createAnimate(const std::string& format, int first, int last,
                                             float delay) {
    // Looks in the cache only, so the sheet that holds the frames has to be loaded beforehand.
    return framesAnimate(format, first, last, delay,
                         [](engine::Animation& animation, const std::string& name) {
                             engine::SpriteFrame* frame =
                                 engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
                             if (frame) animation.addSpriteFrame(frame);
                         });
}

engine::Animate* QFGameShared::createAnimateByTexture(const std::string& format, int first,
                                                      int last, float delay) {
    // Works from image file names, so no sheet has to be loaded first.
    return framesAnimate(format, first, last, delay,
                         [](engine::Animation& animation, const std::string& name) {
                             animation.addSpriteFrameWithFile(name);
                         });
}

engine::Sequence* QFGameShared::createReboundAnimate() {
    return scaleSteps(kRebound);
}

engine::Sequence* QFGameShared::createRebound2Animate() {
    return scaleSteps(kRebound2);
}

// Goes from users to what they use: animations refer to frames and frames to textures, so each
// cache lets go before the one it depends on is emptied.
void QFGameShared::removeAllImgRes() {
    engine::AnimationCache::getInstance().removeAllAnimations();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

// The frames go before the texture they are cut from. `name` carries neither folder nor extension.
void QFGameShared::removeOnePlistFile(const std::string& name) {
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("ImgRes/" + name + ".plist");
    removeOnePngFile(name);
}

void QFGameShared::removeOnePngFile(const std::string& name) {
    engine::TextureCache::getInstance().removeTextureForKey("ImgRes/" + name + ".png");
}
