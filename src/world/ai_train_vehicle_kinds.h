// The two kinds of vehicle asset: locomotives carry the first, wagons the second. They add nothing;
// the kind says what the asset is.
#pragma once

#include "world/ai_train_vehicle_behaviour.h"

namespace AI::Trains {

class AITrainLocomotiveBehaviour final : public AITrainVehicleBehaviour {};

class AITrainWagonBehaviour final : public AITrainVehicleBehaviour {};

}  // namespace AI::Trains
