// The wagons, one kind per cargo material, each with its load as a separate part: log and timber
// flatcars for wood, hoppers and open wagons for coal, coil, girder and ingot flats for steel, tank
// cars and barrel flats for oil, box vans and container flats for goods. Sizes and colours come from
// the asset name.
#include <glm/gtc/constants.hpp>
#include <string_view>

#include "content/world/vehicle_blueprint.h"
#include "content/world/vehicle_parts.h"
#include "engine/render/mesh_builder.h"

namespace Content::World {

namespace {

using Engine::Color;

const Color kNearBlack(0.09f, 0.09f, 0.1f, 1.0f);
const Color kDarkGrey(0.2f, 0.2f, 0.22f, 1.0f);
// The wheels, the bogie frames and the distance of one wheel turn all use this radius, so they
// stay in step.
constexpr float kAxleRadius = 0.45f;
// Height of the floor's upper face. Loads and walls are placed from here up.
constexpr float kDeck = 1.45f;

// The values are the material numbers handed to WagonBlueprint, which casts them straight to this
// type, so they must not be renumbered alone.
enum class Material { Wood = 0, Coal = 1, Steel = 2, Oil = 3, Goods = 4 };

// Finds the word anywhere in the name, with upper and lower case kept apart: "Coil" is not found
// in "Recoiler".
bool Has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

// The part every wagon shares: running gear and collider, centred on the origin with the length
// along z. The body stays empty until WagonBlueprint fills it in.
VehicleBlueprint Frame(const std::string& name, float length) {
    VehicleBlueprint blueprint;
    blueprint.name = name;
    blueprint.length = length;
    // One turn of the wheel, about 2.83 for the radius of 0.45.
    blueprint.loopDistance = 2.0f * glm::pi<float>() * kAxleRadius;
    PartBlueprint part;
    // The bogies sit 1.9 in from the ends: a wagon of 12 has them at 4.1 and -4.1. The shortest,
    // of 10, still has 3.1.
    part.front = length / 2.0f - 1.9f;
    part.rear = -part.front;
    part.bogieFrame = BogieFrame(kAxleRadius, 1.6f, kNearBlack);
    part.farBogieFrame = BogieFrame(kAxleRadius, 1.6f, kNearBlack, Detail::Far);
    part.bogieAxles.mesh = WheelPair(kAxleRadius, kNearBlack, Color(0.5f, 0.5f, 0.5f, 1.0f));
    part.bogieAxles.farMesh = WheelPair(kAxleRadius, kNearBlack, Color(0.5f, 0.5f, 0.5f, 1.0f), Detail::Far);
    part.bogieAxles.radius = kAxleRadius;
    // The axles lie 1.6 apart, the same figure as is passed to BogieFrame above; change them
    // together.
    part.bogieAxles.z = {0.8f, -0.8f};
    // Centre and height together span 0.3 to 3.9 above the origin, over the wagon's full length.
    part.colliderCenter = {0.0f, 2.1f, 0.0f};
    part.colliderSize = {3.1f, 3.6f, length};
    blueprint.parts = {part};
    return blueprint;
}

// The deck box is 0.16 thick and centred 0.08 below kDeck, so its upper face lies exactly at
// kDeck, where the loads start.
void FlatDeck(PartKit& kit, float length, Color deck) {
    AddUnderframe(kit, length - 0.4f, 2.2f, 0.95f, kDeck - 0.15f, kNearBlack);
    kit.Box({0.0f, kDeck - 0.08f, 0.0f}, {2.9f, 0.16f, length - 0.2f}, deck);
    AddBuffers(kit, length, 2.7f, kDarkGrey, true, true);
}

// Shapes put in through `kit` become the wagon's body, those through `load` its cargo mesh, so
// stakes and deck stay when the load is not shown. The name decides between sawn planks and logs.
void Wood(VehicleBlueprint& blueprint, LookPicker& look, Engine::MeshBuilder& body, Engine::MeshBuilder& cargo) {
    PartKit kit(body), load(cargo);
    kit.LeaveOutUndersidesBelow(kLowestEye);
    load.LeaveOutUndersidesBelow(kLowestEye);
    const float length = blueprint.length;
    const Color decks[] = {{0.45f, 0.3f, 0.18f, 1.0f}, {0.35f, 0.22f, 0.15f, 1.0f}, {0.3f, 0.3f, 0.32f, 1.0f}};
    FlatDeck(kit, length, look.Pick(decks));
    const bool planks = Has(blueprint.name, "Timber") || Has(blueprint.name, "Plank");
    // Never fewer than three, so the division by stakes - 1 below is sound.
    const int stakes = look.Range(3, 6);
    for (int s = 0; s < stakes; ++s) {
        // Spread evenly with the outer ones 0.6 from the ends: four stakes on a length of 12 stand
        // at -5.4, -1.8, 1.8 and 5.4.
        const float z = -length / 2.0f + 0.6f + (length - 1.2f) * static_cast<float>(s) / static_cast<float>(stakes - 1);
        for (float side : {-1.0f, 1.0f}) {
            kit.Box({side * 1.35f, kDeck + 0.7f, z}, {0.12f, 1.4f, 0.12f}, kNearBlack);
        }
    }
    if (planks) {
        const Color sawn(0.82f, 0.66f, 0.42f, 1.0f);
        const int stacks = look.Range(2, 4);
        // Each stack gives up 0.25 as the gap to the next. A length of 12 with three stacks gives
        // 3.42 per stack, with centres at -3.67, 0 and 3.67.
        const float stackLength = (length - 1.0f) / static_cast<float>(stacks) - 0.25f;
        for (int s = 0; s < stacks; ++s) {
            const float z = -length / 2.0f + 0.5f + (stackLength + 0.25f) * (static_cast<float>(s) + 0.5f);
            // The layers are 0.24 high at steps of 0.3, so a slit of 0.06 shows between them; the
            // alternating shade sets them off further.
            for (int layer = 0; layer < 4; ++layer) {
                load.Box({0.0f, kDeck + 0.15f + 0.3f * static_cast<float>(layer), z}, {2.5f, 0.24f, stackLength},
                         Shade(sawn, layer % 2 == 0 ? 1.0f : 0.85f));
            }
        }
        return;
    }
    const Color bark = look.Chance(0.5f) ? Color(0.4f, 0.27f, 0.15f, 1.0f) : Color(0.5f, 0.4f, 0.3f, 1.0f);
    // The upper limit is tied to the stakes: the bottom row reaches 3.05 radii to each side, 1.28
    // at 0.42, and the stakes' inner faces are at 1.29. Thicker logs would run into them.
    const float r = look.Range(0.33f, 0.42f);
    const int bottom = 3;
    // Rows of three, two and one log. As each row is centred on its own count, the logs above lie
    // over the gaps below.
    for (int row = 0; row < bottom; ++row) {
        const int count = bottom - row;
        for (int i = 0; i < count; ++i) {
            // With a radius of 0.4 the bottom logs lie at -0.82, 0 and 0.82, the next row at -0.41
            // and 0.41. The factors 2.05 and 1.75 keep neighbouring logs just over two radii
            // apart, so they do not cut into each other.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * r * 2.05f;
            const float y = kDeck + r + static_cast<float>(row) * r * 1.75f;
            load.Cylinder({x, y, 0.0f}, r, length - 1.0f, Axis::Z, Shade(bark, 1.0f - 0.08f * static_cast<float>(i)), 7);
            // The sawn ends, just off the logs' own.
            for (float end : {1.0f, -1.0f}) {
                load.Disc({x, y, end * (length / 2.0f - 0.5f + 0.02f)}, r * 0.85f, Axis::Z, end > 0.0f, Color(0.8f, 0.65f, 0.45f, 1.0f), 7);
            }
        }
    }
}

// The walls belong to the body and only the heap to the cargo.
void Coal(VehicleBlueprint& blueprint, LookPicker& look, Engine::MeshBuilder& body, Engine::MeshBuilder& cargo) {
    PartKit kit(body), load(cargo);
    kit.LeaveOutUndersidesBelow(kLowestEye);
    load.LeaveOutUndersidesBelow(kLowestEye);
    const float length = blueprint.length;
    const Color bodies[] = {{0.5f, 0.25f, 0.15f, 1.0f}, {0.35f, 0.36f, 0.38f, 1.0f}, {0.2f, 0.2f, 0.22f, 1.0f},
                            {0.45f, 0.35f, 0.2f, 1.0f}, {0.25f, 0.32f, 0.45f, 1.0f}};
    const Color colour = look.Pick(bodies);
    AddUnderframe(kit, length - 0.4f, 2.2f, 0.95f, kDeck - 0.15f, kNearBlack);
    AddBuffers(kit, length, 2.7f, kDarkGrey, true, true);
    const float top = kDeck + look.Range(1.5f, 2.0f);
    // Hoppers get a six-cornered cross-section, in x and height, drawn out along the wagon: 1.6
    // wide at the bottom, sloping out to 3 wide at kDeck + 0.3, then upright to the top. Other
    // names get a plain box.
    if (Has(blueprint.name, "Hopper") || Has(blueprint.name, "Drop")) {
        kit.Extrude({0.0f, 0.0f, 0.0f}, {{-0.8f, 0.9f}, {0.8f, 0.9f}, {1.5f, kDeck + 0.3f}, {1.5f, top}, {-1.5f, top}, {-1.5f, kDeck + 0.3f}},
                    length - 0.6f, colour);
    } else {
        kit.Box({0.0f, (kDeck + top) / 2.0f, 0.0f}, {3.0f, top - kDeck, length - 0.4f}, colour);
    }
    // Ribs down the sides and a darker rim.
    const int ribs = static_cast<int>(length / 1.6f);
    for (int i = 0; i <= ribs; ++i) {
        // The loop includes both ends, so a length of 12 gives 8 ribs from -5.6 to 5.6. A rib is
        // one box right across the wagon, 0.04 wider than the body on either side.
        const float z = -length / 2.0f + 0.4f + (length - 0.8f) * static_cast<float>(i) / static_cast<float>(ribs);
        // Its top lies inside the rim.
        kit.Box({0.0f, (kDeck + top) / 2.0f + 0.1f, z}, {3.08f, top - kDeck - 0.2f, 0.1f}, Shade(colour, 0.7f), glm::quat(1, 0, 0, 0), kAllFaces & ~kTop);
    }
    // A full plate and not a ring: it closes the wagon's top, and the heap rises through it.
    kit.Box({0.0f, top, 0.0f}, {3.1f, 0.1f, length - 0.3f}, Shade(colour, 0.6f));
    // The heap starts at the rim's lower face, 0.1 below its upper one, so even the lowest heap of
    // 0.35 stands 0.25 clear of it.
    const float heap = look.Range(0.35f, 0.6f);
    load.Extrude({0.0f, top - 0.05f, 0.0f}, {{-1.4f, 0.0f}, {1.4f, 0.0f}, {0.5f, heap}, {-0.5f, heap}}, length - 0.9f,
                 Color(0.07f, 0.07f, 0.08f, 1.0f));
}

// The name picks the load: coils, ingots, or beams for anything else. "Coil" is asked first and
// wins if both words occur.
void Steel(VehicleBlueprint& blueprint, LookPicker& look, Engine::MeshBuilder& body, Engine::MeshBuilder& cargo) {
    PartKit kit(body), load(cargo);
    kit.LeaveOutUndersidesBelow(kLowestEye);
    load.LeaveOutUndersidesBelow(kLowestEye);
    const float length = blueprint.length;
    const Color decks[] = {{0.3f, 0.32f, 0.35f, 1.0f}, {0.4f, 0.2f, 0.15f, 1.0f}, {0.2f, 0.3f, 0.45f, 1.0f}};
    FlatDeck(kit, length, look.Pick(decks));
    const Color steel(0.62f, 0.64f, 0.68f, 1.0f);
    if (Has(blueprint.name, "Coil")) {
        // Rounded down, so a coil gets at least 2.2 of deck for its diameter of 1.6. A length of
        // 13 gives five, spaced 2.4 apart from -4.8 to 4.8.
        const int coils = static_cast<int>((length - 1.0f) / 2.2f);
        for (int c = 0; c < coils; ++c) {
            const float z = -length / 2.0f + 0.5f + (length - 1.0f) * (static_cast<float>(c) + 0.5f) / static_cast<float>(coils);
            // The cradle goes into the body, so it stays on the deck without its coil.
            kit.Wedge({0.0f, kDeck + 0.15f, z}, {2.2f, 0.3f, 1.6f}, kDarkGrey);
            load.Cylinder({0.0f, kDeck + 0.85f, z}, 0.8f, 1.4f, Axis::X, Shade(steel, 1.0f + 0.05f * static_cast<float>(c % 2)), 12);
            // The hole through the coil shows only at its two faces.
            for (float face : {-1.0f, 1.0f}) {
                // The coil is 1.4 wide, so its faces are at 0.7; the disc stands 0.02 before them
                // so that the two surfaces do not fight for the same depth.
                load.Disc({face * 0.72f, kDeck + 0.85f, z}, 0.3f, Axis::X, face > 0.0f, kNearBlack, 8);
            }
        }
        return;
    }
    if (Has(blueprint.name, "Ingot")) {
        const Color ingot(0.75f, 0.55f, 0.35f, 1.0f);
        for (int row = 0; row < 2; ++row) {
            // The one taken off leaves room at the ends: a length of 12 gives eight blocks per
            // line, with centres from -4.9 to 4.2.
            for (int i = 0; i < static_cast<int>(length / 1.3f) - 1; ++i) {
                const float z = -length / 2.0f + 1.1f + 1.3f * static_cast<float>(i);
                for (float x : {-0.7f, 0.7f}) {
                    load.Box({x, kDeck + 0.2f + 0.4f * static_cast<float>(row), z}, {1.1f, 0.35f, 1.0f}, Shade(ingot, row == 0 ? 0.9f : 1.05f));
                }
            }
        }
        return;
    }
    // I-beams, two layers of three.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 3; ++i) {
            const float x = (static_cast<float>(i) - 1.0f) * 0.85f;
            // A beam is 0.6 high, so steps of 0.62 leave 0.02 between the layers.
            const float y = kDeck + 0.05f + 0.62f * static_cast<float>(layer);
            const Color beam = Shade(Color(0.45f, 0.3f, 0.22f, 1.0f), 1.0f + 0.1f * static_cast<float>(layer));
            // Lower flange, web and upper flange. The web is 0.5 high between flanges of 0.06 and
            // runs 0.01 into each, so no gap opens at the joints.
            load.Box({x, y + 0.03f, 0.0f}, {0.7f, 0.06f, length - 0.8f}, beam);
            load.Box({x, y + 0.3f, 0.0f}, {0.08f, 0.5f, length - 0.8f}, beam);
            load.Box({x, y + 0.57f, 0.0f}, {0.7f, 0.06f, length - 0.8f}, beam);
        }
    }
}

