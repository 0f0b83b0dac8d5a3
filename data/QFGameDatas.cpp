/*
 * Holds the player's progress in typed fields and moves it to and from the key-value store. One
 * table of keys, members and fallbacks drives the loading and saving of the plain fields. Two
 * further keys hold lists such as "1,2,3;2,0,1", which are spread over the patient and sticker
 * records of QFGameShared, so those records are loaded first where their list is empty.
 * Construction opens the store and then loads everything; FlushGameData() copies it all back and
 * writes the file.
 */
#include "data/QFGameDatas.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>
#include <variant>
#include <vector>

#include "data/QFCatalogue.h"
#include "data/QFGameDataManager.h"
#include "data/QFGameShared.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"

namespace {

// One list entry, both as read and as numbers; the text is kept so that an entry nobody claims can
// be written back unchanged.
struct ProgressPiece {
    std::string text;
    std::vector<int> numbers;
};

// Pieces of a progress list up to (not including) the first one without a
// comma; each piece split at its commas and read with atoi rules.
std::vector<ProgressPiece> decodeProgressList(const std::string& text) {
    std::vector<ProgressPiece> records;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        ProgressPiece record{text.substr(start, end - start), {}};
        const std::string& piece = record.text;
        // Ends the list at an empty text or a malformed piece: "1,2;7;3,1" yields only "1,2". It
        // also guarantees at least two numbers in each record, which is why the callers read
        // numbers[0] and numbers[1] unchecked.
        if (piece.find(',') == std::string::npos) break;
        std::size_t numberStart = 0;
        while (numberStart <= piece.size()) {
            std::size_t comma = piece.find(',', numberStart);
            if (comma == std::string::npos) comma = piece.size();
            const long value =
                std::strtol(piece.substr(numberStart, comma - numberStart).c_str(), nullptr, 10);
            // strtol gives 0 for an empty or non-numeric part. A value beyond int is limited
            // rather than cut off, so 3000000000 becomes 2147483647.
            record.numbers.push_back(static_cast<int>(std::clamp<long>(
                value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
            numberStart = comma + 1;
        }
        // `piece` refers to this record's text, so the record may be moved only after the loop
        // above is done with it.
        records.push_back(std::move(record));
        start = end + 1;
    }
    return records;
}

// Converting a double outside the integer's range is undefined, so the range is checked first: too
// large a value stops at 2147483647, too small a one reads as 0. Fractions are cut off.
std::int32_t toSeconds(double value) {
    if (!(value >= std::numeric_limits<std::int32_t>::min())) return 0;  // also NaN
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// An empty list is the only sign of a missing load, so a load that failed is tried again on the
// next call.
void ensureCatalogue() {
    if (QFGameShared::getInstance()->getRoleInfos().empty()) QFCatalogue::getRoleItemInfoDatas();
}

void ensureStickers() {
    QFGameShared* shared = QFGameShared::getInstance();
    if (shared->getSignProps().empty()) shared->initGameDefaultDatas();
}

// Joins several lambdas into one callable, from which std::visit picks by the field's type. A new
// kind of field without its own lambda does not compile, in load() as well as in save().
template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14, the fuzz build).
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

// Flush writes the fields in table order, which is the key order of every
// save file: keep it.
struct QFGameDatas::StoredField {
    template <typename T, typename Fallback = T>
    struct Typed {
        // A pointer to member, so that one static table serves whatever record is passed to load()
        // or save().
        T QFGameDatas::*member;
        // Has the type handed to the store's getter, which may differ from the member's: an int
        // for a MyInt, a double for whole seconds.
        Fallback fallback;
    };
    using Int = Typed<int>;
    using Flag = Typed<bool>;
    using Text = Typed<std::string, const char*>;
    using Counter = Typed<MyInt, int>;
    // Whole seconds, kept in the store as a double.
    using Seconds = Typed<std::int32_t, double>;

    const char* key;
    std::variant<Int, Flag, Text, Counter, Seconds> field;
    // When false, FlushGameData() skips the field, though it is still loaded and still counts as a
    // record key.
    bool writtenByFlush = true;

    static std::span<const StoredField> all() {
        // Static because the returned span only points at the rows. A new plain field needs just a
        // row here to be loaded, saved and known to isRecordKey().
        static const StoredField fields[] = {
            {"launch_count", Int{&QFGameDatas::_launchCount, 0}},
            {"is_effect", Flag{&QFGameDatas::_isEffect, true}},
            {"is_music", Flag{&QFGameDatas::_isMusic, true}},
            {"is_sound", Flag{&QFGameDatas::_isSound, true}},
            {"is_vibrate", Flag{&QFGameDatas::_isVibrate, true}},
            {"cur_language", Int{&QFGameDatas::_curLanguage, 0}},
            {"first_launch_time", Seconds{&QFGameDatas::_firstLaunchTime, 0.0}},
            {"is_rateus", Flag{&QFGameDatas::_isRateUs, false}},
            {"is_showactive", Flag{&QFGameDatas::_isShowActive, true}},
            {"is_unlock_role", Flag{&QFGameDatas::_isUnLockRole, false}},
            // Read, never written back.
            {"promote_version", Text{&QFGameDatas::_promoteVersion, "1.1.1"}, false},
            {"player_name", Text{&QFGameDatas::_playerName, "Player"}},
            {"money", Counter{&QFGameDatas::_money, 0}},
            {"gems", Counter{&QFGameDatas::_gems, 0}},
            {"exp", Counter{&QFGameDatas::_exp, 0}},
            {"level", Counter{&QFGameDatas::_level, 1}},
        };
        return fields;
    }

    void load(QFGameDatas& record, const QFGameDataManager& store) const {
        std::visit(
            Overloaded{
                [&](const Int& f) { record.*f.member = store.getIntegerForKey(key, f.fallback); },
                [&](const Flag& f) { record.*f.member = store.getBoolForKey(key, f.fallback); },
                [&](const Text& f) { record.*f.member = store.getStringForKey(key, f.fallback); },
                [&](const Counter& f) {
                    (record.*f.member).setNum(store.getIntegerForKey(key, f.fallback));
                },
                [&](const Seconds& f) {
                    record.*f.member = toSeconds(store.getDoubleForKey(key, f.fallback));
                },
            },
            field);
    }

    void save(const QFGameDatas& record, QFGameDataManager& store) const {
        std::visit(
            Overloaded{
                [&](const Int& f) { store.setIntegerForKey(key, record.*f.member); },
                [&](const Flag& f) { store.setBoolForKey(key, record.*f.member); },
                [&](const Text& f) { store.setStringForKey(key, record.*f.member); },
                [&](const Counter& f) { store.setIntegerForKey(key, (record.*f.member).getNum()); },
                [&](const Seconds& f) { store.setDoubleForKey(key, record.*f.member); },
            },
            field);
    }
};

QFGameDatas* QFGameDatas::getInstance() {
    return engine::Singleton<QFGameDatas>::get([] { return new QFGameDatas(); });
}

void QFGameDatas::destroyInstance() {
    engine::Singleton<QFGameDatas>::destroy();
}

// The store must exist before UpdateGameData() reads from it; its constructor has already opened
// the file or fallen back to the backup or an empty document.
QFGameDatas::QFGameDatas() : _store(new QFGameDataManager()) {
    UpdateGameData();
}

QFGameDatas::~QFGameDatas() {
    // The store saves once more when it is destroyed, but the fields are not copied into it here:
    // changes must have been flushed before.
    _store->release();
}

// Reads from the open store, not from the disk again, and overwrites the fields, so changes not
// yet flushed are replaced by the stored values.
void QFGameDatas::UpdateGameData() {
    for (const StoredField& field : StoredField::all())
        field.load(*this, *_store);
    loadStagesData();
    loadSignData();
}

void QFGameDatas::FlushGameData() {
    // Keeps two flushes from mixing their writes to the store and to the file.
    std::lock_guard<std::mutex> lock(_flushLock);
    for (const StoredField& field : StoredField::all())
        if (field.writtenByFlush) field.save(*this, *_store);
    // Both lists have to be in the store before saveDataFile(), which prints the document as it
    // stands at that moment.
    saveStagesData();
    saveSignData();
    // Once the save has landed: what a crash after this point must not lose.
    if (_store->saveDataFile())
        engine::log("record: saved stages [%s]",
                    _store->getStringForKey("stage_datas", "").c_str());
}

void QFGameDatas::addGems(int delta) {
    // Added in 64 bits so the sum cannot overflow before it is limited: 5 gems and a delta of -8
    // give 0, and a full balance stays at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(_gems.getNum()) + delta;
    _gems.setNum(
        static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
}

// The flag has no field in the record: it goes straight to the store under the caller's key and
// reaches the disk with the next save.
void QFGameDatas::setAppInstallStutas(const std::string& key, bool flag) {
    _store->setBoolForKey(key, flag);
}

bool QFGameDatas::getAppInstallStutas(const std::string& key) const {
    return _store->getBoolForKey(key, false);
}

// Callers' keys share one flat store with the record's own, and this tells them apart. The two
// list keys are not in the table and are named by hand, so another list key would have to be added
// here too.
bool QFGameDatas::isRecordKey(const std::string& key) {
    if (key.starts_with("Panel_Lock_") || key == "stage_datas" || key == "sign_datas") return true;
    for (const StoredField& field : StoredField::all())
        if (key == field.key) return true;
    return false;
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
    // Emptied first, or a second load would collect the same pieces twice and the next save would
    // write them twice.
    _unknownStagePieces.clear();
    for (ProgressPiece& piece : decodeProgressList(_store->getStringForKey("stage_datas", ""))) {
        const std::vector<int>& numbers = piece.numbers;
        QFCuravelRoleInfo* role = shared->getRoleInfoByID(numbers[0]);
        if (!role) {
            // The id is kept beside the text so that saving can check for the patient without
            // parsing the piece again.
            _unknownStagePieces.emplace_back(numbers[0], std::move(piece.text));
            continue;
        }
        role->setunLockIndex(numbers[1]);
        // A piece with only two numbers is accepted: "3,1" sets the unlock index of patient 3 and
        // leaves its play index alone.
        if (numbers.size() > 2) role->setplayIndex(numbers[2]);
    }
}

void QFGameDatas::saveStagesData() {
    ensureCatalogue();
    QFGameShared* shared = QFGameShared::getInstance();
    std::string text;
    const auto append = [&text](const std::string& piece) {
        // The separator goes in front of each piece but the first, so the list has no trailing
        // ';'.
        if (!text.empty()) text += ';';
        text += piece;
    };
    // Patient 3 with unlock index 2 and play index 3 becomes "3,2,3", the order in which
    // loadStagesData() reads the numbers.
    for (const QFCuravelRoleInfo* role : shared->getRoleInfos())
        append(std::to_string(role->role_id) + ',' + std::to_string(role->getunLockIndex()) + ',' +
               std::to_string(role->getplayIndex()));
    // Progress of patients a missing or partial catalogue does not list goes
    // back as it was read, so a broken content file never destroys it.
    for (const auto& [id, piece] : _unknownStagePieces)
        if (!shared->getRoleInfoByID(id)) append(piece);
    _store->setStringForKey("stage_datas", text);
}

void QFGameDatas::loadSignData() {
    ensureStickers();
    QFGameShared* shared = QFGameShared::getInstance();
    for (const ProgressPiece& piece :
         decodeProgressList(_store->getStringForKey("sign_datas", ""))) {
        QFSignProp* sign = shared->getSignPropInfoById(piece.numbers[0]);
        // numbers[1] exists because the decoder stops at a piece without a comma. An id that
        // matches no sticker is skipped.
        if (sign) sign->isUnLock = piece.numbers[1];
    }
}

void QFGameDatas::saveSignData() {
    ensureStickers();
    std::string text;
    // The text is rebuilt from the sticker list alone: sticker 4 with isUnLock 1 is written as
    // "4,1".
    for (const QFSignProp* sign : QFGameShared::getInstance()->getSignProps()) {
        if (!text.empty()) text += ';';
        text += std::to_string(sign->signId) + ',' + std::to_string(sign->isUnLock);
    }
    _store->setStringForKey("sign_datas", text);
}
