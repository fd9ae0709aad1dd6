// Merges vertices that are the same to the byte, so an indexed draw shades each of them once.
// Flat-shaded meshes repeat every corner a face shares with itself (a quad's two triangles share two
// corners with the same position, normal, colour and coordinates), and a software rasteriser spends
// much of a frame shading vertices.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Engine {

// Replaces `vertices` by its distinct values, in the order each first appears, and `indices` by
// indices into them; every index then names a vertex with the same bytes as before, so what is drawn
// does not change. Vertices are compared byte by byte (so 0 and -0 stay apart: nothing merges that
// might differ). Indices must be within `vertices`.
template <typename Vertex>
void WeldIdenticalVertices(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    static_assert(std::is_trivially_copyable_v<Vertex>, "vertices are compared as bytes");
    const std::size_t count = vertices.size();
    if (count < 2) {
        return;
    }
    const auto hashOf = [](const Vertex& v) {
        // FNV-1a over the bytes.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
        uint64_t hash = 1469598103934665603ull;
        for (std::size_t i = 0; i < sizeof(Vertex); ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
        return hash;
    };
    // Open addressing, at most half full: slot -> index into `unique` + 1 (0 is empty).
    std::size_t capacity = 16;
    while (capacity < count * 2) {
        capacity *= 2;
    }
    std::vector<uint32_t> slots(capacity, 0);
    std::vector<Vertex> unique;
    unique.reserve(count);
    std::vector<uint32_t> remap(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        std::size_t slot = static_cast<std::size_t>(hashOf(v)) & (capacity - 1);
        while (true) {
            const uint32_t held = slots[slot];
            if (held == 0) {
                slots[slot] = static_cast<uint32_t>(unique.size()) + 1;
                remap[i] = static_cast<uint32_t>(unique.size());
                unique.push_back(v);
                break;
            }
            if (std::memcmp(&unique[held - 1], &v, sizeof(Vertex)) == 0) {
                remap[i] = held - 1;
                break;
            }
            slot = (slot + 1) & (capacity - 1);
        }
    }
    if (unique.size() == count) {
        return;
    }
    for (uint32_t& index : indices) {
        index = remap[index];
    }
    vertices.swap(unique);
}

}  // namespace Engine
