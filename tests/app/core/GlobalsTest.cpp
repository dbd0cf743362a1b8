/*
 * Checks the run mode and the stored app handle, both reached through static calls on Globals.
 * Each test makes a TestEngine first, because the expected starting values, UNKNOWN and no handle,
 * belong to a fresh run.
 */
#include <gtest/gtest.h>

#include "app/core/Globals.h"
#include "platform/remoteconfig/RemoteServicesApp.h"
#include "tests/support/TestEngine.h"

using app::Globals;
using app::RunMode;

TEST(Globals, RunModeChangesOnlyOnAnExactText) {
    struct Step {
        const char* text;
        RunMode after;
    };
    // One sequence: an unknown text keeps whatever was set before.
    const Step steps[] = {
        {"Application", RunMode::UNKNOWN}, {"", RunMode::UNKNOWN},           {"application", RunMode::APPLICATION},
        {"WALLPAPER", RunMode::APPLICATION}, {"wallpaper ", RunMode::APPLICATION}, {"wallpaper", RunMode::WALLPAPER},
        {"preview", RunMode::PREVIEW},     {"none", RunMode::PREVIEW},
    };
    testing_support::TestEngine t;
    EXPECT_EQ(Globals::GetRunMode(), RunMode::UNKNOWN);
    // The order of the steps matters: after "application", both "WALLPAPER" and "wallpaper " with
    // its trailing blank must leave APPLICATION, and only then does "wallpaper" change it.
    for (const auto& s : steps) {
        Globals::SetRunMode(s.text);
        EXPECT_EQ(Globals::GetRunMode(), s.after) << '"' << s.text << '"';
        EXPECT_EQ(Globals::IsRunModeApplication(), s.after == RunMode::APPLICATION);
        EXPECT_EQ(Globals::IsRunModePreview(), s.after == RunMode::PREVIEW);
    }
    // Pins the number itself, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(RunMode::PREVIEW), 3);
}

TEST(Globals, FirebaseIsInitialisedOnceTheAppHandleIsStored) {
    testing_support::TestEngine t;
    EXPECT_FALSE(Globals::IsFirebaseInitialized());
    EXPECT_EQ(Globals::FirebaseApp(), nullptr);
    platform::RemoteServicesApp& handle = platform::RemoteServicesApp::Instance();
    Globals::SetFirebaseInstance(&handle);
    EXPECT_TRUE(Globals::IsFirebaseInitialized());
    EXPECT_EQ(Globals::FirebaseApp(), &handle);
}
