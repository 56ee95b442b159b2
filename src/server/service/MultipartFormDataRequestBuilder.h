#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace lumi {

// Builds a browser-style "multipart/form-data" POST: text fields, then files, each in the order
// added. The boundary is the decimal text of a random whole number from 0 to 2147483646.
//
// Every text part (names, file names, MIME types, field values) is written as single-byte
// ASCII; names, file names and MIME types are written inside header lines, so they may not
// hold CR, LF or '"'. A part that breaks these rules, or a URL that is not http(s), makes
// `request` raise an Error ("ArgumentError") naming the part, instead of sending a body that
// the receiver would read differently.
class MultipartFormDataRequestBuilder {
public:
    // A fraction in [0, 1); the program's uniform source by default.
    using RandomFraction = std::function<double()>;

    explicit MultipartFormDataRequestBuilder(std::string url = {}, RandomFraction random = {});

    MultipartFormDataRequestBuilder& withURL(std::string url);
    MultipartFormDataRequestBuilder& withField(std::string name, std::string value);
    MultipartFormDataRequestBuilder& withFile(std::string name, std::string filename, std::string mimeType,
                                              std::vector<uint8_t> bytes);

    // The finished request: a POST to the URL with the header "Content-Type" =
    // "multipart/form-data; boundary=" + boundary, and the body.
    HttpRequest request() const;
    const std::string& boundary() const { return boundary_; }

private:
    struct Field {
        std::string name;
        std::string value;
    };
    struct File {
        std::string name;
        std::string filename;
        std::string mimeType;
        std::vector<uint8_t> bytes;
    };

    void check() const;
    bool boundaryOccursInContent(const std::string& boundary) const;

    std::string url_;
    RandomFraction random_;
    std::string boundary_;
    std::vector<Field> fields_;
    std::vector<File> files_;
};

}  // namespace lumi
