/*
 * Turns a request's outcome into fixed text that the caller must not free; a value outside the
 * enum gives "Unknown".
 */
#include "engine/net/web_request.h"

namespace Engine {

const char* ToString(WebResult result) {
    switch (result) {
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

}  // namespace Engine
