/*
 * Gives names to the texts exchanged with remote configuration, so that the code asking for a
 * value and the code comparing it use the same spelling. FirebaseModule hands RC_DEFAULTS to the
 * client before it starts the fetch, and NotificationHelper reads its two notification keys
 * through the client. A key added here needs its entry in RC_DEFAULTS too, at the matching place
 * in the order.
 */
#pragma once
#include "platform/remoteconfig/RemoteConfigClient.h"

namespace app {

// Every remote-configuration key, the texts that the text-valued keys take, and the defaults the
// app installs. Keys are read from the client at the moment of use, never cached.
class Constants {
public:
    // Only static members live here, so creating an object is ruled out.
    Constants() = delete;

    // The text is what the service knows the parameter by, letter for letter. Renaming a constant
    // changes nothing outside the code, while changing its text asks for a different parameter.
    static constexpr const char* RC_INT_STARTUP_ENABLED = "int_startup_enabled";
    static constexpr const char* RC_INT_HOME_ENABLED = "int_home_enabled";
    static constexpr const char* RC_INT_DETAIL_ENABLED = "int_detail_enabled";
    static constexpr const char* RC_INT_SETUP_ENABLED = "int_setup_enabled";
    static constexpr const char* RC_INT_PREVIEW_ENABLED = "int_preview_enabled";
    static constexpr const char* RC_NATIVE_STARTUP_ENABLED = "native_startup_enabled";
    static constexpr const char* RC_NATIVE_HOME_ENABLED = "native_home_enabled";
    static constexpr const char* RC_NATIVE_DETAIL_ENABLED = "native_detail_enabled";
    static constexpr const char* RC_NATIVE_SETUP_ENABLED = "native_setup_enabled";
    static constexpr const char* RC_NATIVE_HOME_TYPE = "native_home_type";
    static constexpr const char* RC_NATIVE_DETAIL_TYPE = "native_detail_type";
    static constexpr const char* RC_NATIVE_SETUP_TYPE = "native_setup_type";
    static constexpr const char* RC_NATIVE_HOME_CTA_COLOR = "native_home_cta_color";
    static constexpr const char* RC_NATIVE_DETAIL_CTA_COLOR = "native_detail_cta_color";
    static constexpr const char* RC_NATIVE_SETUP_CTA_COLOR = "native_setup_cta_color";
    static constexpr const char* RC_NATIVE_MIN_VIEW_COUNT = "native_min_view_count";
    static constexpr const char* RC_BANNER_HOME_ENABLED = "banner_home_enabled";
    static constexpr const char* RC_BANNER_DETAIL_ENABLED = "banner_detail_enabled";
    static constexpr const char* RC_BANNER_SETUP_ENABLED = "banner_setup_enabled";
    static constexpr const char* RC_HOME_CATEGORIES_ENABLED = "home_categories_enabled";
    static constexpr const char* RC_HOME_NATIVE_POSITION = "home_native_position";
    static constexpr const char* RC_DETAIL_LAYOUT = "detail_layout";
    static constexpr const char* RC_DETAIL_ROTATE_ADS = "detail_rotate_ads";
    static constexpr const char* RC_DETAIL_BTN_APPLY_COLOR = "detail_btn_apply_color";
    static constexpr const char* RC_SETUP_LAYOUT = "setup_layout";
    static constexpr const char* RC_SETUP_ROTATE_ADS = "setup_rotate_ads";
    static constexpr const char* RC_SETUP_BTN_APPLY_COLOR = "setup_btn_apply_color";
    static constexpr const char* RC_REMINDER_APPLY_WLP_SEEN_MIN = "reminder_apply_wlp_seen_min";
    // The text contains "wlp", which the constant's name leaves out, so a key cannot be derived
    // from its constant's name.
    static constexpr const char* RC_REMINDER_APPLY_FREQUENCY = "reminder_apply_wlp_frequency";
    // Takes a text, not a switch. NotificationHelper schedules the daily notifications itself only
    // when the value equals "local"; with any other text it removes those still pending.
    static constexpr const char* RC_NOTIFICATIONS_DAILY_SYSTEM = "notifications_daily_system";
    // Read as a boolean. Even when it is true, reminders are scheduled only if no wallpaper was
    // ever applied and no reminder is pending.
    static constexpr const char* RC_NOTIFICATIONS_REMIND_APPLY_ENABLED = "notifications_remind_apply_enabled";
    // This key and the next shorten SESSION to "s_" in their texts.
    static constexpr const char* RC_SESSION_MAX_AD_CLICKS = "s_max_ad_clicks";
    static constexpr const char* RC_SESSION_MIN_AD_CLICK_TIME = "s_min_ad_click_time";

    // "native_home_type", "native_detail_type", "native_setup_type"
    static constexpr const char* RC_NATIVE_TYPE_SM_CTA_SOLIDBLUE = "sm_cta_solidblue";
    static constexpr const char* RC_NATIVE_TYPE_SM_CTA_STROKEBLUE = "sm_cta_strokeblue";
    // "sm_cta_solidblue" is also the beginning of this text and of the next one, so values must be
    // compared whole; a prefix test would confuse the three.
    static constexpr const char* RC_NATIVE_TYPE_SM_CTA_SOLIDBLUEFULL = "sm_cta_solidbluefull";
    static constexpr const char* RC_NATIVE_TYPE_SM_CTA_SOLIDBLUELONG = "sm_cta_solidbluelong";
    static constexpr const char* RC_NATIVE_TYPE_LG_CTA_SOLIDBLUELONG = "lg_cta_solidbluelong";
    static constexpr const char* RC_NATIVE_TYPE_LG_VERTICAL_CTA_BLUE = "lg_vertical_cta_blue";
    static constexpr const char* RC_NATIVE_TYPE_LG_VERTICAL_WHITE_CTA_BLUE = "lg_vertical_white_cta_blue";

    // "home_native_position"
    static constexpr const char* RC_HOME_NATIVE_POS_TOP = "nat_top";
    // The position texts start with "nat_", unlike the layout texts below, which spell out
    // "native".
    static constexpr const char* RC_HOME_NATIVE_POS_BOTTOM = "nat_bottom";

    // "detail_layout"
    static constexpr const char* RC_DETAIL_LAYOUT_TYPE_BANNER_BOTTOM = "layout_banner_bottom";
    static constexpr const char* RC_DETAIL_LAYOUT_TYPE_NATIVE_BOTTOM = "layout_native_bottom";
    static constexpr const char* RC_DETAIL_LAYOUT_TYPE_NATIVE_MID = "layout_native_mid";

    // "setup_layout"
    static constexpr const char* RC_SETUP_LAYOUT_TYPE_BANNER_BOTTOM = "layout_banner_bottom";
    // The setup texts equal the detail texts today but have constants of their own, so either
    // screen's set can change without touching the other.
    static constexpr const char* RC_SETUP_LAYOUT_TYPE_NATIVE_BOTTOM = "layout_native_bottom";
    static constexpr const char* RC_SETUP_LAYOUT_TYPE_NATIVE_MID = "layout_native_mid";

    // "notifications_daily_system": daily notifications come from cloud messaging, or the app
    // schedules them itself.
    static constexpr const char* RC_NOTIFICATIONS_DAILY_SYSTEM_FIREBASE = "firebase";
    // These are plain C strings: == between two of them compares addresses, so one side of a
    // comparison has to be a string object.
    static constexpr const char* RC_NOTIFICATIONS_DAILY_SYSTEM_LOCAL = "local";

    // Every key with its default, in the order above.
    static const platform::ConfigDefaults RC_DEFAULTS;
};

}  // namespace app
