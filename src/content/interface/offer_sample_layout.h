// The sample offer's scene as the editor would have laid it out: a plain backdrop, the canvas with
// the floating messages, the offer popup's template and the component that opens it at the start.
#pragma once

#include <string_view>

namespace Content {

class OfferSampleLayout {
public:
    OfferSampleLayout() = delete;

    static constexpr std::string_view kCanvas = "OfferCanvas";

    // Into the scene being built.
    static void Build();
};

}  // namespace Content
