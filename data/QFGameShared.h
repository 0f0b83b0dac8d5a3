#pragma once

#include <string>

#include "data/QFCurRoleInfo.h"
#include "data/QFCuravelRoleInfo.h"
#include "data/QFPropBaseData.h"
#include "data/QFPropHelpImg.h"
#include "data/QFSignProp.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace engine {
class Animate;
class Sequence;
}  // namespace engine

// The run-time state screens hand to one another: the chosen patient and
// stage, two one-shot flags and the catalogue lists. Nothing here is stored;
// the progress record saves what must survive.
class QFGameShared : public engine::Ref {
public:
    static constexpr int kStickerCount = 45;
    static constexpr int kUnlockedStickers = 5;
    static constexpr int kMaxSeatedPatients = 6;

    static QFGameShared* getInstance();
    // Drops the instance and its lists (tests start each case afresh).
    static void destroyInstance();

    // The stage chosen on the stage screen, 1 to 7.
    virtual int getCurStageIndex() const { return _curStageIndex; }
    virtual void setCurStageIndex(int index) { _curStageIndex = index; }
    // Whether the next stage screen shows the patient notice.
    virtual bool getIsShowRoleNotice() const { return _isShowRoleNotice; }
    virtual void setIsShowRoleNotice(bool show) { _isShowRoleNotice = show; }
    // Whether the hall may still show its pointing-hand hint in this run.
    virtual bool getIsShowGuide() const { return _isShowGuide; }
    virtual void setIsShowGuide(bool show) { _isShowGuide = show; }

    // Chooses the patient by resource index (its role id - 1); an index
    // outside the six patients gives an empty path.
    void setRoleResPath(int index);
    const std::string& getRoleResPath() const { return _roleResPath; }
    int getRoleResIndex() const { return _roleResIndex; }

    // Lookups; null when nothing matches.
    QFCuravelRoleInfo* getRoleInfoByID(int id) const;
    QFCurRoleInfo* getCurRoleInfoByName(const std::string& name) const;
    QFSignProp* getSignPropInfoById(int id) const;
    QFPropBaseData* getPropBaseDataByName(const std::string& name) const;
    QFPropHelpImg* getHelpImgInfoByName(const std::string& name) const;
    // True when no seated patient has that role id.
    bool isAddCurRoleInfoData(int id) const;
    // A random catalogue patient who is not seated, or null when the hall is
    // full or everyone is seated.
    QFCuravelRoleInfo* getRandomRoleInfo() const;

    // Appends the 45 stickers; the first five start unlocked.
    void initGameDefaultDatas();
    // `name` + "_cn.png" in Chinese, `name` + ".png" otherwise.
    std::string getResNameML(const std::string& name) const;

    // A run-once animation of the frames named by the printf-style `format`
    // with first..last (inclusive), `delay` seconds each: from the sprite-frame
    // cache, or for the ...ByTexture form from image files of those names.
    // Frames that cannot be found are left out; null when none is found.
    static engine::Animate* createAnimate(const std::string& format, int first, int last,
                                          float delay);
    static engine::Animate* createAnimateByTexture(const std::string& format, int first, int last,
                                                   float delay);
    // The pressed-button feedback: six 0.1 s scale steps to 0.85, 1, 0.925,
    // 1, 0.975, 1; the second form squashes x and y in turn.
    static engine::Sequence* createReboundAnimate();
    static engine::Sequence* createRebound2Animate();
    // Drops every cached animation, sprite frame and texture.
    static void removeAllImgRes();
    // Drops the sheet "ImgRes/<name>.plist" with its frames and its texture
    // "ImgRes/<name>.png"; the second form only the texture.
    static void removeOnePlistFile(const std::string& name);
    static void removeOnePngFile(const std::string& name);

    engine::RefVector<QFCuravelRoleInfo>& getRoleInfos() { return _roleInfos; }
    engine::RefVector<QFCurRoleInfo>& getCurRoleInfos() { return _curRoleInfos; }
    engine::RefVector<QFPropBaseData>& getPropBaseDatas() { return _propBaseDatas; }
    engine::RefVector<QFSignProp>& getSignProps() { return _signProps; }
    engine::RefVector<QFPropHelpImg>& getHelpImgs() { return _helpImgs; }

private:
    QFGameShared() = default;

    std::string _roleResPath;
    int _roleResIndex = 0;
    int _curStageIndex = 0;
    bool _isShowRoleNotice = true;
    bool _isShowGuide = true;
    engine::RefVector<QFCuravelRoleInfo> _roleInfos;
    engine::RefVector<QFCurRoleInfo> _curRoleInfos;
    engine::RefVector<QFPropBaseData> _propBaseDatas;
    engine::RefVector<QFSignProp> _signProps;
    engine::RefVector<QFPropHelpImg> _helpImgs;
};
