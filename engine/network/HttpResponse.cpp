/*
 * Stores a finished transfer's result, moving the body and error text in and holding a reference
 * to the request.
 */
#include "engine/network/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, bool succeeded, long responseCode,
                           std::vector<char> data, std::string error)
    : _request(request),
      _succeeded(succeeded),
      _responseCode(responseCode),
      _data(std::move(data)),
      _error(std::move(error)) {}

}  // namespace engine
