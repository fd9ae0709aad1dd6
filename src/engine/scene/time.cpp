// The engine's frame clock for game code.
#include "engine/scene/time.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/runtime.h"

namespace Engine {

float Time::DeltaTime() {
    return Runtime::Current().Frame().deltaTime;
}
int64_t Time::FrameCount() {
    return Runtime::Current().Frame().frameCount;
}
double Time::TimeSinceStart() {
    return Runtime::Current().Frame().timeSinceStart;
}

}  // namespace Engine
