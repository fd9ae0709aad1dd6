// Hides a set of objects while this one is shown, and shows them again when it hides: the idle panel
// that gives way to a popup's own copy of it.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_handle.h"

namespace Utils {

class InvertObjectActivityBehaviour : public Engine::Component {
public:
    // Null or destroyed entries are skipped.
    std::vector<Engine::ObjectHandle<Engine::GameObject>> InvertObjects;

protected:
    void OnEnable() override { SetAll(false); }
    void OnDisable() override;

private:
    void SetAll(bool active);
};

}  // namespace Utils