// On a tank car the tank itself goes into the cargo mesh along with its dome and bands, while
// frame, walkway and ladder are body.
void Oil(VehicleBlueprint& blueprint, LookPicker& look, Engine::MeshBuilder& body, Engine::MeshBuilder& cargo) {
    PartKit kit(body), load(cargo);
    kit.LeaveOutUndersidesBelow(kLowestEye);
    load.LeaveOutUndersidesBelow(kLowestEye);
    const float length = blueprint.length;
    if (Has(blueprint.name, "Barrel")) {
        FlatDeck(kit, length, Color(0.4f, 0.3f, 0.2f, 1.0f));
        const Color drums[] = {{0.15f, 0.3f, 0.6f, 1.0f}, {0.7f, 0.15f, 0.1f, 1.0f}, {0.2f, 0.45f, 0.25f, 1.0f}};
        const Color drum = look.Pick(drums);
        // Drums are 0.76 across at steps of 0.85. A length of 12 takes twelve rows, the first 0.9
        // from the end.
        const int count = static_cast<int>((length - 1.0f) / 0.85f);
        for (int i = 0; i < count; ++i) {
            for (float x : {-0.9f, 0.0f, 0.9f}) {
                // The shade follows x, from 1.09 on one side to 0.91 on the other, so the three
                // drums of a row can be told apart.
                load.Cylinder({x, kDeck + 0.5f, -length / 2.0f + 0.9f + 0.85f * static_cast<float>(i)}, 0.38f, 1.0f, Axis::Y,
                              Shade(drum, 1.0f - 0.1f * x), 8);
            }
        }
        return;
    }
    AddUnderframe(kit, length - 0.4f, 2.2f, 0.95f, kDeck - 0.15f, kNearBlack);
    kit.Box({0.0f, kDeck - 0.05f, 0.0f}, {2.6f, 0.1f, length - 0.4f}, kNearBlack);
    AddBuffers(kit, length, 2.7f, kDarkGrey, true, true);
    const Color tanks[] = {{0.1f, 0.1f, 0.11f, 1.0f}, {0.72f, 0.74f, 0.76f, 1.0f}, {0.9f, 0.9f, 0.88f, 1.0f},
                           {0.15f, 0.3f, 0.2f, 1.0f}, {0.85f, 0.5f, 0.12f, 1.0f}};
    // A "Lamp" car has a fixed colour and does not ask the picker for one.
    const Color tank = Has(blueprint.name, "Lamp") ? Color(0.85f, 0.5f, 0.12f, 1.0f) : look.Pick(tanks);
    const float radius = look.Range(1.1f, 1.35f);
    // Leaves 0.05 between the deck and the tank's lowest line, whatever the radius.
    const float y = kDeck + radius + 0.05f;
    load.Cylinder({0.0f, y, 0.0f}, radius, length - 1.0f, Axis::Z, tank, 14);
    // Centred on the tank's top line, so its lower half is inside the tank and that end is left
    // out.
    load.Cylinder({0.0f, y + radius, 0.0f}, 0.5f, 0.5f, Axis::Y, Shade(tank, 0.8f), 10, Ends::Positive);
    for (float z : {-length / 4.0f, length / 4.0f}) {
        load.Cylinder({0.0f, y, z}, radius + 0.03f, 0.12f, Axis::Z, Shade(tank, 0.6f), 14);
    }
    // A walkway round the dome, and a ladder.
    kit.Box({0.0f, kDeck + 0.02f, 0.0f}, {3.0f, 0.05f, 1.6f}, kDarkGrey);
    // Stands at 1.45, outside the widest tank of 1.35, and reaches from the deck to about the
    // tank's top.
    kit.Box({1.45f, kDeck + radius, 0.6f}, {0.05f, radius * 2.0f, 0.4f}, kDarkGrey);
}

