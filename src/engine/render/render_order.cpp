#include "engine/render/render_order.h"

#include <utility>

#include "engine/render/camera.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

// Reused so that drawing a frame does not allocate.
struct CamerasInDrawingOrder {
    std::vector<Camera*> cameras;
};

}  // namespace

const std::vector<Camera*>& RenderOrder::Cameras() {
    std::vector<Camera*>& ordered = Runtime::Current().Registry<CamerasInDrawingOrder>().cameras;
    ordered.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
    // Insertion sort: stable without the scratch buffer std::stable_sort allocates, and there are a
    // handful of cameras at most.
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        for (std::size_t j = i; j > 0 && ordered[j]->Depth() < ordered[j - 1]->Depth(); --j) {
            std::swap(ordered[j], ordered[j - 1]);
        }
    }
    return ordered;
}

}  // namespace Engine
