// The fallback metrics.
#include "engine/ui/font_metrics.h"

namespace Engine::UI {

const FixedAdvanceMetrics& FixedAdvanceMetrics::Default() {
    static const FixedAdvanceMetrics metrics;
    return metrics;
}

}  // namespace Engine::UI
