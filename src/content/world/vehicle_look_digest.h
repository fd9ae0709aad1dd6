// A digest of the code that draws the vehicles (the models, the parts, the mesh builder, the world
// shader, the thumbnail camera), made by the build: it changes whenever a vehicle could look different.
#pragma once

namespace Content::World {

const char* VehicleLookDigest();

}  // namespace Content::World
