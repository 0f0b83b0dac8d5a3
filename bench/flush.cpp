// What a progress flush costs next to the disk work it cannot avoid: one
// `FlushGameData` of a full record (every key, six patients with progress, all
// 45 stickers, bought instruments and paid promotions) against the crash-safe
// write of a file of the same size (temporary file, fsync, rename, fsync of
// the folder), in the same folder.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "data/QFCuravelRoleInfo.h"
#include "data/QFGameDataManager.h"
#include "data/QFGameDatas.h"
#include "data/QFGameShared.h"
#include "engine/base/Clock.h"
#include "engine/files/FileUtils.h"

namespace {

constexpr int kPatients = 6;

// A fresh writable folder for the whole run; its files are removed at exit.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "doctor-bench-flush-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern + "/";
        engine::FileUtils::getInstance().setWritablePath(_path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

BenchFolder& folder() {
    static BenchFolder f;
    return f;
}

// The record as a player has it after a while: everything set, so every key
// of the file is present and of its usual length.
QFGameDatas* fullRecord() {
    static QFGameDatas* record = [] {
        folder();
        QFGameShared* shared = QFGameShared::getInstance();
        for (int id = 1; id <= kPatients; ++id) {
            QFCuravelRoleInfo* role = QFCuravelRoleInfo::create();
            role->role_id = id;
            role->recordFinishedStage(id);
            shared->getRoleInfos().pushBack(role);
        }
        shared->initGameDefaultDatas();
        for (QFSignProp* sign : shared->getSignProps())
            sign->isUnLock = sign->signId % 3 == 0;

        QFGameDatas* r = QFGameDatas::getInstance();
        r->setLaunchCount(57);
        r->setCurLanguage(1);
        r->setFirstLaunchTime(1700000000);
        r->setIsRateUs(true);
        r->setIsUnLockRole(true);
        r->setPlayerName("Player");
        r->setGems(MyInt(1234));
        for (const char* panel : {"Panel_Lock_dj_zhen", "Panel_Lock_dj_niezi", "Panel_Lock_dj_dao"})
            r->setPropLockStutas(panel, true);
        for (const char* app : {"Fish Game", "Pet Salon", "Ice Cream Maker"})
            r->setAppInstallStutas(app, true);
        return r;
    }();
    return record;
}

// Saves closer together than the rotation interval: the time is frozen so the
// figure is the write itself, not the rename of the backup.
void BM_FlushGameData(benchmark::State& state) {
    engine::Clock::setManual(1700000000.0);
    QFGameDatas* record = fullRecord();
    for (auto _ : state)
        record->FlushGameData();
    engine::Clock::setSystem();
}
BENCHMARK(BM_FlushGameData)->UseRealTime()->Repetitions(9);

// As many bytes as the record's saved file holds.
std::vector<std::uint8_t> bytesOfTheSave() {
    fullRecord()->FlushGameData();
    const std::string saved = folder().path() + QFGameDataManager::kDataFileName;
    return std::vector<std::uint8_t>(std::filesystem::file_size(saved), 'x');
}

// The same number of bytes written into a file and flushed to disk.
void BM_PlainWriteFsync(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = bytesOfTheSave();
    const std::string path = folder().path() + "plain.bin";
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("cannot write the plain file");
            if (fd >= 0) ::close(fd);
            break;
        }
        ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteFsync)->UseRealTime()->Repetitions(9);

// The same bytes through the crash-safe write the store uses (temporary file,
// fsync, rename, fsync of the folder): what the flush costs beyond this is
// the encoding of the record.
void BM_AtomicWrite(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = bytesOfTheSave();
    const std::string path = folder().path() + "atomic.bin";
    for (auto _ : state)
        if (!engine::FileUtils::getInstance().writeDataToFile(bytes, path)) {
            state.SkipWithError("cannot write the file");
            break;
        }
}
BENCHMARK(BM_AtomicWrite)->UseRealTime()->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(
        argc, argv,
        [](const bench_support::RatioReporter& r) {
            r.printRatio("flush_vs_atomic_write", "BM_FlushGameData", "BM_AtomicWrite");
            // One write and one fsync is not crash-safe, so it is no floor: shown for scale.
            r.printFigure("plain_write_fsync", "BM_PlainWriteFsync");
            r.printFigure("flush", "BM_FlushGameData");
        },
        // Disk timings drift with whatever else the machine writes; see Repetitions.
        bench_support::Repetitions::Interleaved);
}
