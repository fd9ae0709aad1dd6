#include "engine/fx/particle_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/built_in_shaders.h"

namespace Engine {

std::shared_ptr<Texture> ParticleTextures::SoftDisc(int size) {
    auto texture = std::make_shared<Texture>(size, size, "SoftDisc");
    texture->SetWrap(TextureWrap::Clamp);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, (1.0f - d) * (1.0f - d)));
        }
    }
    return texture;
}

std::shared_ptr<Material> ParticleTextures::SoftDiscMaterial() {
    // One image for every puff of the process: it never changes.
    static const std::shared_ptr<Texture> disc = SoftDisc();
    auto material = std::make_shared<Material>(BuiltInShaders::Particle(), "SoftDisc");
    material->SetTexture("_MainTex", disc);
    return material;
}

}  // namespace Engine
