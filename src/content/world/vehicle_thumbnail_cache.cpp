/*
 * Stores a sheet of vehicle thumbnails in one binary file and loads it back. The file holds a
 * magic, a format number, the key, the layout, the names, the picture size, the raw pixels and
 * last a checksum; Read and Write must keep the same order. Writer and Reader sum the bytes as
 * they pass, so the checksum needs no second pass over the file. Read fills its outputs only once
 * everything has matched, and Write replaces the old file only once the new one is complete.
 */
#include "content/world/vehicle_thumbnail_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

namespace Content::World {
namespace {

constexpr char kMagic[8] = {'D', 'Z', 'T', 'H', 'U', 'M', 'B', 'S'};
// Read reports a file with any other number as stale, so a change to the fields or their order
// needs a new number.
constexpr uint32_t kFormat = 1;
// Far above any real sheet: a corrupt size must not make the reader ask for gigabytes.
constexpr uint32_t kMaxSide = 8192;
// This and kMaxText are tested before anything is resized to a count or length taken from the
// file.
constexpr uint32_t kMaxNames = 4096;
constexpr uint32_t kMaxText = 4096;

// FNV-1a over 64-bit words (the tail byte by byte): fast enough for the ten megabytes of a sheet at
// every start, and any torn or flipped byte changes it.
class Checksum {
public:
    // The result depends on how the bytes are split into calls: 12 bytes at once are one word and
    // four single bytes, while 4 and then 8 are four single bytes and one word. Reader and Writer
    // must therefore cut the data alike.
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            // Copied because the data need not be aligned for a 64-bit read.
            std::memcpy(&word, bytes + i, 8);
            _hash = (_hash ^ word) * kPrime;
        }
        for (; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * kPrime;
        }
    }
    uint64_t Value() const { return _hash; }

private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t _hash = 14695981039346656037ull;
};

class Writer {
public:
    explicit Writer(std::ofstream& out) : _out(out) {}
    // Stream errors are not tested here; they stick to the stream, and Write looks once at the
    // end.
    void Bytes(const void* data, std::size_t size) {
        _out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        _sum.Add(data, size);
    }
    // Written as it lies in memory, in the machine's own byte order; Reader takes it back the same
    // way.
    void U32(uint32_t value) { Bytes(&value, sizeof value); }
    // The length goes first, without a terminator: "abc" takes 4 + 3 bytes.
    void Text(const std::string& text) {
        U32(static_cast<uint32_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    uint64_t Sum() const { return _sum.Value(); }

private:
    std::ofstream& _out;
    Checksum _sum;
};

class Reader {
public:
    explicit Reader(std::ifstream& in) : _in(in) {}
    bool Bytes(void* data, std::size_t size) {
        _in.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
        // A short read counts as failure and leaves the sum as it was.
        if (static_cast<std::size_t>(_in.gcount()) != size) {
            return false;
        }
        _sum.Add(data, size);
        return true;
    }
    bool U32(uint32_t& value) { return Bytes(&value, sizeof value); }
    bool Text(std::string& text) {
        uint32_t size = 0;
        if (!U32(size) || size > kMaxText) {
            return false;
        }
        text.resize(size);
        return Bytes(text.data(), size);
    }
    uint64_t Sum() const { return _sum.Value(); }

private:
    std::ifstream& _in;
    Checksum _sum;
};

}  // namespace

// Missing means the file could not be opened and leaves why untouched. Stale means another format
// or key, Broken means damaged contents; both say why. The sheet and the pixels are changed only
// on success.
VehicleThumbnailCache::ReadResult VehicleThumbnailCache::Read(const std::filesystem::path& file,
                                                              const std::string& key, ThumbnailSheet& sheet,
                                                              Engine::SpriteTexture& pixels, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return ReadResult::Missing;
    }
    Reader reader(in);
    char magic[sizeof kMagic] = {};
    uint32_t format = 0;
    if (!reader.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        why = "not a thumbnail file";
        return ReadResult::Broken;
    }
    if (!reader.U32(format) || format != kFormat) {
        why = "format " + std::to_string(format) + " instead of " + std::to_string(kFormat);
        return ReadResult::Stale;
    }
    // Filled in locally, so a failure further down leaves the caller's sheet alone.
    ThumbnailSheet read;
    if (!reader.Text(read.key)) {
        why = "cut short in its key";
        return ReadResult::Broken;
    }
    // Compared before the names and pixels, so an outdated file is turned away after its first few
    // fields.
    if (read.key != key) {
        why = "made for other models or tables";
        return ReadResult::Stale;
    }
    uint32_t cellWidth = 0, cellHeight = 0, columns = 0, count = 0, width = 0, height = 0;
    if (!reader.U32(cellWidth) || !reader.U32(cellHeight) || !reader.U32(columns) || !reader.U32(count) ||
        count > kMaxNames) {
        why = "bad layout";
        return ReadResult::Broken;
    }
    read.names.resize(count);
    for (std::string& name : read.names) {
        if (!reader.Text(name)) {
            why = "cut short in its names";
            return ReadResult::Broken;
        }
    }
    if (!reader.U32(width) || !reader.U32(height) || width == 0 || height == 0 || width > kMaxSide ||
        height > kMaxSide) {
        why = "bad picture size";
        return ReadResult::Broken;
    }
    read.cellWidth = static_cast<int>(cellWidth);
    read.cellHeight = static_cast<int>(cellHeight);
    read.columns = static_cast<int>(columns);
    Engine::SpriteTexture texture;
    texture.Width = static_cast<int>(width);
    texture.Height = static_cast<int>(height);
    {
        // Packed as they are read, a piece at a time: the whole picture is never held straight.
        // Pieces are a multiple of 8 bytes, so the checksum sums the same words as the writer's.
        Engine::SpritePixelPacker packer(texture);
        std::vector<uint8_t> piece(64 * 1024);
        for (std::size_t left = texture.ByteSize(); left > 0;) {
            // Only the last piece can be shorter than 64 KB, so any odd tail bytes are summed at
            // the very end, as in the writer's single call.
            const std::size_t size = std::min(left, piece.size());
            if (!reader.Bytes(piece.data(), size)) {
                why = "cut short in its pixels";
                return ReadResult::Broken;
            }
            packer.Add(std::span<const uint8_t>(piece.data(), size));
            left -= size;
        }
        packer.Finish();
    }
    const uint64_t expected = reader.Sum();
    uint64_t stored = 0;
    // Read straight from the stream: through the reader, the stored sum would be added to the sum
    // it is compared with.
    in.read(reinterpret_cast<char*>(&stored), sizeof stored);
    if (in.gcount() != sizeof stored || stored != expected) {
        why = "checksum does not match";
        return ReadResult::Broken;
    }
    sheet = std::move(read);
    pixels = std::move(texture);
    return ReadResult::Read;
}

