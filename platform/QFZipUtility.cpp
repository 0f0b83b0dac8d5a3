/*
 * Writes zip archives from memory and reads them through libzip. Writing goes from createZipFile
 * through the add calls, which grow the entry records and the central directory side by side, to
 * closeZipFile, which joins them and writes the file once. Reading goes from unzipOpenFile through
 * unpacking, to memory or by way of a staging folder, to unzipCloseFile. Both directions share one
 * password field, so one must be finished before the other starts.
 */
#include "platform/QFZipUtility.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "engine/assets/ZipExtractor.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Signatures are written low byte first, so 0x04034b50 lands in the file as 50 4b 03 04, the
// familiar "PK" start.
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndOfCentralSignature = 0x06054b50;
constexpr std::uint16_t kVersionNeeded = 20;  // deflate and traditional encryption
constexpr std::uint16_t kFlagEncrypted = 1 << 0;
constexpr std::uint16_t kFlagMaximumCompression = 1 << 1;
constexpr std::uint16_t kMethodDeflate = 8;
constexpr std::size_t kEncryptionHeaderSize = 12;
// Without zip64 every size and offset must fit 32 bits and the count 16.
constexpr std::uint64_t kMaxClassicSize = 0xFFFFFFFFu;
constexpr std::size_t kMaxClassicEntries = 0xFFFF;

// Zip fields are little-endian; shifting instead of copying memory gives the same bytes on any
// machine, so 0x0403 becomes 03 04.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

