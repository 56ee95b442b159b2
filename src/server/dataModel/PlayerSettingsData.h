#pragma once

#include <string>
#include <vector>

#include "core/record/Record.h"
#include "server/dataModel/Bindable.h"

namespace lumi {

// The player's settings, kept on the server: they arrive in the player object's "settings"
// and go back as the text of settingsText(). The eight plain settings announce their changes
// (see Bindable); the list of help pages seen does not. Volumes are stored as they come, even
// outside 0 to 1.
class PlayerSettingsData : public Record, public Bindable {
    LUMI_RECORD(PlayerSettingsData)

    static constexpr double DEFAULT_VOLUME = 0.6;

    double soundVolume() const { return soundVolume_; }
    void setSoundVolume(double v) { change(soundVolume_, v, "soundVolume"); }
    double musicVolume() const { return musicVolume_; }
    void setMusicVolume(double v) { change(musicVolume_, v, "musicVolume"); }
    bool keyboardEnabled() const { return keyboardEnabled_; }
    void setKeyboardEnabled(bool v) { change(keyboardEnabled_, v, "keyboardEnabled"); }
    bool tableInvitesEnabled() const { return tableInvitesEnabled_; }
    void setTableInvitesEnabled(bool v) { change(tableInvitesEnabled_, v, "tableInvitesEnabled"); }
    bool botsEnabled() const { return botsEnabled_; }
    void setBotsEnabled(bool v) { change(botsEnabled_, v, "botsEnabled"); }
    bool privateProfile() const { return privateProfile_; }
    void setPrivateProfile(bool v) { change(privateProfile_, v, "privateProfile"); }
    bool highVisDeck() const { return highVisDeck_; }
    void setHighVisDeck(bool v) { change(highVisDeck_, v, "highVisDeck"); }
    bool showPopups() const { return showPopups_; }
    void setShowPopups(bool v) { change(showPopups_, v, "showPopups"); }

    // Titles of the help pages the player has seen. Writing a list replaces the held one only
    // when it is longer, so a stale copy from the server never forgets a title seen since;
    // appendSeenHelp adds one title.
    const std::vector<std::string>& seenHelp() const { return seenHelp_; }
    void setSeenHelp(std::vector<std::string> titles);
    void appendSeenHelp(std::string title) { seenHelp_.push_back(std::move(title)); }

    // The compact JSON text of the nine settings in their fixed order, as the server stores it.
    std::string settingsText() const;

private:
    double soundVolume_ = DEFAULT_VOLUME;
    double musicVolume_ = DEFAULT_VOLUME;
    bool keyboardEnabled_ = true;
    bool tableInvitesEnabled_ = true;
    bool botsEnabled_ = true;
    bool privateProfile_ = false;
    bool highVisDeck_ = false;
    bool showPopups_ = true;
    std::vector<std::string> seenHelp_;
};

}  // namespace lumi
