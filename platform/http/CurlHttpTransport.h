#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/http/IHttpTransport.h"

namespace lumi {

// The network transport: libcurl's multi interface, moved on without blocking once per
// pump(), on the calling thread only. Connections are kept alive and reused per host by the
// multi handle; one cookie jar is shared by every request that has cookies on; TLS peers and
// host names are verified; redirects are not followed, so a 302 reaches the caller as it is.
class CurlHttpTransport : public IHttpTransport {
public:
    struct Options {
        std::string userAgent = "Lumivane";
        std::string caBundle;  // empty: the system's trust store
    };

    CurlHttpTransport();
    explicit CurlHttpTransport(Options options);
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void start(uint64_t transfer, HttpWireRequest request) override;
    void cancel(uint64_t transfer) override;
    void pump(std::vector<HttpTransportEvent>& out) override;
    std::size_t activeTransfers() const override { return transfers_.size(); }

    struct Transfer;
    // Where the transfer callbacks record what they learn until pump() hands it over.
    std::vector<HttpTransportEvent>& pending();

private:
    void finish(Transfer& transfer, int result);
    void remove(uint64_t transfer);
    void fail(uint64_t transfer, HttpErrorKind kind, int number, std::string text);

    Options options_;
    void* multi_ = nullptr;  // CURLM*
    void* share_ = nullptr;  // CURLSH*: the shared cookie jar
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<HttpTransportEvent> pending_;
};

}  // namespace lumi
