/*
 * Replaces the request's body with a copy of the caller's bytes; with length 0, `data` is not read
 * and may be null.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

void HttpRequest::setRequestData(const char* data, std::size_t length) {
    if (length == 0) {
        _data.clear();
        return;
    }
    _data.assign(data, data + length);
}

}  // namespace engine
