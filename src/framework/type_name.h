// Readable C++ type names for failure and log messages ("Game::Model::TrainModel", not a mangled name).
#pragma once

#include <string>
#include <typeindex>

namespace Corvane::Common {

std::string TypeName(std::type_index type);

}  // namespace Corvane::Common
