#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/Value.h"
#include "resources/sounds/dataModel/SoundCollectionData.h"
#include "resources/sounds/dataModel/SoundData.h"

namespace lumi {
class Serialization;
}

namespace lumi::sounds {

// The sound document of a screen (its "Sounds" resource, {"sound": {"soundList",
// "soundCollections", "musicList"}}) mapped into records by id. An entry given as null is
// kept as a null record: its id is known but plays nothing.
struct SoundDocument {
    using Entries = std::map<std::string, std::shared_ptr<SoundData>>;
    using Collections = std::map<std::string, std::shared_ptr<SoundCollectionData>>;

    Entries soundList;
    Collections soundCollections;
    Entries musicList;
    // The ids of entries that could not be mapped, which are left out.
    std::vector<std::string> skipped;

    // Maps the resource's "sound" object with the mapper (its hooks apply to every text). A
    // text field given as a list takes one of its elements, drawn at random now; a missing
    // key gives nothing.
    static SoundDocument read(const Value& resource, Serialization& mapper);
    // The same for the document object itself (the value under "sound").
    static SoundDocument readDocument(const Value& document, Serialization& mapper);

    // The one mapper the sound managers share, made with the defaults. Its first use adds the
    // document's records to the application's class table, so that data can name them.
    static Serialization& sharedMapper();
};

}  // namespace lumi::sounds
