#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

class Serialization;
class ViralRecordData;

// One app request addressed to the player, as the social network lists it. The sender, the
// recipient, the application and the network's error are carried as the network sent them.
//
// The payload (`data`) is a signature and a payload part joined by "."; the payload part is
// the base64 text of a UTF-8 JSON object, padded or not. Only the payload part is read: the
// signature is the server's to check, and the client grants nothing on what a payload says.
class ViralRequestData : public Record {
    LUMI_RECORD(ViralRequestData)

    std::optional<std::string> id;
    Value application;
    Value to;
    Value from;
    std::string message;
    std::optional<std::string> created_time;
    std::optional<std::string> action_type;
    std::optional<std::string> object_id;
    // The kind of request; the reader sets it to its spec's requestType.
    std::optional<std::string> type;
    std::optional<std::string> data;
    Value error;
    std::optional<std::string> acceptButtonText;
    std::optional<std::string> dismissButtonText;

    // The decoded payload, read on first use and kept. A payload without a part after the
    // first ".", or whose part does not decode to a JSON object, raises an Error each time.
    std::shared_ptr<ViralRecordData> viralRecordData(Serialization& mapper);

    // The payload part of a data text, padded with "=" to a multiple of 4; none without a ".".
    static std::optional<std::string> payloadPart(std::string_view data);

private:
    std::shared_ptr<ViralRecordData> record_;
};

}  // namespace lumi
