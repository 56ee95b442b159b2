/*
 * Exposes the settings to the record system through getters and setters rather than raw members,
 * and turns them back into JSON text. Values written through the record system thus pass the same
 * setters as other callers use: the eight plain ones go through change() with their name, the help
 * list through its length test. settingsText() reads the members directly and alters nothing.
 */
#include "server/dataModel/PlayerSettingsData.h"

#include "core/record/RecordClass.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {

const ClassInfo& PlayerSettingsData::classInfo() {
    using P = PlayerSettingsData;
    static const ClassInfo info = RecordClass<P>("dataModel.PlayerSettingsData")
                                      .accessor("soundVolume", &P::soundVolume, &P::setSoundVolume)
                                      .accessor("musicVolume", &P::musicVolume, &P::setMusicVolume)
                                      .accessor("keyboardEnabled", &P::keyboardEnabled, &P::setKeyboardEnabled)
                                      .accessor("tableInvitesEnabled", &P::tableInvitesEnabled,
                                                &P::setTableInvitesEnabled)
                                      .accessor("botsEnabled", &P::botsEnabled, &P::setBotsEnabled)
                                      .accessor("privateProfile", &P::privateProfile, &P::setPrivateProfile)
                                      .accessor("highVisDeck", &P::highVisDeck, &P::setHighVisDeck)
                                      .accessor("showPopups", &P::showPopups, &P::setShowPopups)
                                      .accessor("seenHelp", &P::seenHelp, &P::setSeenHelp)
                                      .build();
    return info;
}

void PlayerSettingsData::setSeenHelp(std::vector<std::string> titles) {
    // Just the counts are compared, and a longer list replaces the held one whole, with no
    // merging: against three held titles, another three are dropped and four take over. An empty
    // list can therefore never clear it.
    if (titles.size() > seenHelp_.size()) seenHelp_ = std::move(titles);
}

std::string PlayerSettingsData::settingsText() const {
    auto text = Object::make();
    text->append("soundVolume", Value(soundVolume_));
    text->append("musicVolume", Value(musicVolume_));
    text->append("keyboardEnabled", Value(keyboardEnabled_));
    text->append("tableInvitesEnabled", Value(tableInvitesEnabled_));
    text->append("botsEnabled", Value(botsEnabled_));
    text->append("privateProfile", Value(privateProfile_));
    text->append("highVisDeck", Value(highVisDeck_));
    text->append("showPopups", Value(showPopups_));
    // The key is appended even when no title was seen, with an empty array as its value.
    auto seen = Array::make();
    for (const std::string& title : seenHelp_) seen->push(Value(title));
    text->append("seenHelp", Value(seen));
    return json::write(Value(text));
}

}  // namespace lumi