bool VehicleThumbnailCache::Write(const std::filesystem::path& file, const ThumbnailSheet& sheet,
                                  const Engine::SpriteTexture& pixels, std::string& why) {
    // Checked first because ByteSize() bytes are written from the buffer below, which must really
    // hold that many.
    if (!pixels.HasAllPixels()) {
        why = "the pictures hold fewer pixels than their size";
        return false;
    }
    // A packed picture is written as its pixels.
    const std::vector<uint8_t> unpacked = pixels.IsPacked() ? pixels.ReadPixels() : std::vector<uint8_t>();
    // A reference, so pixels that are not packed are written without a copy.
    const std::vector<uint8_t>& bytes = pixels.IsPacked() ? unpacked : pixels.Pixels;
    std::error_code error;
    // The error is not looked at here: if the folder is still missing, opening the file below
    // fails and reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    // Beside the file, named for this process: two games starting at once each write their own.
    std::filesystem::path partial = file;
    // For example "sheet.bin" in process 4242 becomes "sheet.bin.4242.part". It stays in the same
    // folder, so the rename does not cross file systems.
    partial += "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            why = "cannot create " + partial.string();
            return false;
        }
        Writer writer(out);
        writer.Bytes(kMagic, sizeof kMagic);
        writer.U32(kFormat);
        writer.Text(sheet.key);
        writer.U32(static_cast<uint32_t>(sheet.cellWidth));
        writer.U32(static_cast<uint32_t>(sheet.cellHeight));
        writer.U32(static_cast<uint32_t>(sheet.columns));
        writer.U32(static_cast<uint32_t>(sheet.names.size()));
        for (const std::string& name : sheet.names) {
            writer.Text(name);
        }
        writer.U32(static_cast<uint32_t>(pixels.Width));
        writer.U32(static_cast<uint32_t>(pixels.Height));
        // One call for the whole picture, so its words start at the first pixel byte, as they do
        // in Read.
        writer.Bytes(bytes.data(), pixels.ByteSize());
        const uint64_t sum = writer.Sum();
        // Goes round the writer, as Read does, since the sum cannot cover itself.
        out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        // Pushes out what is still buffered, so that a full disk shows in the test below and not
        // after the rename.
        out.flush();
        if (!out) {
            why = "cannot write " + partial.string();
            out.close();
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    // The stream was closed at the end of the block above. The rename replaces an existing file in
    // one step, so another process opening it finds either the old sheet or the whole new one.
    std::filesystem::rename(partial, file, error);
    if (error) {
        why = "cannot move " + partial.string() + " to " + file.string() + ": " + error.message();
        // Reuses error, which is why the message is put together first.
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace Content::World
