/*
 * Describes the upload-credentials answer as a Response with nine added texts: the address to post
 * to, the signed form fields and the file name. The secrets are registered like the other fields,
 * so the rule against logging them covers the record as a whole.
 */
#include "server/dataModel/GetImageUploadCredentialsResponse.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& GetImageUploadCredentialsResponse::classInfo() {
    using R = GetImageUploadCredentialsResponse;
    // The members are plain strings, so a value that was never filled looks the same as an empty
    // one.
    static const ClassInfo info = RecordClass<R>("dataModel.GetImageUploadCredentialsResponse")
                                      .extends<Response>()
                                      .field("bucketURL", &R::bucketURL)
                                      .field("formKey", &R::formKey)
                                      .field("formCredential", &R::formCredential)
                                      .field("formAlgorithm", &R::formAlgorithm)
                                      .field("formDate", &R::formDate)
                                      .field("securityToken", &R::securityToken)
                                      .field("encodedPolicy", &R::encodedPolicy)
                                      .field("signature", &R::signature)
                                      .field("filename", &R::filename)
                                      .build();
    return info;
}

}  // namespace lumi