void putBytes(std::vector<std::uint8_t>& out, std::string_view bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The zip format's traditional (PKWARE) stream cipher.
class TraditionalCipher {
public:
    // The password is not kept, only mixed into the keys. One object is one stream: every byte
    // moves the keys on, so an entry's header and data must pass through the same object in order.
    explicit TraditionalCipher(std::string_view password) {
        for (const char c : password)
            update(static_cast<std::uint8_t>(c));
    }

    std::uint8_t encrypt(std::uint8_t plain) {
        // The mask comes from the keys as they stand before this byte, and the keys then advance
        // by the plain byte. A reader recovers the plain byte first and can follow the same steps.
        const std::uint8_t mask = keystream();
        update(plain);
        return plain ^ mask;
    }

private:
    static std::uint32_t crcByte(std::uint32_t crc, std::uint8_t byte) {
        // A single CRC-32 table step without the inversions zlib's crc32 applies before and after,
        // which the cipher does not use.
        static const z_crc_t* const table = get_crc_table();
        return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }

    std::uint8_t keystream() const {
        // Keeping 16 bits holds the product within 32. With the third key at 0x34567890, t is
        // 0x7892 and the mask byte 0xAB.
        const std::uint32_t t = (_keys[2] | 2) & 0xFFFF;
        return static_cast<std::uint8_t>((t * (t ^ 1)) >> 8);
    }

    void update(std::uint8_t plain) {
        // The order matters: each key is fed by the one just updated. The multiplication is meant
        // to wrap at 32 bits.
        _keys[0] = crcByte(_keys[0], plain);
        _keys[1] = (_keys[1] + (_keys[0] & 0xFF)) * 134775813u + 1;
        _keys[2] = crcByte(_keys[2], static_cast<std::uint8_t>(_keys[1] >> 24));
    }

    // The format fixes these starting values; with others no zip reader could decrypt the entries.
    std::array<std::uint32_t, 3> _keys{0x12345678u, 0x23456789u, 0x34567890u};
};

// The smallest window that still reaches back over the whole input: zlib
// matches at most 262 bytes less than the window, and the window's tables are
// most of what a save costs. Capped at zlib's largest; the stream is the same
// standard raw deflate stream either way.
int windowBitsFor(std::size_t length) {
    constexpr std::size_t kLookahead = 262;
    int bits = 9;  // the smallest window zlib accepts for raw deflate
    // For 1000 bytes the window must reach 1262, so 512 and 1024 are passed over and 2048 gives 11
    // bits. Up to 250 bytes fit the smallest window, and the loop stops at 15 bits however long
    // the input is.
    while (bits < MAX_WBITS && (std::size_t{1} << bits) < length + kLookahead)
        ++bits;
    return bits;
}

// zlib's working memory (about 130 KB at level 9), kept between saves on the
// thread that saves: getting and freeing it each time made the heap grow and
// shrink around it, whose page faults cost more than the compression itself.
class DeflateMemory {
public:
    static void* allocate(void* /*opaque*/, uInt items, uInt size) {
        // Widened before multiplying, so the product is formed in size_t rather than in zlib's
        // narrower type.
        return pool().take(static_cast<std::size_t>(items) * size);
    }
    static void release(void* /*opaque*/, void* address) { pool().give(address); }

private:
    static constexpr std::size_t kKeptBlocks = 16;
    struct Block {
        void* address;
        std::size_t size;
        bool inUse;
    };

    static DeflateMemory& pool() {
        // One pool per thread needs no lock, but a block must be given back on the thread that
        // took it. deflateRaw keeps to this by starting and ending its stream in one call.
        thread_local DeflateMemory memory;
        return memory;
    }

    ~DeflateMemory() {
        for (const Block& block : _blocks)
            std::free(block.address);
    }

    void* take(std::size_t size) {
        // Only an exact size is reused. Streams with the same window ask for the same sizes, so
        // repeated saves of similar length find their blocks here.
        for (Block& block : _blocks)
            if (!block.inUse && block.size == size) {
                block.inUse = true;
                return block.address;
            }
        void* address = std::malloc(size);
        // A failed allocation is not recorded; the null goes back to zlib, which reports it as an
        // error.
        if (address) _blocks.push_back({address, size, true});
        return address;
    }

    void give(void* address) {
        const auto found = std::find_if(_blocks.begin(), _blocks.end(),
                                        [address](const Block& b) { return b.address == address; });
        if (found == _blocks.end()) return;
        found->inUse = false;
        // Blocks of other window sizes pile up: the oldest free ones go.
        std::size_t kept = 0;
        // Runs from newest to oldest, since new blocks are appended. Blocks in use are skipped
        // without being counted; with 17 free blocks the newest 16 stay and the one at index 0 is
        // freed.
        for (auto block = _blocks.rbegin(); block != _blocks.rend();) {
            if (block->inUse || ++kept <= kKeptBlocks) {
                ++block;
                continue;
            }
            std::free(block->address);
            // The base of the next reverse position is the forward iterator to this block. A
            // reverse iterator made from what erase returns then points at the next older block,
            // so the walk goes on without a skip.
            block = std::make_reverse_iterator(_blocks.erase(std::next(block).base()));
        }
    }

    std::vector<Block> _blocks;
};

// Raw deflate, level 9, the window above, memory level 8, default strategy.
bool deflateRaw(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    stream.zalloc = &DeflateMemory::allocate;
    stream.zfree = &DeflateMemory::release;
    // Negative window bits ask zlib for a bare deflate stream; a zip entry must not carry zlib's
    // own header and trailer.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -windowBitsFor(length), 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // The bound depends on the stream's settings, so it is asked for after the initialisation. It
    // covers the worst case, which lets one deflate call finish the whole input.
    out.resize(deflateBound(&stream, static_cast<uLong>(length)));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cut to the bytes really produced, read from the stream before it is torn down.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// Random bytes for the encryption header: seeded from the system once per
// process, as asking the system on every save costs more than the save's
// encoding.
std::uint8_t headerRandomByte() {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    // The generator is shared by all threads and every draw changes its state.
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<std::uint8_t>(generator() >> 24);
}

// MS-DOS time and date fields of the local time now (the format starts at 1980).
std::pair<std::uint16_t, std::uint16_t> dosTimeAndDate() {
    std::tm local = engine::Clock::localTime();
    // tm_year counts from 1900, so 80 is 1980. An earlier clock would make the year field
    // negative; midnight on 1 January 1980 stands in for it.
    if (local.tm_year < 80) {
        local = std::tm{};
        local.tm_mday = 1;
        local.tm_year = 80;
    }
    // Hours, minutes and halved seconds take 5, 6 and 5 bits: 13:45:30 becomes 26624 + 1440 + 15 =
    // 28079. Odd seconds are rounded down.
    const auto time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                                 (local.tm_sec / 2));
    // Years since 1980, the month from 1 and the day: 15 March 2024 becomes 22528 + 96 + 15 =
    // 22639. tm_mon starts at 0, hence the added one.
    const auto date = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) |
                                                 ((local.tm_mon + 1) << 5) | local.tm_mday);
    return {time, date};
}