void Goods(VehicleBlueprint& blueprint, LookPicker& look, Engine::MeshBuilder& body, Engine::MeshBuilder& cargo) {
    PartKit kit(body), load(cargo);
    kit.LeaveOutUndersidesBelow(kLowestEye);
    load.LeaveOutUndersidesBelow(kLowestEye);
    const float length = blueprint.length;
    if (Has(blueprint.name, "Container")) {
        FlatDeck(kit, length, kDarkGrey);
        const Color boxes[] = {{0.15f, 0.35f, 0.65f, 1.0f}, {0.75f, 0.2f, 0.12f, 1.0f}, {0.2f, 0.55f, 0.3f, 1.0f},
                               {0.9f, 0.6f, 0.1f, 1.0f},   {0.55f, 0.55f, 0.58f, 1.0f}};
        // Two containers on a wagon longer than 12.5, else one. A length of 13 gives two of 5.9
        // centred at -3.05 and 3.05; a length of 12 gives one of 11 in the middle.
        const int containers = length > 12.5f ? 2 : 1;
        const float boxLength = (length - 0.8f) / static_cast<float>(containers) - 0.2f;
        for (int c = 0; c < containers; ++c) {
            const Color colour = look.Pick(boxes);
            const float z = -length / 2.0f + 0.4f + (boxLength + 0.2f) * (static_cast<float>(c) + 0.5f);
            load.Box({0.0f, kDeck + 1.3f, z}, {2.45f, 2.6f, boxLength}, colour);
            for (int rib = 0; rib < static_cast<int>(boxLength / 0.5f); ++rib) {
                // A rib's top lies just under the container's, standing out of its sides by too little to see.
                load.Box({0.0f, kDeck + 1.3f, z - boxLength / 2.0f + 0.25f + 0.5f * static_cast<float>(rib)}, {2.5f, 2.5f, 0.08f},
                         Shade(colour, 0.8f), glm::quat(1, 0, 0, 0), kAllFaces & ~kTop);
            }
        }
        return;
    }
    const Color vans[] = {{0.5f, 0.18f, 0.12f, 1.0f}, {0.18f, 0.3f, 0.55f, 1.0f}, {0.2f, 0.4f, 0.25f, 1.0f},
                          {0.55f, 0.55f, 0.52f, 1.0f}, {0.85f, 0.8f, 0.65f, 1.0f}, {0.6f, 0.4f, 0.2f, 1.0f}};
    const Color van = Has(blueprint.name, "Fruit") ? Color(0.85f, 0.8f, 0.65f, 1.0f) : look.Pick(vans);
    AddUnderframe(kit, length - 0.4f, 2.2f, 0.95f, kDeck - 0.15f, kNearBlack);
    kit.Box({0.0f, kDeck - 0.05f, 0.0f}, {2.9f, 0.1f, length - 0.3f}, kDarkGrey);
    AddBuffers(kit, length, 2.7f, kDarkGrey, true, true);
    const float top = kDeck + look.Range(2.3f, 2.7f);
    const float door = 2.2f;
    // What is left on either side of the doorway: 4.7 for a length of 12, so the walls run from
    // 1.1 to 5.8 and meet the outer faces of the end walls.
    const float wall = (length - 0.4f - door) / 2.0f;
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f}) {
            kit.Box({side * 1.42f, (kDeck + top) / 2.0f, end * (door / 2.0f + wall / 2.0f)}, {0.1f, top - kDeck, wall}, van);
        }
        // The slid-open door hangs beside the opening.
        kit.Box({side * 1.52f, (kDeck + top) / 2.0f, door / 2.0f + door / 2.0f}, {0.08f, top - kDeck - 0.1f, door}, Shade(van, 0.8f));
        // A rail along the top of the side, over the door's upper edge.
        kit.Box({side * 1.5f, top - 0.05f, 0.0f}, {0.08f, 0.1f, length - 0.6f}, kDarkGrey);
    }
    for (float end : {-1.0f, 1.0f}) {
        // 2.94 wide, exactly out to the side walls' outer faces at 1.47.
        kit.Box({0.0f, (kDeck + top) / 2.0f, end * (length / 2.0f - 0.25f)}, {2.94f, top - kDeck, 0.1f}, van);
    }
    // Two slabs make the stepped roof: the lower ends at top + 0.11, just where the narrower one
    // begins.
    kit.Box({0.0f, top + 0.05f, 0.0f}, {3.1f, 0.12f, length - 0.2f}, Color(0.35f, 0.35f, 0.37f, 1.0f));
    kit.Box({0.0f, top + 0.17f, 0.0f}, {2.2f, 0.12f, length - 0.3f}, Color(0.35f, 0.35f, 0.37f, 1.0f));
    // Crates stacked inside, seen through the open doors.
    const Color crate(0.72f, 0.55f, 0.32f, 1.0f);
    // Three across and two high. They are 1.9 deep in a doorway of 2.2, so they stay clear of its
    // edges, and the shade alternates like a chessboard.
    for (int i = 0; i < 3; ++i) {
        for (int layer = 0; layer < 2; ++layer) {
            load.Box({(static_cast<float>(i) - 1.0f) * 0.9f, kDeck + 0.4f + 0.8f * static_cast<float>(layer), 0.0f},
                     {0.8f, 0.75f, door - 0.3f}, Shade(crate, 1.0f - 0.08f * static_cast<float>((i + layer) % 2)));
        }
    }
}

}  // namespace

