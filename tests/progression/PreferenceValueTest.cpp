/*
 * Checks the typed preference wrappers against the `Prefs` store by going round them: a test reads
 * or changes a key directly in the store and compares it with what the wrapper gives. The wrappers
 * are held to keep no copy of their own, to write the constructor's value only when the key is
 * absent, and to keep a value over a restart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/prefs/Prefs.h"
#include "progression/PreferenceBool.h"
#include "progression/PreferenceFloat.h"
#include "progression/PreferenceInt.h"
#include "progression/PreferenceString.h"
#include "support/EngineFixture.h"

namespace Hollowmere {
namespace {

using engine::Prefs;

class PreferenceValueTest : public engine::testing::EngineFixture {};

TEST_F(PreferenceValueTest, ABoolIsStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    PreferenceBool flag("switch", true);
    // The fallback -1 is never stored for a bool, so it tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt("switch", -1), 1);
    EXPECT_TRUE(flag);
    flag.SetValue(false);
    EXPECT_EQ(Prefs::GetInt("switch", -1), 0);
    EXPECT_EQ(flag.ToString(), "False");

    PreferenceBool again("switch", true);  // the player's choice stands
    EXPECT_FALSE(again.Value());
    EXPECT_EQ(Prefs::GetInt("switch", -1), 0);

    Prefs::SetInt("switch", 2);
    EXPECT_FALSE(flag.Value());
    Prefs::SetInt("switch", 1);
    EXPECT_EQ(flag.ToString(), "True");
    // The constructor's true does not come back: a missing key reads false.
    Prefs::DeleteKey("switch");
    EXPECT_FALSE(flag.HasKey());
    EXPECT_FALSE(flag.Value());
}

TEST_F(PreferenceValueTest, AFloatGivenAsAWholeNumberIsStoredAsAFloat) {
    PreferenceFloat scale("scale", 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("scale", -1.0f), 3.0f);
    EXPECT_EQ(Prefs::GetInt("scale", -1), -1);  // not an integer in the store
    // The text is short: 3 has no ".0", 0.1 does not show the float's inexact digits, and a large
    // exponent is written as E+20.
    EXPECT_EQ(scale.ToString(), "3");
    scale.SetValue(0.1f);
    EXPECT_EQ(scale.ToString(), "0.1");
    EXPECT_EQ(PreferenceFloat::Format(-2.5e20f), "-2.5E+20");
}

TEST_F(PreferenceValueTest, ConstructionNeverOverwritesAStoredValue) {
    Prefs::SetInt("int", 7);
    Prefs::SetFloat("float", 0.25f);
    Prefs::SetString("string", "kept");
    // A stored 0 equals what a missing key reads as, so the constructor has to test for the key
    // and not for its value.
    Prefs::SetInt("bool", 0);
    PreferenceInt i("int", 1);
    PreferenceFloat f("float", 1);
    PreferenceString s("string", "new");
    PreferenceBool b("bool", true);
    EXPECT_EQ(i.Value(), 7);
    EXPECT_FLOAT_EQ(f.Value(), 0.25f);
    EXPECT_EQ(s.Value(), "kept");
    EXPECT_FALSE(b.Value());
}

TEST_F(PreferenceValueTest, EveryReadGoesToTheStore) {
    PreferenceInt count("count", 4);
    PreferenceString name("name", "Hero");
    EXPECT_EQ(count.PrefsName(), "count");
    EXPECT_EQ(count.ToString(), "4");
    EXPECT_EQ(static_cast<std::string>(name), "Hero");
    Prefs::SetInt("count", -12);
    Prefs::SetString("name", "Mage");
    EXPECT_EQ(count.ToString(), "-12");
    EXPECT_EQ(name.ToString(), "Mage");
    Prefs::DeleteAll();
    EXPECT_EQ(count.Value(), 0);
    EXPECT_EQ(name.Value(), "");
}

TEST_F(PreferenceValueTest, ValuesSurviveARestart) {
    // Both constructions pass true, so only a false that was really stored can satisfy the check
    // after the restart.
    PreferenceBool("tutorial_seen", true).SetValue(false);
    Restart();
    EXPECT_FALSE(PreferenceBool("tutorial_seen", true).Value());
}

}  // namespace
}  // namespace Hollowmere
