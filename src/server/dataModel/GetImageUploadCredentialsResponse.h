#pragma once

#include <string>

#include "server/dataModel/Response.h"

namespace lumi {

// The game server's answer to an upload-credentials request: where to post the picture and the
// signed form fields the bucket checks. The token, policy and signature are secrets of the
// session: nothing writes them to a log.
class GetImageUploadCredentialsResponse : public Response {
    LUMI_RECORD(GetImageUploadCredentialsResponse)

    std::string bucketURL;
    // The object's key in the bucket, and the picture's path once uploaded.
    std::string formKey;
    std::string formCredential;
    std::string formAlgorithm;
    std::string formDate;
    std::string securityToken;
    std::string encodedPolicy;
    std::string signature;
    // The file name of the picture's part.
    std::string filename;
};

}  // namespace lumi
