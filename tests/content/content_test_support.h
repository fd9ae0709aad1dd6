// Shared helpers of the content tests: sample statistics and a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/encoders/audio_clip_data.h"

namespace ContentTest {

inline double Rms(const std::vector<int16_t>& samples, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// The step a loop takes from its last sample back to its first, against the steps inside it: a seam
// that joins is no bigger than the large steps the sound takes anyway.
struct Seam {
    int Step = 0;
    int LargeStep = 0;  // the 99th percentile of the steps between neighbouring samples
};

inline Seam SeamOf(const Content::AudioClipData& clip) {
    std::vector<int> steps;
    const auto& s = clip.Samples;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        steps.push_back(std::abs(s[i + 1] - s[i]));
    }
    std::sort(steps.begin(), steps.end());
    Seam seam;
    seam.Step = std::abs(s.front() - s.back());
    seam.LargeStep = steps.empty() ? 0 : steps[steps.size() * 99 / 100];
    return seam;
}

inline double Db(double fraction) {
    return 20.0 * std::log10(std::max(fraction, 1e-9));
}

// A fresh folder under the system's temporary folder, removed when the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace ContentTest
