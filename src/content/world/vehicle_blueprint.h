// What a vehicle template is made from: its meshes, where its wheel sets, bodies, pins and cargo sit,
// and its wheel loop. Built once per asset name (locomotive_models.cpp, wagon_models.cpp) and shared
// by every instance of that vehicle; vehicle_templates.cpp turns it into the object tree.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
}

namespace Content::World {

// A row of axles that turn together: one shared mesh, placed at each z (relative to its holder).
struct AxleRow {
    std::shared_ptr<Engine::Mesh> mesh;
    // The same wheels in their far detail (vehicle_parts.h), drawn instead from afar; may be null.
    std::shared_ptr<Engine::Mesh> farMesh;
    float radius = 0.5f;
    std::vector<float> z;
};

// One body carried by two wheel sets (positions along the track, relative to the vehicle's centre).
struct PartBlueprint {
    float front = 3.0f;
    float rear = -3.0f;
    float pivot = 0.0f;
    // On the pivot, drawn relative to it; the rail top is y = 0.
    std::shared_ptr<Engine::Mesh> body;
    // The frames of the wheel sets, the same mesh at the front and the rear; may be null.
    std::shared_ptr<Engine::Mesh> bogieFrame;
    // Its far detail, drawn instead from as far as the bogie's wheels change; may be null.
    std::shared_ptr<Engine::Mesh> farBogieFrame;
    AxleRow bogieAxles;
    // Wheels fixed under the body (a steam locomotive's drivers), relative to the pivot.
    AxleRow bodyAxles;
    // The coupling rods of the drivers, swung round by the crank; may be null.
    std::shared_ptr<Engine::Mesh> rods;
    float crank = 0.0f;
    // The tap target around the body, relative to the pivot.
    glm::vec3 colliderCenter{0.0f, 2.0f, 0.0f};
    glm::vec3 colliderSize{3.0f, 4.0f, 6.0f};
};

struct VehicleBlueprint {
    std::string name;
    bool locomotive = false;
    float length = 10.0f;
    // One turn of the largest wheel: the train covers this while the loop plays once.
    float loopDistance = 3.14f;
    std::vector<PartBlueprint> parts;
    // On the first part's pivot.
    std::shared_ptr<Engine::Mesh> cargo;
    std::vector<glm::vec3> smokePins, steamPins, dieselPins;
};

// Builds the blueprint of a locomotive: 2 diesel hood unit, 3 electric box body, anything else steam.
VehicleBlueprint LocomotiveBlueprint(const std::string& assetName, int era);
// Builds the blueprint of a wagon for its cargo material (0 wood, 1 coal, 2 steel, 3 oil, 4 goods).
VehicleBlueprint WagonBlueprint(const std::string& assetName, int material);

}  // namespace Content::World
