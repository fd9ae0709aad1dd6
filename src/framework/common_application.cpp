/*
 * Keeps the contexts in a vector searched by type, with one entry per type, and ticks, disposes
 * and destroys them by walking it. Storing a type again puts the new context in the old one's
 * position and parks the old one in a second list until everything is released. Disposing and
 * destroying are separate steps, and the destructor does only the second.
 */
#include "framework/common_application.h"

#include <algorithm>

#include "framework/certificate_policy.h"
#include "framework/type_name.h"

namespace Corvane::Common {

CommonApplication::CommonApplication() {
    CertificatePolicy::RequireValidCertificates();
}

CommonApplication::~CommonApplication() {
    ReleaseAll();
}

void CommonApplication::TickUpdate() {
    // By index: a context's tick may dispose another context.
    for (std::size_t index = 0; index < _contextMap.size(); ++index) {
        if (IFrameUpdateContext* context = _contextMap[index].frameUpdate) {
            context->TickUpdate();
        }
    }
}

void CommonApplication::Dispose() {
    for (std::size_t index = 0; index < _contextMap.size(); ++index) {
        _contextMap[index].context->Dispose();
    }
    ReleaseAll();
}

const CommonApplication::ContextEntry* CommonApplication::Find(std::type_index type) const {
    const auto found = std::find_if(_contextMap.begin(), _contextMap.end(),
                                    [&](const ContextEntry& entry) { return entry.type == type; });
    // The pointer leads into the vector, so adding or releasing a context can invalidate it.
    return found == _contextMap.end() ? nullptr : &*found;
}

void CommonApplication::Store(std::type_index type, OwnedContext context, IFrameUpdateContext* frameUpdate) {
    const auto found = std::find_if(_contextMap.begin(), _contextMap.end(),
                                    [&](const ContextEntry& entry) { return entry.type == type; });
    if (found == _contextMap.end()) {
        _contextMap.push_back(ContextEntry{type, std::move(context), frameUpdate});
        return;
    }
    // Parked first, because assigning over it would destroy the old context at once.
    _replacedContexts.push_back(std::move(found->context));
    found->context = std::move(context);
    found->frameUpdate = frameUpdate;
}

// Erasing the entry runs its deleter, which clears the context's slot before deleting it. Parked
// contexts of the same type stay.
void CommonApplication::Release(std::type_index type) {
    std::erase_if(_contextMap, [&](const ContextEntry& entry) { return entry.type == type; });
}

void CommonApplication::ReleaseAll() {
    // Newest first: a context may hold on to the ones added before it.
    while (!_contextMap.empty()) {
        _contextMap.pop_back();
    }
    while (!_replacedContexts.empty()) {
        _replacedContexts.pop_back();
    }
}

void CommonApplication::ThrowMissing(std::type_index type) {
    throw std::out_of_range("CommonApplication::GetContext: no context of type " + TypeName(type) +
                            " has been added");
}

}  // namespace Corvane::Common
