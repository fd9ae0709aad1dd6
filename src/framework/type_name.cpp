/*
 * Gives a readable type name where the C++ ABI header is present, and the raw name otherwise.
 */
#include "framework/type_name.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define DOZELINE_HAS_CXXABI 1
#endif

namespace Corvane::Common {

std::string TypeName(std::type_index type) {
#if defined(DOZELINE_HAS_CXXABI)
    int status = 0;
    // __cxa_demangle allocates with malloc, so std::free must release the text.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled != nullptr) {
        return demangled.get();
    }
#endif
    return type.name();
}

}  // namespace Corvane::Common
