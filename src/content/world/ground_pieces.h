// The ground the train runs through: pieces of landscape 40 units long with the track (ballast,
// sleepers, rails) down their middle and meadow, fields, forest, rocks, a village or a bridge over a
// river beside it, each piece one mesh; and the still scenery around the circle the world travels
// on: a wide plain and a ring of distant mountains.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"

namespace Engine {
class Mesh;
}

namespace Content::World {

enum class GroundKind { Meadow, Fields, Forest, Rocks, Village, Bridge };

class GroundPieces {
public:
    GroundPieces() = delete;

    static constexpr float kPieceLength = 40.0f;
    // Across the track, each way from its middle.
    static constexpr float kHalfWidth = 160.0f;
    // The ground's top below the rail top.
    static constexpr float kGroundHeight = -0.55f;
    static constexpr std::string_view kFolder = "DynamicPrefabs/Ground/";
    // A piece whose start is nearer the camera than this shows its grass, flowers, sleepers and small
    // stones; farther away, where they would be a pixel or two, its child kFarName shows the piece
    // without them (everything else in the same place).
    static constexpr float kDetailDistance = 120.0f;
    static constexpr std::string_view kFarName = "Far";
    // The game's camera stands about 24 out on the +x side looking back along the line: nothing lying
    // wholly beyond kBeyondX on that side is ever in its view. Those parts of each detail are a mesh of
    // their own on a child kBeyondName of the renderer they go with (same draw distances), so the
    // camera's culling leaves them out instead of shading their vertices every frame.
    static constexpr float kBeyondX = 28.0f;
    static constexpr std::string_view kBeyondName = "Beyond";

    static constexpr GroundKind kKinds[] = {GroundKind::Meadow, GroundKind::Fields,  GroundKind::Forest,
                                            GroundKind::Rocks,  GroundKind::Village, GroundKind::Bridge};
    static std::string_view Name(GroundKind kind);

    // A piece of that kind; variant picks one of its layouts (any number). Its root carries a
    // WorldSegmentBehaviour of kPieceLength and the detailed mesh, its child the plain one; both are
    // built once per kind and variant.
    static Engine::Template Make(GroundKind kind, int variant);
    // The strip's templates: every kind in two layouts, the meadow twice as often as the rest.
    static std::vector<Engine::Template> StripTemplates();

    // The plain under everything, reaching the mountains, and the ring of mountains around the
    // circle of that radius.
    static std::shared_ptr<Engine::Mesh> Plain(float radius);
    static std::shared_ptr<Engine::Mesh> Mountains(float innerRadius, float outerRadius);
};

}  // namespace Content::World
