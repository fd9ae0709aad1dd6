// The locomotives, built from their asset name: steam engines with a tender (boiler, chimney, domes,
// cab, driving wheels with coupling rods), diesel hood units and electric box bodies with
// pantographs. Sizes, colours and details come from the name, so every model looks its own.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/world/vehicle_blueprint.h"
#include "content/world/vehicle_parts.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/math.h"

namespace Content::World {

namespace {

using Engine::Color;

constexpr int kEraDiesel = 2;
constexpr int kEraElectric = 3;

const Color kNearBlack(0.09f, 0.09f, 0.1f, 1.0f);
const Color kDarkGrey(0.2f, 0.2f, 0.22f, 1.0f);
const Color kGlass(0.12f, 0.16f, 0.2f, 1.0f);
const Color kBufferRed(0.62f, 0.1f, 0.08f, 1.0f);

float CentredSpan(int count, float spacing) {
    return static_cast<float>(count - 1) * spacing;
}

std::vector<float> Row(int count, float spacing, float centre) {
    std::vector<float> z;
    const float first = centre + CentredSpan(count, spacing) / 2.0f;
    for (int i = 0; i < count; ++i) {
        z.push_back(first - static_cast<float>(i) * spacing);
    }
    return z;
}

// Two bogies of axleCount axles each, radius r, centred at ±offset: the wheel sets of a diesel, an
// electric or a wagon.
PartBlueprint BogiePart(float offset, int axleCount, float radius, float spacing, Color frame, Color wheels) {
    PartBlueprint part;
    part.front = offset;
    part.rear = -offset;
    part.pivot = 0.0f;
    part.bogieFrame = BogieFrame(radius, CentredSpan(axleCount, spacing), frame);
    part.farBogieFrame = BogieFrame(radius, CentredSpan(axleCount, spacing), frame, Detail::Far);
    part.bogieAxles.mesh = WheelPair(radius, wheels, Shade(wheels, 1.6f));
    part.bogieAxles.farMesh = WheelPair(radius, wheels, Shade(wheels, 1.6f), Detail::Far);
    part.bogieAxles.radius = radius;
    part.bogieAxles.z = Row(axleCount, spacing, 0.0f);
    return part;
}

VehicleBlueprint Steam(const std::string& name) {
    LookPicker look(name);
    const Color bodies[] = {{0.12f, 0.36f, 0.2f, 1.0f},  {0.13f, 0.13f, 0.15f, 1.0f}, {0.45f, 0.1f, 0.12f, 1.0f},
                            {0.14f, 0.25f, 0.5f, 1.0f},  {0.32f, 0.24f, 0.14f, 1.0f}, {0.5f, 0.42f, 0.12f, 1.0f}};
    const Color trims[] = {{0.78f, 0.62f, 0.25f, 1.0f}, {0.85f, 0.85f, 0.8f, 1.0f}, {0.75f, 0.2f, 0.12f, 1.0f}};
    const Color wheelColors[] = {kBufferRed, kNearBlack, {0.14f, 0.3f, 0.18f, 1.0f}};
    const Color body = look.Pick(bodies);
    const Color trim = look.Pick(trims);
    const Color wheel = look.Pick(wheelColors);

    VehicleBlueprint blueprint;
    blueprint.name = name;
    blueprint.locomotive = true;
    blueprint.length = look.Range(16.5f, 21.5f);
    const float engineLength = blueprint.length * 0.63f;
    const float gap = 0.4f;
    const float tenderLength = blueprint.length - engineLength - gap;
    const float engineCentre = blueprint.length / 2.0f - engineLength / 2.0f;
    const float tenderCentre = -blueprint.length / 2.0f + tenderLength / 2.0f;

    const float driverRadius = look.Range(0.72f, 0.95f);
    const float smallRadius = driverRadius / 2.0f;  // turns twice per loop of the drivers
    const float driverSpacing = driverRadius * 2.0f + 0.22f;
    const int drivers = std::clamp(look.Range(2, 5), 2, static_cast<int>((engineLength - 4.2f) / driverSpacing) + 1);
    blueprint.loopDistance = 2.0f * glm::pi<float>() * driverRadius;

    // The engine: pony truck ahead, drivers under the boiler, trailing truck under the cab.
    PartBlueprint engine;
    engine.pivot = engineCentre;
    engine.front = engineCentre + engineLength / 2.0f - 1.3f;
    engine.rear = engineCentre - engineLength / 2.0f + 0.9f;
    engine.bogieFrame = BogieFrame(smallRadius, 0.0f, kNearBlack);
    engine.farBogieFrame = BogieFrame(smallRadius, 0.0f, kNearBlack, Detail::Far);
    engine.bogieAxles.mesh = WheelPair(smallRadius, wheel, trim);
    engine.bogieAxles.farMesh = WheelPair(smallRadius, wheel, trim, Detail::Far);
    engine.bogieAxles.radius = smallRadius;
    engine.bogieAxles.z = {0.0f};
    engine.bodyAxles.mesh = WheelPair(driverRadius, wheel, trim);
    engine.bodyAxles.farMesh = WheelPair(driverRadius, wheel, trim, Detail::Far);
    engine.bodyAxles.radius = driverRadius;
    const float driverCentre = -0.35f;
    engine.bodyAxles.z = Row(drivers, driverSpacing, driverCentre);
    engine.crank = driverRadius * 0.45f;
    {
        Engine::MeshBuilder rods("Rods");
        PartKit kit(rods);
        const float x = kGauge / 2.0f + kWheelWidth + 0.1f;
        for (float side : {-1.0f, 1.0f}) {
            kit.Box({side * x, 0.0f, driverCentre}, {0.07f, 0.14f, CentredSpan(drivers, driverSpacing) + 0.3f},
                    Color(0.7f, 0.7f, 0.72f, 1.0f));
        }
        engine.rods = rods.Build();
    }

    const float half = engineLength / 2.0f;
    const float deck = driverRadius * 2.0f + 0.12f;
    const float boilerRadius = look.Range(0.82f, 1.08f);
    const float boilerY = deck + boilerRadius + 0.05f;
    const float cabLength = look.Range(2.2f, 2.9f);
    const float cabFront = -half + 0.25f + cabLength;
    const float boilerFront = half - 0.35f;
    const float roofY = boilerY + boilerRadius + look.Range(0.35f, 0.7f);
    {
        Engine::MeshBuilder builder("SteamEngine");
        PartKit kit(builder);
        kit.LeaveOutUndersidesBelow(kLowestEye);
        // The frame between the wheels; its top lies inside the running board.
        kit.Box({0.0f, (0.75f + deck) / 2.0f, 0.1f}, {1.1f, deck - 0.75f, engineLength - 0.6f}, kNearBlack, glm::quat(1, 0, 0, 0), kAllFaces & ~kTop);
        kit.Box({0.0f, deck, 0.0f}, {3.0f, 0.12f, engineLength - 0.3f}, kNearBlack);
        // Valances along the running board, in the lining colour.
        for (float side : {-1.0f, 1.0f}) {
            kit.Box({side * 1.5f, deck - 0.12f, 0.0f}, {0.05f, 0.2f, engineLength - 0.3f}, trim);
        }
        const float boilerLength = boilerFront - cabFront;
        // Its front end lies inside the smokebox, where a cap would fight with the smokebox's own.
        kit.Cylinder({0.0f, boilerY, cabFront + boilerLength / 2.0f}, boilerRadius, boilerLength, Axis::Z, body, 12,
                     Ends::Negative);
        for (int band = 1; band <= 3; ++band) {
            kit.Cylinder({0.0f, boilerY, cabFront + boilerLength * (0.18f + 0.2f * static_cast<float>(band))},
                         boilerRadius + 0.03f, 0.09f, Axis::Z, trim, 12);
        }
        // Smokebox, its door and the chimney on it.
        const float smokeboxZ = boilerFront - 0.7f;
        kit.Cylinder({0.0f, boilerY, smokeboxZ}, boilerRadius + 0.05f, 1.4f, Axis::Z, kNearBlack, 12);
        // The door's back lies inside the smokebox.
        kit.Cylinder({0.0f, boilerY, boilerFront + 0.02f}, boilerRadius * 0.8f, 0.12f, Axis::Z, kDarkGrey, 12, Ends::Positive);
        const float chimneyHeight = look.Range(0.6f, 1.1f);
        const float chimneyBase = boilerY + boilerRadius * 0.8f;
        // The chimney stands in the smokebox and ends inside its rim.
        kit.Cylinder({0.0f, chimneyBase + chimneyHeight / 2.0f, smokeboxZ}, 0.28f, chimneyHeight, Axis::Y, kNearBlack, 8, Ends::None);
        kit.Cylinder({0.0f, chimneyBase + chimneyHeight, smokeboxZ}, 0.37f, 0.14f, Axis::Y, look.Chance(0.4f) ? trim : kNearBlack, 8);
        blueprint.smokePins.push_back({0.0f, chimneyBase + chimneyHeight + 0.1f, smokeboxZ});
        // Domes.
        const int domes = look.Range(1, 3);
        for (int d = 0; d < domes; ++d) {
            const float z = cabFront + boilerLength * (d == 0 ? 0.45f : 0.7f);
            kit.Cylinder({0.0f, boilerY + boilerRadius, z}, 0.38f, 0.55f, Axis::Y, d == 0 && look.Chance(0.5f) ? trim : body, 8,
                         Ends::Positive);
            // The lid's underside lies inside the dome.
            kit.Cylinder({0.0f, boilerY + boilerRadius + 0.3f, z}, 0.3f, 0.12f, Axis::Y, body, 8, Ends::Positive);
        }
        // Side tanks on some tank-engine looking models, a firebox under the cab front on the rest.
        if (look.Chance(0.3f)) {
            for (float side : {-1.0f, 1.0f}) {
                kit.Box({side * 1.05f, deck + 0.75f, cabFront + boilerLength * 0.3f}, {0.8f, 1.4f, boilerLength * 0.55f}, body);
            }
        }
        // Cab with its windows, roof and a lined edge.
        const float cabZ = -half + 0.25f + cabLength / 2.0f;
        // Its top lies under the roof.
        kit.Box({0.0f, (deck + roofY) / 2.0f, cabZ}, {2.8f, roofY - deck, cabLength}, body, glm::quat(1, 0, 0, 0), kAllFaces & ~kTop);
        for (float side : {-1.0f, 1.0f}) {
            // Panes stand out of the walls by a few hundredths: their inner faces lie inside, and their
            // tops and bottoms are too thin to see.
            kit.Box({side * 1.41f, roofY - 0.75f, cabZ + 0.2f}, {0.04f, 0.7f, cabLength * 0.5f}, kGlass, glm::quat(1, 0, 0, 0),
                    (side > 0.0f ? kPlusX : kMinusX) | kMinusZ | kPlusZ);
        }
        kit.Box({0.0f, roofY - 0.75f, cabFront + 0.01f}, {1.6f, 0.6f, 0.04f}, kGlass, glm::quat(1, 0, 0, 0), kPlusZ | kMinusX | kPlusX);
        kit.Box({0.0f, roofY + 0.06f, cabZ}, {3.05f, 0.12f, cabLength + 0.3f}, kDarkGrey);
        // Cylinders ahead of the drivers.
        const float cylinderZ = engine.front - engineCentre - 0.9f;
        for (float side : {-1.0f, 1.0f}) {
            kit.Cylinder({side * 1.2f, driverRadius + 0.2f, cylinderZ}, 0.42f, 1.3f, Axis::Z, body, 8);
            blueprint.steamPins.push_back({side * 1.45f, driverRadius - 0.1f, cylinderZ});
        }
        // Headlamp, buffer beam, and on some a cow-catcher.
        kit.Box({0.0f, boilerY + boilerRadius * 0.6f, boilerFront + 0.15f}, {0.35f, 0.3f, 0.25f}, Color(0.95f, 0.9f, 0.6f, 1.0f));
        AddBuffers(kit, engineLength, 2.8f, kBufferRed, true, false);
        if (look.Chance(0.4f)) {
            kit.Wedge({0.0f, 0.55f, half + 0.55f}, {2.4f, 0.8f, 0.9f}, kBufferRed);
        }
        engine.body = builder.Build();
    }
    engine.colliderCenter = {0.0f, roofY / 2.0f, 0.0f};
    engine.colliderSize = {3.0f, roofY + 0.2f, engineLength};

    // The tender: coal and water on two bogies.
    PartBlueprint tender = BogiePart(tenderLength / 2.0f - 1.35f, 2, smallRadius, smallRadius * 2.0f + 0.35f, kNearBlack, wheel);
    tender.bogieAxles.mesh = engine.bogieAxles.mesh;
    tender.bogieAxles.farMesh = engine.bogieAxles.farMesh;
    tender.pivot = tenderCentre;
    tender.front += tenderCentre;
    tender.rear += tenderCentre;
    const float tenderTop = deck + look.Range(1.4f, 2.0f);
    {
        Engine::MeshBuilder builder("Tender");
        PartKit kit(builder);
        kit.LeaveOutUndersidesBelow(kLowestEye);
        AddUnderframe(kit, tenderLength - 0.3f, 2.4f, 0.75f, 1.25f, kNearBlack);
        kit.Box({0.0f, (1.25f + tenderTop) / 2.0f, 0.0f}, {2.9f, tenderTop - 1.25f, tenderLength - 0.2f}, body);
        // The lining stands out of the sides by a few hundredths: its top and bottom are too thin to see.
        kit.Box({0.0f, tenderTop - 0.35f, 0.0f}, {2.95f, 0.08f, tenderLength - 0.15f}, trim, glm::quat(1, 0, 0, 0), kAllFaces & ~(kTop | kBottom));
        kit.Extrude({0.0f, tenderTop, tenderLength * 0.15f}, {{-1.3f, 0.0f}, {1.3f, 0.0f}, {0.3f, 0.6f}, {-0.3f, 0.6f}},
                    tenderLength * 0.6f, kNearBlack);
        AddBuffers(kit, tenderLength, 2.8f, kBufferRed, false, true);
        tender.body = builder.Build();
    }
    tender.colliderCenter = {0.0f, tenderTop / 2.0f, 0.0f};
    tender.colliderSize = {3.0f, tenderTop + 0.2f, tenderLength};

    blueprint.parts = {engine, tender};
    return blueprint;
}

VehicleBlueprint Diesel(const std::string& name) {
    LookPicker look(name);
    const Color bodies[] = {{0.7f, 0.16f, 0.12f, 1.0f}, {0.16f, 0.3f, 0.6f, 1.0f}, {0.85f, 0.7f, 0.15f, 1.0f},
                            {0.18f, 0.42f, 0.25f, 1.0f}, {0.85f, 0.42f, 0.12f, 1.0f}, {0.45f, 0.47f, 0.5f, 1.0f},
                            {0.2f, 0.2f, 0.24f, 1.0f}};
    const Color stripes[] = {{0.95f, 0.82f, 0.2f, 1.0f}, {0.95f, 0.95f, 0.92f, 1.0f}, {0.9f, 0.85f, 0.7f, 1.0f},
                             {0.15f, 0.15f, 0.15f, 1.0f}, {0.75f, 0.12f, 0.1f, 1.0f}};
    const Color body = look.Pick(bodies);
    Color stripe = look.Pick(stripes);
    if (std::abs(stripe.r - body.r) + std::abs(stripe.g - body.g) < 0.2f) {
        stripe = Color(0.95f, 0.95f, 0.92f, 1.0f);
    }

    VehicleBlueprint blueprint;
    blueprint.name = name;
    blueprint.locomotive = true;
    blueprint.length = look.Range(15.0f, 21.0f);
    const float radius = 0.5f;
    blueprint.loopDistance = 2.0f * glm::pi<float>() * radius;
    const int axles = blueprint.length > 19.0f ? 3 : 2;
    PartBlueprint part = BogiePart(blueprint.length / 2.0f - 2.9f, axles, radius, 1.75f, kDarkGrey, kNearBlack);

    const float half = blueprint.length / 2.0f;
    const float deck = 1.5f;
    const float hoodTop = deck + look.Range(1.8f, 2.3f);
    const float cabTop = hoodTop + look.Range(0.45f, 0.8f);
    const float cabLength = look.Range(2.4f, 3.0f);
    const bool centreCab = look.Chance(0.3f);
    const float cabZ = centreCab ? 0.0f : half - look.Range(2.4f, 3.2f) - cabLength / 2.0f;
    {
        Engine::MeshBuilder builder("DieselBody");
        PartKit kit(builder);
        kit.LeaveOutUndersidesBelow(kLowestEye);
        kit.Box({0.0f, deck - 0.12f, 0.0f}, {3.0f, 0.26f, blueprint.length - 0.3f}, kDarkGrey);
        // Fuel tank between the bogies.
        kit.Box({0.0f, 0.95f, 0.0f}, {2.2f, 0.7f, blueprint.length - 8.0f}, kNearBlack);
        // Hoods either side of the cab; the short one ahead, a little lower.
        const float cabBack = cabZ - cabLength / 2.0f, cabFront = cabZ + cabLength / 2.0f;
        const float rearHood = cabBack - (-half + 0.4f);
        const float frontHood = (half - 0.5f) - cabFront;
        kit.Box({0.0f, (deck + hoodTop) / 2.0f, -half + 0.4f + rearHood / 2.0f}, {2.1f, hoodTop - deck, rearHood}, body);
        const float shortTop = centreCab ? hoodTop : deck + (hoodTop - deck) * 0.75f;
        kit.Box({0.0f, (deck + shortTop) / 2.0f, cabFront + frontHood / 2.0f}, {2.1f, shortTop - deck, frontHood}, body);
        kit.Box({0.0f, (deck + cabTop) / 2.0f, cabZ}, {2.9f, cabTop - deck, cabLength}, body);
        kit.Box({0.0f, cabTop + 0.06f, cabZ}, {3.0f, 0.12f, cabLength + 0.2f}, Shade(body, 0.7f));
        // Windows all round the cab.
        // The panes stand out of the cab by two hundredths: their tops and bottoms are too thin to see.
        kit.Box({0.0f, cabTop - 0.55f, cabZ}, {2.94f, 0.55f, cabLength * 0.7f}, kGlass, glm::quat(1, 0, 0, 0), kAllFaces & ~(kTop | kBottom));
        kit.Box({0.0f, cabTop - 0.55f, cabZ}, {2.4f, 0.55f, cabLength + 0.04f}, kGlass, glm::quat(1, 0, 0, 0), kAllFaces & ~(kTop | kBottom));
        // The stripe along the sides, and grilles at the back of the long hood.
        kit.Box({0.0f, deck + 0.45f, 0.0f}, {3.02f, 0.3f, blueprint.length - 0.6f}, stripe);
        for (int g = 0; g < 3; ++g) {
            kit.Box({0.0f, (deck + hoodTop) / 2.0f + 0.2f, -half + 1.2f + 0.75f * static_cast<float>(g)},
                    {2.14f, (hoodTop - deck) * 0.5f, 0.5f}, Shade(body, 0.55f), glm::quat(1, 0, 0, 0), kAllFaces & ~(kTop | kBottom));
        }
        // Hand rails along the deck and a headlight on the nose.
        for (float side : {-1.0f, 1.0f}) {
            kit.Box({side * 1.42f, deck + 0.95f, 0.0f}, {0.05f, 0.05f, blueprint.length - 1.0f}, stripe);
        }
        kit.Box({0.0f, shortTop - 0.3f, half - 0.48f}, {0.5f, 0.25f, 0.1f}, Color(0.95f, 0.92f, 0.7f, 1.0f));
        const int stacks = look.Range(1, 3);
        for (int s = 0; s < stacks; ++s) {
            const float z = cabBack - 1.4f - 1.2f * static_cast<float>(s);
            kit.Cylinder({0.0f, hoodTop + 0.15f, z}, 0.16f, 0.3f, Axis::Y, kNearBlack, 6);
            blueprint.dieselPins.push_back({0.0f, hoodTop + 0.35f, z});
        }
        AddBuffers(kit, blueprint.length, 2.8f, stripe, true, true);
        part.body = builder.Build();
    }
    part.colliderCenter = {0.0f, cabTop / 2.0f, 0.0f};
    part.colliderSize = {3.0f, cabTop + 0.2f, blueprint.length};
    blueprint.parts = {part};
    return blueprint;
}

void Pantograph(PartKit& kit, float roof, float z, bool raised) {
    const Color metal(0.55f, 0.55f, 0.58f, 1.0f);
    kit.Box({0.0f, roof + 0.1f, z}, {1.1f, 0.2f, 1.0f}, kDarkGrey);
    const float arm = 1.2f;
    const float angle = raised ? 35.0f : 12.0f;
    const float rise = arm * std::sin(glm::radians(angle));
    const float run = arm * std::cos(glm::radians(angle));
    // Lower arm leaning back, upper arm leaning forward: the diamond seen from the side.
    kit.Box({0.0f, roof + 0.2f + rise / 2.0f, z - run / 2.0f}, {0.08f, 0.08f, arm}, metal, Engine::Math::Euler(angle, 0.0f, 0.0f));
    kit.Box({0.0f, roof + 0.2f + rise * 1.5f, z - run / 2.0f}, {0.08f, 0.08f, arm}, metal, Engine::Math::Euler(-angle, 0.0f, 0.0f));
    kit.Box({0.0f, roof + 0.25f + rise * 2.0f, z}, {1.9f, 0.06f, 0.2f}, metal);
}

VehicleBlueprint Electric(const std::string& name) {
    LookPicker look(name);
    const Color bodies[] = {{0.12f, 0.35f, 0.25f, 1.0f}, {0.15f, 0.28f, 0.58f, 1.0f}, {0.7f, 0.15f, 0.12f, 1.0f},
                            {0.7f, 0.72f, 0.75f, 1.0f},  {0.88f, 0.84f, 0.7f, 1.0f},  {0.88f, 0.45f, 0.12f, 1.0f},
                            {0.42f, 0.2f, 0.45f, 1.0f}};
    const Color stripes[] = {{0.95f, 0.95f, 0.95f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f}, {0.15f, 0.15f, 0.2f, 1.0f},
                             {0.7f, 0.1f, 0.1f, 1.0f}};
    const Color body = look.Pick(bodies);
    const Color stripe = look.Pick(stripes);

    VehicleBlueprint blueprint;
    blueprint.name = name;
    blueprint.locomotive = true;
    blueprint.length = look.Range(16.0f, 22.0f);
    const float radius = 0.55f;
    blueprint.loopDistance = 2.0f * glm::pi<float>() * radius;
    const int axles = look.Chance(0.3f) ? 3 : 2;
    PartBlueprint part = BogiePart(blueprint.length / 2.0f - 3.0f, axles, radius, 1.9f, kDarkGrey, kNearBlack);

    const float half = blueprint.length / 2.0f;
    const float bottom = 1.4f;
    const float roof = bottom + look.Range(2.5f, 2.9f);
    const float nose = look.Range(0.5f, 1.1f);
    {
        Engine::MeshBuilder builder("ElectricBody");
        PartKit kit(builder);
        kit.LeaveOutUndersidesBelow(kLowestEye);
        // The side outline, turned so that its length runs along the track.
        const float shoulder = roof - 0.75f;
        std::vector<glm::vec2> outline = {{half, bottom},          {-half, bottom}, {-half, shoulder},
                                          {-half + nose, roof},    {half - nose, roof}, {half, shoulder}};
        Engine::MeshBuilder shell("Shell");
        PartKit(shell).Extrude({0.0f, 0.0f, 0.0f}, outline, 3.0f, body);
        builder.Add(*shell.Build(), glm::mat4_cast(Engine::Math::Euler(0.0f, 90.0f, 0.0f)));
        kit.Box({0.0f, bottom - 0.15f, 0.0f}, {2.9f, 0.3f, blueprint.length - 0.2f}, kDarkGrey);
        kit.Box({0.0f, 0.95f, 0.0f}, {2.0f, 0.6f, blueprint.length - 8.5f}, kNearBlack);
        // The stripe and the panes stand out of the sides by two hundredths: their tops and bottoms
        // are too thin to see.
        kit.Box({0.0f, bottom + 0.7f, 0.0f}, {3.04f, 0.35f, blueprint.length - 0.4f}, stripe, glm::quat(1, 0, 0, 0), kAllFaces & ~(kTop | kBottom));
        // Side windows in a row, windscreens under the noses.
        const int windows = look.Range(3, 7);
        const float windowRun = blueprint.length - 2.0f * nose - 2.4f;
        for (int w = 0; w < windows; ++w) {
            const float z = -windowRun / 2.0f + windowRun * (static_cast<float>(w) + 0.5f) / static_cast<float>(windows);
            kit.Box({0.0f, shoulder - 0.55f, z}, {3.04f, 0.55f, windowRun / static_cast<float>(windows) * 0.6f}, kGlass, glm::quat(1, 0, 0, 0),
                    kAllFaces & ~(kTop | kBottom));
        }
        for (float end : {1.0f, -1.0f}) {
            kit.Box({0.0f, shoulder - 0.45f, end * (half - 0.02f)}, {2.3f, 0.7f, 0.06f}, kGlass, glm::quat(1, 0, 0, 0),
                    kMinusX | kPlusX | (end > 0.0f ? kPlusZ : kMinusZ));
            kit.Box({0.0f, bottom + 0.35f, end * (half - 0.02f)}, {0.5f, 0.2f, 0.08f}, Color(0.95f, 0.92f, 0.7f, 1.0f));
        }
        // Roof gear and the pantographs, the rear one raised.
        kit.Box({0.0f, roof + 0.15f, 0.0f}, {1.4f, 0.3f, blueprint.length * 0.3f}, Color(0.45f, 0.45f, 0.48f, 1.0f));
        Pantograph(kit, roof, half - nose - 2.2f, false);
        Pantograph(kit, roof, -half + nose + 2.2f, true);
        AddBuffers(kit, blueprint.length, 2.8f, kBufferRed, true, true);
        part.body = builder.Build();
    }
    part.colliderCenter = {0.0f, roof / 2.0f, 0.0f};
    part.colliderSize = {3.0f, roof + 0.4f, blueprint.length};
    blueprint.parts = {part};
    return blueprint;
}

}  // namespace

VehicleBlueprint LocomotiveBlueprint(const std::string& assetName, int era) {
    if (era == kEraElectric) {
        return Electric(assetName);
    }
    if (era == kEraDiesel) {
        return Diesel(assetName);
    }
    return Steam(assetName);
}

}  // namespace Content::World
