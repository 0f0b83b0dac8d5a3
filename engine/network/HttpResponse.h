#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"

namespace engine {

// What came back for one HttpRequest.
class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, bool succeeded, long responseCode, std::vector<char> data,
                 std::string error);

    // The request this answers; its tag and callback are there.
    HttpRequest* getHttpRequest() const { return _request.get(); }
    // True only when the transfer completed with a 2xx status: a 404 page is a
    // failure, its body is still in `getResponseData`.
    bool isSucceed() const { return _succeeded; }
    // The HTTP status, or 0 when no answer arrived (refused, timed out, ...).
    long getResponseCode() const { return _responseCode; }
    // The body bytes as received (binary-safe, possibly empty or partial).
    const std::vector<char>& getResponseData() const { return _data; }
    // Why it failed; empty on success.
    const std::string& getErrorBuffer() const { return _error; }

private:
    RefPtr<HttpRequest> _request;
    bool _succeeded;
    long _responseCode;
    std::vector<char> _data;
    std::string _error;
};

}  // namespace engine
