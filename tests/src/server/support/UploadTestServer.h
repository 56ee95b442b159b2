#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/LocalHttpServer.h"

namespace lumi::testing {

// A game server and upload bucket on loopback, for the picture upload over real sockets:
// "getImageUploadCredentials" hands out demo credentials for a bucket on this server, the
// bucket ("/bucket") reads the multipart form, checks its fields' order and its file part,
// keeps the picture and answers 204 (or the status a test injects), and "profilepic/upload"
// remembers the profile URL.
class UploadTestServer {
public:
    struct Part {
        std::string name;
        std::optional<std::string> filename;
        std::optional<std::string> contentType;
        std::string content;
    };

    UploadTestServer() : server_([this](httplib::Server& s, LocalHttpServer&) { routes(s); }) {}

    std::string url(const std::string& path) const { return server_.url(path); }
    // The bucket's answer to the next forms; 204 until set.
    void setBucketStatus(int status) { bucketStatus_ = status; }

    std::vector<Part> bucketParts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return parts_;
    }
    std::string bucketProblem() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return problem_;
    }
    std::optional<std::string> profileUrl() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return profileUrl_;
    }
    std::string lastFormKey() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return formKey_;
    }

    // The field names the bucket insists on, in their order, the file part last.
    static const std::vector<std::string>& formOrder() {
        static const std::vector<std::string> order = {"key", "Content-Type", "X-Amz-Credential", "X-Amz-Algorithm",
                                                       "X-Amz-Date", "x-amz-security-token", "Policy",
                                                       "X-Amz-Signature", "file"};
        return order;
    }

private:
    void routes(httplib::Server& s) {
        s.Post("/getImageUploadCredentials", [this](const httplib::Request&, httplib::Response& res) {
            std::string key, n;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                n = std::to_string(++uploads_);
                key = formKey_ = "profile/demo-player/" + n + ".jpg";
            }
            res.set_content(R"({"status":"OK","bucketURL":")" + url("/bucket") + R"(","formKey":")" + key +
                                R"(","formCredential":"DEMO/20261228/local/s3/aws4_request",)"
                                R"("formAlgorithm":"AWS4-HMAC-SHA256","formDate":"20261228T000000Z",)"
                                R"("securityToken":"demo-token","encodedPolicy":"ZGVtbw==","signature":"00ff",)"
                                R"("filename":")" + n + R"(.jpg"})",
                            "application/json");
        });
        s.Post("/bucket", [this](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& reader) {
            // The library's form reader hands over every part; it then reports a failure for a
            // form whose closing boundary has no line break after it, which the form allows.
            std::vector<Part> parts;
            reader(
                [&parts](const httplib::MultipartFormData& header) {
                    Part p;
                    p.name = header.name;
                    if (!header.filename.empty()) p.filename = header.filename;
                    if (!header.content_type.empty()) p.contentType = header.content_type;
                    parts.push_back(std::move(p));
                    return true;
                },
                [&parts](const char* data, std::size_t length) {
                    if (!parts.empty()) parts.back().content.append(data, length);
                    return true;
                });
            std::vector<std::string> names;
            for (const Part& p : parts) names.push_back(p.name);
            std::string problem;
            if (names != formOrder()) problem = "fields out of order";
            else if (!parts.back().filename || parts.back().contentType != "image/jpeg") problem = "file part";
            std::lock_guard<std::mutex> lock(mutex_);
            problem_ = problem;
            if (!problem.empty()) {
                res.status = 400;
                return;
            }
            parts_ = std::move(parts);
            res.status = bucketStatus_.load();
        });
        s.Post("/profilepic/upload", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                profileUrl_ = req.get_param_value("profileUrl");
            }
            res.set_content(R"({"status":"OK"})", "application/json");
        });
    }

    mutable std::mutex mutex_;
    std::vector<Part> parts_;
    std::string problem_;
    std::optional<std::string> profileUrl_;
    std::string formKey_;
    int uploads_ = 0;
    std::atomic<int> bucketStatus_{204};
    LocalHttpServer server_;
};

}  // namespace lumi::testing