// Lays out the frame first, then lets one function per material fill the two mesh builders. The
// length is asked of the picker before anything else, and the same picker then goes on to that
// function.
VehicleBlueprint WagonBlueprint(const std::string& assetName, int material) {
    LookPicker look(assetName);
    const float length = look.Range(10.0f, 14.0f);
    VehicleBlueprint blueprint = Frame(assetName, length);
    Engine::MeshBuilder body("WagonBody"), cargo("Cargo");
    switch (static_cast<Material>(material)) {
        case Material::Wood:
            Wood(blueprint, look, body, cargo);
            break;
        case Material::Coal:
            Coal(blueprint, look, body, cargo);
            break;
        case Material::Steel:
            Steel(blueprint, look, body, cargo);
            break;
        case Material::Oil:
            Oil(blueprint, look, body, cargo);
            break;
        case Material::Goods:
        // A number outside the enum also ends here, so an unknown material still gives a complete
        // wagon.
        default:
            Goods(blueprint, look, body, cargo);
            break;
    }
    // Frame always puts in exactly one part, so front() is valid.
    blueprint.parts.front().body = body.Build();
    // Without any load shapes the blueprint's cargo is left as it was made.
    if (!cargo.Empty()) {
        blueprint.cargo = cargo.Build();
    }
    return blueprint;
}

}  // namespace Content::World
