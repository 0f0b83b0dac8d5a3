#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "data/MyInt.h"
#include "engine/base/Ref.h"

class QFGameDataManager;

// Everything the player keeps between runs: switches, language, launch count,
// one-time flags, the gem balance and three carried counters, the stage
// progress of every patient and the sticker unlocks (both kept in the
// catalogue records of QFGameShared). Loaded once from the protected store;
// screens call `FlushGameData` right after a change that must survive. The
// accessors touch memory only.
class QFGameDatas : public engine::Ref {
public:
    static QFGameDatas* getInstance();
    // Drops the record; its store saves once more (tests start each case from
    // the files).
    static void destroyInstance();

    // Loads every field from the store, then stage progress and stickers.
    void UpdateGameData();
    // Writes every field, stage progress and stickers, then saves the store;
    // serialised by the flush lock.
    void FlushGameData();

    // gems := max(0, gems + delta); does not flush.
    void addGems(int delta);
    // Flags kept directly in the store under an arbitrary key (default false);
    // setting does not flush.
    void setAppInstallStutas(const std::string& key, bool flag);
    bool getAppInstallStutas(const std::string& key) const;
    // Whether `key` is one the record itself stores (its fields, stage and
    // sticker lists, instrument locks): a flag kept under such a key would
    // overwrite it.
    static bool isRecordKey(const std::string& key);
    void setPropLockStutas(const std::string& key, bool flag);
    bool getPropLockStutas(const std::string& key) const;

    // "stage_datas": "id,unLockIndex,playIndex" per patient, joined by ';'.
    // Pieces of patients the catalogue does not list are kept as read and
    // written back after the listed ones.
    void loadStagesData();
    void saveStagesData();
    // "sign_datas": "id,isUnLock" per sticker, joined by ';'.
    void loadSignData();
    void saveSignData();

    // Launches counted so far.
    virtual int getLaunchCount() const { return _launchCount; }
    virtual void setLaunchCount(int count) { _launchCount = count; }
    // Effects switch (stored, not read by the game).
    virtual bool getIsEffect() const { return _isEffect; }
    virtual void setIsEffect(bool on) { _isEffect = on; }
    // Music switch.
    virtual bool getIsMusic() const { return _isMusic; }
    virtual void setIsMusic(bool on) { _isMusic = on; }
    // Sound-effects switch.
    virtual bool getIsSound() const { return _isSound; }
    virtual void setIsSound(bool on) { _isSound = on; }
    // Vibration switch (stored, not read by the game).
    virtual bool getIsVibrate() const { return _isVibrate; }
    virtual void setIsVibrate(bool on) { _isVibrate = on; }
    // 0 English, 1 Chinese.
    virtual int getCurLanguage() const { return _curLanguage; }
    virtual void setCurLanguage(int language) { _curLanguage = language; }
    // Seconds since the epoch of the first launch.
    virtual std::int32_t getFirstLaunchTime() const { return _firstLaunchTime; }
    virtual void setFirstLaunchTime(std::int32_t seconds) { _firstLaunchTime = seconds; }
    // The player has been through the rate-us offer.
    virtual bool getIsRateUs() const { return _isRateUs; }
    virtual void setIsRateUs(bool done) { _isRateUs = done; }
    // Stored, not read by any screen.
    virtual bool getIsShowActive() const { return _isShowActive; }
    virtual void setIsShowActive(bool show) { _isShowActive = show; }
    // The lockable patient has been bought.
    virtual bool getIsUnLockRole() const { return _isUnLockRole; }
    virtual void setIsUnLockRole(bool unlocked) { _isUnLockRole = unlocked; }
    // Three dot-separated numbers; read from the store, never written back.
    virtual const std::string& getPromoteVersion() const { return _promoteVersion; }
    virtual void setPromoteVersion(const std::string& version) { _promoteVersion = version; }
    // Display name.
    virtual const std::string& getPlayerName() const { return _playerName; }
    virtual void setPlayerName(const std::string& name) { _playerName = name; }
    // Masked counters; only gems is used by the screens.
    virtual MyInt getMoney() const { return _money; }
    virtual void setMoney(MyInt money) { _money = money; }
    virtual MyInt getGems() const { return _gems; }
    virtual void setGems(MyInt gems) { _gems = gems; }
    virtual MyInt getExp() const { return _exp; }
    virtual void setExp(MyInt exp) { _exp = exp; }
    virtual MyInt getCurLevel() const { return _level; }
    virtual void setCurLevel(MyInt level) { _level = level; }
    // Not stored.
    virtual int getCurGameMode() const { return _curGameMode; }
    virtual void setCurGameMode(int mode) { _curGameMode = mode; }

private:
    QFGameDatas();
    ~QFGameDatas() override;

    // The key, member and default of every field kept in the store.
    struct StoredField;

    QFGameDataManager* _store;
    std::mutex _flushLock;
    // The stored fields take their defaults from the table when the
    // constructor loads them.
    int _launchCount;
    bool _isEffect;
    bool _isMusic;
    bool _isSound;
    bool _isVibrate;
    int _curLanguage;
    std::int32_t _firstLaunchTime;
    bool _isRateUs;
    bool _isShowActive;
    bool _isUnLockRole;
    std::string _promoteVersion;
    std::string _playerName;
    MyInt _money;
    MyInt _gems;
    MyInt _exp;
    MyInt _level;
    // Id and saved text of each "stage_datas" piece whose patient the
    // catalogue does not list, in file order.
    std::vector<std::pair<int, std::string>> _unknownStagePieces;
    int _curGameMode = 0;
};
