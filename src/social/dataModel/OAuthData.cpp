/*
 * Describes the OAuth record under its class name, so that data naming this class can be matched
 * to it. The description is built once, on the first call, and later calls return the same object.
 */
#include "social/dataModel/OAuthData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& OAuthData::classInfo() {
    static const ClassInfo info = RecordClass<OAuthData>("dataModel.OAuthData")
                                      .field("authUrl", &OAuthData::authUrl)
                                      .field("tokenUrl", &OAuthData::tokenUrl)
                                      .field("apiKey", &OAuthData::apiKey)
                                      .field("apiSecret", &OAuthData::apiSecret)
                                      .field("redirectUrl", &OAuthData::redirectUrl)
                                      .build();
    return info;
}

}  // namespace lumi
