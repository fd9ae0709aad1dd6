/*
 * Makes the atlas and then all the clips, music included, before it writes anything, and then
 * passes each result, encoded, through one Writer. The timings are therefore about generating and
 * leave out encoding and disk work. A file that cannot be written does not stop the export: the
 * Writer prints the error and remembers it, the remaining files are still tried, and the failure
 * reaches the caller through the return value at the end.
 */
#include "content/assets/asset_export.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <span>
#include <vector>

#include "content/art/main_sprite_atlas.h"
#include "content/audio/audio_library.h"
#include "content/audio/music_catalog.h"
#include "content/encoders/binary_file.h"
#include "content/encoders/png_file.h"
#include "content/encoders/wav_file.h"
#include "engine/core/stopwatch.h"

namespace Content {

namespace {

std::string PlaylistsJson() {
    std::string out = "{\n  \"playlists\": [";
    const std::vector<MusicPlaylist>& playlists = MusicCatalog::Playlists();
    for (size_t i = 0; i < playlists.size(); ++i) {
        // The comma goes in front of every entry but the first, so none trails after the last one,
        // which JSON does not allow. Doubled braces are how fmt writes a single literal brace.
        out += fmt::format("{}\n    {{\"name\": \"{}\", \"clips\": [", i == 0 ? "" : ",", playlists[i].Name);
        for (size_t j = 0; j < playlists[i].ClipNames.size(); ++j) {
            out += fmt::format("{}\"{}\"", j == 0 ? "" : ", ", playlists[i].ClipNames[j]);
        }
        out += "]}";
    }
    return out + "\n  ]\n}\n";
}

std::string PeakText(const AudioClipData& clip) {
    const float peak = clip.Peak();
    // A peak of 1.0 reads as 0.0 dBFS and 0.5 as -6.0 dBFS. Zero is caught first, since its
    // logarithm is minus infinity.
    return peak > 0.0f ? fmt::format("{:.1f} dBFS", 20.0f * std::log10(peak)) : "silent";
}

class Writer {
public:
    Writer(const std::string& dir, std::ostream& out) : _dir(dir), _out(out) {}

    void Bytes(const std::string& relative, std::span<const uint8_t> bytes, const std::string& about) {
        if (BinaryFile::Write((_dir / relative).string(), bytes)) {
            // Adding 1023 before the division rounds up to whole KB: 1 byte and 1024 bytes both
            // read as 1 KB, 1025 bytes as 2 KB.
            _out << fmt::format("wrote {} ({}, {} KB)\n", relative, about, (bytes.size() + 1023) / 1024);
        } else {
            _out << fmt::format("error: could not write {}\n", (_dir / relative).string());
            // Nothing clears this again, so later successful writes cannot hide an earlier
            // failure.
            _failed = true;
        }
    }
    void Text(const std::string& relative, const std::string& text, const std::string& about) {
        // Views the string's own bytes without copying them, so the text has to stay alive until
        // Bytes returns.
        Bytes(relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), about);
    }
    bool Failed() const { return _failed; }

private:
    std::filesystem::path _dir;
    std::ostream& _out;
    bool _failed = false;
};

}  // namespace

int ExportAssets(const std::string& dir, std::ostream& out) {
    const auto start = std::chrono::steady_clock::now();
    const AtlasImage atlas = MainSpriteAtlas::Build();
    const double atlasMs = Engine::MillisecondsSince(start);

    AudioLibrary::Timings timings;
    const std::vector<AudioClipData> clips = AudioLibrary::MakeAll(&timings);

    Writer writer(dir, out);
    writer.Bytes("Atlas/MainSpriteAtlas.png", PngFile::Encode(atlas.Width(), atlas.Height(), atlas.Pixels()),
                 fmt::format("{} x {}, {} sprites", atlas.Width(), atlas.Height(), atlas.Sprites().size()));
    writer.Text("Atlas/MainSpriteAtlas.json", atlas.ToJson("MainSpriteAtlas.png"), "sprite rectangles");
    for (const AudioClipData& clip : clips) {
        writer.Bytes("AudioClips/" + clip.Name + ".wav", WavFile::Encode(clip),
                     fmt::format("{:.2f} s, {} Hz, peak {}{}", clip.DurationSeconds(), clip.SampleRate,
                                 PeakText(clip), clip.Loop ? ", loops" : ""));
    }
    writer.Text("AudioClips/playlists.json", PlaylistsJson(), "music playlists in play order");

    out << fmt::format(
        "generated in {:.0f} ms: atlas {:.0f} ms, effects {:.0f} ms, music {:.0f} ms ({} tracks composed)\n",
        atlasMs + timings.EffectsMs + timings.MusicMs, atlasMs, timings.EffectsMs, timings.MusicMs,
        timings.MusicComposed);
    return writer.Failed() ? 1 : 0;
}

}  // namespace Content
