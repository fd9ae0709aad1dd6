/*
 * Builds the application from the services set on the host, throwing on a null pointer before it
 * is dereferenced.
 */
#include "app/flow/application_context_component.h"

#include <stdexcept>

namespace ApplicationNamespace {

std::unique_ptr<Dozeline> ApplicationContextComponent::CreateApplication() {
    if (Services == nullptr) {
        throw std::logic_error("ApplicationContextComponent: no game services were handed to the host");
    }
    return std::make_unique<Dozeline>(*Services);
}

}  // namespace ApplicationNamespace
