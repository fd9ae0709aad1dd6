// The game's regular font, baked once for the whole test program (baking takes a moment), and a
// guard that leaves the process-wide default fonts as it found them: unset.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/default_fonts.h"
#include "engine/ui/font.h"

inline std::string ShippedFontPath(std::string_view path = Engine::UI::DefaultFonts::kRegularFile) {
    return Engine::UI::DefaultFonts::FindResourceFile(path);
}

// Null when the build has no copy of the font; the build copies it from fonts-dejavu-core, so that
// is a fault of the build, and tests that need the font fail on it.
inline const Engine::UI::Font* ShippedFont() {
    static const std::unique_ptr<Engine::UI::Font> font = [] {
        const std::string path = ShippedFontPath();
        return path.empty() ? nullptr : Engine::UI::Font::LoadFile(path);
    }();
    return font.get();
}

struct DefaultFontsGuard {
    DefaultFontsGuard() { Engine::UI::DefaultFonts::Reset(); }
    ~DefaultFontsGuard() { Engine::UI::DefaultFonts::Reset(); }
};