// Moves the unpacked entries from `staging` to the same places below `folder`.
bool moveIntoPlace(const std::vector<std::pair<zip_stat_t, std::string>>& entries,
                   const std::string& folder, const std::string& staging) {
    std::error_code error;
    for (const auto& [info, relative] : entries) {
        if (relative.empty()) continue;
        const fs::path target = fs::path(folder) / relative;
        // A trailing slash marks a folder entry. It is created rather than moved, and the check
        // afterwards decides, so a folder that already exists counts as success.
        if (std::string_view(info.name).back() == '/') {
            fs::create_directories(target, error);
            if (!fs::is_directory(target)) return false;
            continue;
        }
        fs::create_directories(target.parent_path(), error);
        // A parent folder that could not be made shows up here as a failed rename, which is why
        // the error of the line above is not tested.
        fs::rename(fs::path(staging) / relative, target, error);
        if (error) {
            engine::log("can't move %s into place: %s", relative.c_str(), error.message().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// An archive under construction, held in memory until closeZipFile. The entry records begin at
// file offset 0, so the size of `entries` is also the offset of the next record; the central
// directory grows apart because it must follow the last entry.
struct QFZipUtility::PendingArchive {
    std::string path;
    std::vector<std::uint8_t> entries;  // local headers and data
    std::vector<std::uint8_t> centralDirectory;
    std::size_t count = 0;
};

// Defined below PendingArchive because the owning pointer needs the complete type to delete it.
QFZipUtility::QFZipUtility() = default;

QFZipUtility::~QFZipUtility() {
    // An archive still being written is simply dropped, and no file appears for it.
    if (_reading) zip_discard(_reading);
}

bool QFZipUtility::createZipFile(const std::string& path, const std::string& password) {
    // Any unfinished archive is discarded first, even when the new path is then refused. Nothing
    // touches the disk until closeZipFile, and an empty password means plain entries.
    _writing.reset();
    if (path.empty()) return false;
    _password = password;
    _writing = std::make_unique<PendingArchive>();
    _writing->path = path;
    return true;
}

bool QFZipUtility::addFileToZip(const std::string& sourcePath, const std::string& entryName) {
    if (!_writing) return false;
    std::FILE* file = std::fopen(sourcePath.c_str(), "rb");
    if (!file) {
        engine::log("error in oping %s for reading", sourcePath.c_str());
        return false;
    }
    std::vector<std::uint8_t> content;
    std::array<std::uint8_t, 64 * 1024> chunk;
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0)
        content.insert(content.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        engine::log("error in reading %s", sourcePath.c_str());
        return false;
    }
    const auto crc = static_cast<std::uint32_t>(crc32_z(0, content.data(), content.size()));
    engine::log("file %s crc %lx", sourcePath.c_str(), static_cast<unsigned long>(crc));
    return addEntry(content.data(), content.size(), crc, entryName);
}

bool QFZipUtility::addFileToZipWithMemory(const void* data, std::size_t length,
                                          const std::string& entryName) {
    // Null data is accepted with length 0 and makes an empty entry; crc32_z then gives 0, which is
    // the checksum of no bytes.
    if (!_writing || (!data && length > 0)) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto crc = static_cast<std::uint32_t>(crc32_z(0, bytes, length));
    return addEntry(bytes, length, crc, entryName);
}

bool QFZipUtility::addEntry(const std::uint8_t* data, std::size_t length, std::uint32_t crc,
                            const std::string& entryName) {
    // Callers have checked that an archive is pending. Every refusal below comes before the first
    // byte is appended, so a failed add leaves the earlier entries intact and further adds
    // possible.
    PendingArchive& archive = *_writing;
    if (entryName.empty() || entryName.size() > 0xFFFF || length > kMaxClassicSize ||
        archive.count >= kMaxClassicEntries)
        return false;

    std::vector<std::uint8_t> compressed;
    if (!deflateRaw(data, length, compressed)) return false;

    std::vector<std::uint8_t> payload;
    std::uint16_t flags = kFlagMaximumCompression;
    if (!_password.empty()) {
        // Ten random bytes, then the two high bytes of the CRC: readers check
        // the last one to reject a wrong password.
        flags |= kFlagEncrypted;
        // Each entry starts a fresh cipher from the password, as readers decrypt every entry on
        // its own.
        TraditionalCipher cipher(_password);
        std::array<std::uint8_t, kEncryptionHeaderSize> header;
        for (std::size_t i = 0; i < kEncryptionHeaderSize - 2; ++i)
            header[i] = headerRandomByte();
        header[10] = static_cast<std::uint8_t>(crc >> 16);
        header[11] = static_cast<std::uint8_t>(crc >> 24);
        payload.reserve(kEncryptionHeaderSize + compressed.size());
        // The encrypted header becomes part of the payload, so the stored compressed size counts
        // it: 100 deflated bytes are recorded as 112.
        for (const std::uint8_t byte : header)
            payload.push_back(cipher.encrypt(byte));
        for (const std::uint8_t byte : compressed)
            payload.push_back(cipher.encrypt(byte));
    } else {
        payload = std::move(compressed);
    }

    const std::uint64_t offset = archive.entries.size();
    const std::uint64_t headerSize = 30 + entryName.size();
    // Checks the size of the whole file if it were closed after this entry; 30, 46 and 22 are the
    // fixed parts of the local header, central record and end record. A first entry with a
    // 5-letter name and 100 payload bytes comes to 30 + 5 + 100 + 46 + 5 + 22 = 208. This is what
    // makes the 32-bit casts of sizes and offsets lossless.
    if (payload.size() > kMaxClassicSize || offset + headerSize + payload.size() +
                                                    archive.centralDirectory.size() + 46 +
                                                    entryName.size() + 22 >
                                                kMaxClassicSize)
        return false;

    // Read once, so the local header and the central record carry the same time.
    const auto [dosTime, dosDate] = dosTimeAndDate();
    const auto compressedSize = static_cast<std::uint32_t>(payload.size());
    const auto size = static_cast<std::uint32_t>(length);
    const auto nameLength = static_cast<std::uint16_t>(entryName.size());

    // The fields follow in the order the format lays down, without padding; a reader finds them by
    // position alone. Name and payload come straight after the fixed 30 bytes.
    std::vector<std::uint8_t>& local = archive.entries;
    put32(local, kLocalHeaderSignature);
    put16(local, kVersionNeeded);
    put16(local, flags);
    put16(local, kMethodDeflate);
    put16(local, dosTime);
    put16(local, dosDate);
    put32(local, crc);
    put32(local, compressedSize);
    put32(local, size);
    put16(local, nameLength);
    put16(local, 0);  // no extra field
    putBytes(local, entryName);
    local.insert(local.end(), payload.begin(), payload.end());

    // Repeats the local header's values, which must agree with it, and adds where that header
    // starts. Readers use this record to find the entry.
    std::vector<std::uint8_t>& central = archive.centralDirectory;
    put32(central, kCentralHeaderSignature);
    put16(central, kVersionNeeded);  // made by: MS-DOS attributes, version 2.0
    put16(central, kVersionNeeded);
    put16(central, flags);
    put16(central, kMethodDeflate);
    put16(central, dosTime);
    put16(central, dosDate);
    put32(central, crc);
    put32(central, compressedSize);
    put32(central, size);
    put16(central, nameLength);
    put16(central, 0);  // extra field
    put16(central, 0);  // comment
    put16(central, 0);  // disk number
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, static_cast<std::uint32_t>(offset));
    putBytes(central, entryName);
    ++archive.count;
    return true;
}

bool QFZipUtility::closeZipFile() {
    _password.clear();
    if (!_writing) return false;
    // The pending archive is taken over here, so it is gone whether or not the write succeeds;
    // another add needs a new createZipFile.
    std::unique_ptr<PendingArchive> archive = std::move(_writing);
    std::vector<std::uint8_t> bytes = std::move(archive->entries);
    // Taken before the directory is appended, while the size is still that of the entry records
    // alone.
    const auto centralOffset = static_cast<std::uint32_t>(bytes.size());
    bytes.insert(bytes.end(), archive->centralDirectory.begin(), archive->centralDirectory.end());
    const auto count = static_cast<std::uint16_t>(archive->count);
    put32(bytes, kEndOfCentralSignature);
    put16(bytes, 0);  // this disk
    put16(bytes, 0);  // disk of the central directory
    // Entries on this disk and entries in all: equal, as the archive is never split. addEntry's
    // limit keeps the count within 16 bits.
    put16(bytes, count);
    put16(bytes, count);
    put32(bytes, static_cast<std::uint32_t>(archive->centralDirectory.size()));
    put32(bytes, centralOffset);
    put16(bytes, 0);  // no comment
    return engine::FileUtils::getInstance().writeDataToFile(bytes, archive->path);
}

bool QFZipUtility::unzipOpenFile(const std::string& path, const std::string& password) {
    // Closing the previous archive also clears the password, so the new one must be stored after
    // this call.
    unzipCloseFile();
    _password = password;
    int error = 0;
    _reading = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!_reading) return false;
    engine::log("%ld entries in the zip file", static_cast<long>(zip_get_num_entries(_reading, 0)));
    // A wrong password is not noticed here; it shows only when an encrypted entry is opened or
    // read.
    if (!_password.empty()) zip_set_default_password(_reading, _password.c_str());
    return true;
}

bool QFZipUtility::readEntry(const zip_stat_t& info, std::vector<std::uint8_t>& data,
                             const char* name) {
    const std::string suffix = name ? std::string(": ") + name : std::string();
    // Methods the library cannot read are refused before opening: libzip
    // leaks its stream stack when opening such an entry fails.
    const bool readable = (info.valid & ZIP_STAT_COMP_METHOD) &&
                          (info.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                          zip_compression_method_supported(info.comp_method, 0) &&
                          zip_encryption_method_supported(info.encryption_method, 0);
    zip_file_t* file = readable ? zip_fopen_index(_reading, info.index, 0) : nullptr;
    if (!file) {
        engine::log("error unzip fail file%s", suffix.c_str());
        return false;
    }
    std::vector<std::uint8_t> content;
    std::array<std::uint8_t, 64 * 1024> chunk;
    zip_int64_t got = 0;
    while ((got = zip_fread(file, chunk.data(), chunk.size())) > 0) {
        // Tested before appending, so `content` never grows past the limit whatever size the entry
        // claims. The -1 sends the case through the common failure path below, after the entry is
        // closed.
        if (content.size() + static_cast<std::size_t>(got) > kMaxEntrySize) {
            got = -1;
            break;
        }
        content.insert(content.end(), chunk.begin(), chunk.begin() + got);
    }
    // Closing reports a checksum mismatch found at the end of the data.
    const bool closed = zip_fclose(file) == 0;
    if (got < 0 || !closed) {
        engine::log("Failed to reading zip file");
        return false;
    }
    // The caller's buffer is touched only once the entry has been read and its checksum accepted.
    data = std::move(content);
    return true;
}

bool QFZipUtility::unzipFileToMemory(std::vector<std::uint8_t>& data) {
    if (!_reading) return false;
    const zip_int64_t count = zip_get_num_entries(_reading, 0);
    if (count <= 0) {
        engine::log("error uncompress zip file");
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t info;
        if (zip_stat_index(_reading, static_cast<zip_uint64_t>(i), 0, &info) != 0) {
            engine::log("Error occurs while getting file info");
            return false;
        }
        // Each entry replaces `data` instead of extending it, so with several entries the last
        // one's bytes remain. One unreadable entry fails the whole call, with `data` possibly
        // holding an earlier one.
        if (!readEntry(info, data, nullptr)) return false;
    }
    return true;
}

bool QFZipUtility::unzipFile(const std::string& path) {
    if (!_reading) return false;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    // Only the folder part of `path` counts: "a/b/save.zip" unpacks into "a/b". A path without a
    // slash names no folder and was refused above.
    const std::string folder = path.substr(0, slash);
    const zip_int64_t count = zip_get_num_entries(_reading, 0);
    if (count <= 0) {
        engine::log("error uncompress zip file: %s", path.c_str());
        return false;
    }
    // Every name is checked before anything is written: one that would lead
    // out of the folder refuses the whole archive.
    std::vector<std::pair<zip_stat_t, std::string>> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t info;
        if (zip_stat_index(_reading, static_cast<zip_uint64_t>(i), 0, &info) != 0 ||
            !(info.valid & ZIP_STAT_NAME)) {
            engine::log("Error occurs while getting file info");
            return false;
        }
        std::optional<std::string> relative = engine::ZipExtractor::safeRelativePath(info.name);
        if (!relative) {
            engine::log("refused zip entry outside the target folder: %s", info.name);
            return false;
        }
        // The name inside `info` points into the open archive, so these records must not be used
        // after unzipCloseFile.
        entries.emplace_back(info, std::move(*relative));
    }
    // Unpacked into a staging folder and moved into place only once every
    // entry was read and written, so a failure leaves the folder as it was.
    const std::string staging = folder + "/" + engine::ZipExtractor::kStagingFolder;
    std::error_code error;
    // Clears what an interrupted earlier run may have left, which would otherwise mix with this
    // archive's files.
    fs::remove_all(staging, error);
    const bool done =
        unpackInto(entries, folder, staging) && moveIntoPlace(entries, folder, staging);
    fs::remove_all(staging, error);
    return done;
}

bool QFZipUtility::unpackInto(const std::vector<std::pair<zip_stat_t, std::string>>& entries,
                              const std::string& folder, const std::string& staging) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const auto& [info, relative] : entries) {
        engine::log("fullpath : %s", (folder + "/" + info.name).c_str());
        if (relative.empty()) continue;
        const std::string target = staging + "/" + relative;
        if (std::string_view(info.name).back() == '/') {
            if (!files.createDirectory(target)) return false;
            continue;
        }
        std::vector<std::uint8_t> content;
        // Evaluated left to right: the folder must exist before the write, and a failed read
        // writes nothing. The parent is made for every file because an archive may list a file
        // without an entry for its folder.
        if (!files.createDirectory(target.substr(0, target.rfind('/'))) ||
            !readEntry(info, content, info.name) || !files.writeDataToFile(content, target))
            return false;
    }
    return true;
}

bool QFZipUtility::unzipCloseFile() {
    // Cleared even when no archive is open and the call returns false.
    _password.clear();
    if (!_reading) return false;
    // Discarding suits a read-only archive, as there are no changes to write back. The pointer is
    // then reset so that the destructor does not release it a second time.
    zip_discard(_reading);
    _reading = nullptr;
    return true;
}
