#include "data/QFGameDatas.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "data/QFCatalogue.h"
#include "data/QFGameDataManager.h"
#include "data/QFGameShared.h"
#include "engine/base/Singleton.h"

namespace {

// Pieces of a progress list up to (not including) the first one without a
// comma; each piece split at its commas and read with atoi rules.
std::vector<std::vector<int>> decodeProgressList(const std::string& text) {
    std::vector<std::vector<int>> records;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (piece.find(',') == std::string::npos) break;
        std::vector<int> numbers;
        std::size_t numberStart = 0;
        while (numberStart <= piece.size()) {
            std::size_t comma = piece.find(',', numberStart);
            if (comma == std::string::npos) comma = piece.size();
            const long value =
                std::strtol(piece.substr(numberStart, comma - numberStart).c_str(), nullptr, 10);
            numbers.push_back(static_cast<int>(std::clamp<long>(
                value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
            numberStart = comma + 1;
        }
        records.push_back(std::move(numbers));
        start = end + 1;
    }
    return records;
}

std::int32_t toSeconds(double value) {
    if (!(value >= std::numeric_limits<std::int32_t>::min())) return 0;  // also NaN
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

void ensureCatalogue() {
    if (QFGameShared::getInstance()->getRoleInfos().empty()) QFCatalogue::getRoleItemInfoDatas();
}

void ensureStickers() {
    QFGameShared* shared = QFGameShared::getInstance();
    if (shared->getSignProps().empty()) shared->initGameDefaultDatas();
}

}  // namespace

QFGameDatas* QFGameDatas::getInstance() {
    return engine::Singleton<QFGameDatas>::get([] { return new QFGameDatas(); });
}

void QFGameDatas::destroyInstance() {
    engine::Singleton<QFGameDatas>::destroy();
}

QFGameDatas::QFGameDatas() : _store(new QFGameDataManager()) {
    UpdateGameData();
}

QFGameDatas::~QFGameDatas() {
    _store->release();
}

void QFGameDatas::UpdateGameData() {
    _launchCount = _store->getIntegerForKey("launch_count", 0);
    _isEffect = _store->getBoolForKey("is_effect", true);
    _isMusic = _store->getBoolForKey("is_music", true);
    _isSound = _store->getBoolForKey("is_sound", true);
    _isVibrate = _store->getBoolForKey("is_vibrate", true);
    _curLanguage = _store->getIntegerForKey("cur_language", 0);
    _firstLaunchTime = toSeconds(_store->getDoubleForKey("first_launch_time", 0.0));
    _isRateUs = _store->getBoolForKey("is_rateus", false);
    _isShowActive = _store->getBoolForKey("is_showactive", true);
    _isUnLockRole = _store->getBoolForKey("is_unlock_role", false);
    _promoteVersion = _store->getStringForKey("promote_version", "1.1.1");
    _playerName = _store->getStringForKey("player_name", "Player");
    _money.setNum(_store->getIntegerForKey("money", 0));
    _gems.setNum(_store->getIntegerForKey("gems", 0));
    _exp.setNum(_store->getIntegerForKey("exp", 0));
    _level.setNum(_store->getIntegerForKey("level", 1));
    loadStagesData();
    loadSignData();
}

void QFGameDatas::FlushGameData() {
    std::lock_guard<std::mutex> lock(_flushLock);
    _store->setIntegerForKey("launch_count", _launchCount);
    _store->setBoolForKey("is_effect", _isEffect);
    _store->setBoolForKey("is_music", _isMusic);
    _store->setBoolForKey("is_sound", _isSound);
    _store->setBoolForKey("is_vibrate", _isVibrate);
    _store->setIntegerForKey("cur_language", _curLanguage);
    _store->setDoubleForKey("first_launch_time", _firstLaunchTime);
    _store->setBoolForKey("is_rateus", _isRateUs);
    _store->setBoolForKey("is_showactive", _isShowActive);
    _store->setBoolForKey("is_unlock_role", _isUnLockRole);
    _store->setStringForKey("player_name", _playerName);
    _store->setIntegerForKey("money", _money.getNum());
    _store->setIntegerForKey("gems", _gems.getNum());
    _store->setIntegerForKey("exp", _exp.getNum());
    _store->setIntegerForKey("level", _level.getNum());
    saveStagesData();
    saveSignData();
    _store->saveDataFile();
}

void QFGameDatas::addGems(int delta) {
    const std::int64_t sum = static_cast<std::int64_t>(_gems.getNum()) + delta;
    _gems.setNum(
        static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

void QFGameDatas::setAppInstallStutas(const std::string& key, bool flag) {
    _store->setBoolForKey(key, flag);
}

bool QFGameDatas::getAppInstallStutas(const std::string& key) const {
    return _store->getBoolForKey(key, false);
}

void QFGameDatas::setPropLockStutas(const std::string& key, bool flag) {
    _store->setBoolForKey(key, flag);
}

bool QFGameDatas::getPropLockStutas(const std::string& key) const {
    return _store->getBoolForKey(key, false);
}

void QFGameDatas::loadStagesData() {
    ensureCatalogue();
    QFGameShared* shared = QFGameShared::getInstance();
    for (const std::vector<int>& numbers :
         decodeProgressList(_store->getStringForKey("stage_datas", ""))) {
        QFCuravelRoleInfo* role = shared->getRoleInfoByID(numbers[0]);
        if (!role) continue;
        role->setunLockIndex(numbers[1]);
        if (numbers.size() > 2) role->setplayIndex(numbers[2]);
    }
}

void QFGameDatas::saveStagesData() {
    ensureCatalogue();
    std::string text;
    for (const QFCuravelRoleInfo* role : QFGameShared::getInstance()->getRoleInfos()) {
        if (!text.empty()) text += ';';
        text += std::to_string(role->role_id) + ',' + std::to_string(role->getunLockIndex()) + ',' +
                std::to_string(role->getplayIndex());
    }
    _store->setStringForKey("stage_datas", text);
}

void QFGameDatas::loadSignData() {
    ensureStickers();
    QFGameShared* shared = QFGameShared::getInstance();
    for (const std::vector<int>& numbers :
         decodeProgressList(_store->getStringForKey("sign_datas", ""))) {
        QFSignProp* sign = shared->getSignPropInfoById(numbers[0]);
        if (sign) sign->isUnLock = numbers[1];
    }
}

void QFGameDatas::saveSignData() {
    ensureStickers();
    std::string text;
    for (const QFSignProp* sign : QFGameShared::getInstance()->getSignProps()) {
        if (!text.empty()) text += ';';
        text += std::to_string(sign->signId) + ',' + std::to_string(sign->isUnLock);
    }
    _store->setStringForKey("sign_datas", text);
}
