// A flush killed at any moment must leave the last completed save or the one
// in progress, never a torn or empty store.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "DataTestSupport.h"
#include "data/QFGameDataManager.h"
#include "data/QFGameDatas.h"

namespace {

constexpr int kRounds = 40;

// Child: flushes ever larger gem counts, reporting each completed flush on
// `report`. Each flush moves the clock by 4 s, so every third one rotates the
// backup and the kills also land between the rotation and the write.
[[noreturn]] void flushForever(int report, double startTime) {
    engine::Clock::setManual(startTime);
    QFGameDatas* record = QFGameDatas::getInstance();
    int gems = record->getGems().getNum();
    for (int i = 0; i < 100000; ++i) {
        record->setGems(MyInt(++gems));
        engine::Clock::advance(4);
        record->FlushGameData();
        if (write(report, &gems, sizeof gems) != sizeof gems) break;
    }
    _exit(0);
}

// Blocks for the next report; false at the end of the pipe.
bool readReport(int fd, int& value) {
    for (;;) {
        const ssize_t got = read(fd, &value, sizeof value);
        if (got == sizeof value) return true;
        if (got < 0 && errno == EINTR) continue;
        return false;
    }
}

class FlushCrashTest : public data_test::DataTest {};

TEST_F(FlushCrashTest, KilledFlushLeavesTheLastOrTheNextSave) {
    // As in the game: only the holder of the folder's lock clears leftovers.
    ASSERT_TRUE(engine::FileUtils::getInstance().lockWritablePath(nullptr));
    QFGameDatas::getInstance()->FlushGameData();  // a good save exists from the start
    QFGameDatas::destroyInstance();

    std::mt19937 random(2024);
    int saved = 0;  // gems of the last save known to be complete
    int sawLast = 0, sawNext = 0, sawOnlyBackup = 0;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            flushForever(fds[1], 1.7e9 + round * 1000.0);
        }
        close(fds[1]);

        // Let a few flushes complete, then kill at a random point of the next.
        int last = saved;
        const int waitFor = static_cast<int>(random() % 4);
        for (int i = 0; i < waitFor && readReport(fds[0], last); ++i) {
        }
        const unsigned spin = random() % 3000000;
        volatile unsigned counter = 0;
        while (counter < spin)
            counter = counter + 1;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (int value = 0; readReport(fds[0], value);)
            last = value;
        close(fds[0]);

        const bool mainThere = exists("gdt.xml");
        auto* store = new QFGameDataManager();
        ASSERT_TRUE(store->hasKey("gems")) << "round " << round << ": the save is gone";
        const int found = store->getIntegerForKey("gems", -1);
        store->release();
        // Opening the store cleared what the killed write left behind.
        for (const auto& entry : std::filesystem::directory_iterator(writable))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "round " << round << ": " << entry.path();
        EXPECT_TRUE(found == last || found == last + 1)
            << "round " << round << ": last completed " << last << ", found " << found;
        sawLast += found == last;
        sawNext += found == last + 1;
        sawOnlyBackup += !mainThere;
        saved = found;
    }
    std::printf("crash rounds %d: last save %d, next save %d, only backup left %d\n", kRounds,
                sawLast, sawNext, sawOnlyBackup);
}

}  // namespace
