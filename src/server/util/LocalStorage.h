#pragma once

#include <string_view>

namespace lumi {

// The keys of the encrypted store on the device. Some are scrambled on purpose: the names are
// stored beside the values and should not say what they guard.
class LocalStorage {
public:
    static constexpr std::string_view EMAIL_KEY = "email_0001";
    static constexpr std::string_view PWD_KEY = "vtg_pwd_0001";
    static constexpr std::string_view VANT_ID_KEY = "vtg_vant_id_0001";
    static constexpr std::string_view LOGIN_TOKEN_KEY = "vtg_login_token_0001";
    static constexpr std::string_view GUEST_NAME_KEY = "vtg_guest_name_0001";
    static constexpr std::string_view ACCESS_TOKEN_KEY = "by_vmfhcy_pvsza_6667";
    static constexpr std::string_view DEVICE_ID_KEY = "DEVICE_ID";
    static constexpr std::string_view SERVER_KEY = "SERVER_KEY";
    static constexpr std::string_view ONE_TIME_STAT_KEY = "OneTimeClientAppStartStat";
    static constexpr std::string_view DUE_DATE_KEY = "appRatingPromptDueDate";
};

}  // namespace lumi
