/*
 * Checks how the game's settings are kept under string keys: first-run defaults, typed reads and
 * writes, clamping of bad numbers, balances that stop at their limits, and the menu's button
 * sound. Tests built on the shared fixture seed or inspect `store` directly and call
 * GameConfiguration's static functions, which reach the store through the running engine. One test
 * installs a recording store instead, to see how the defaults are written, and the last two run
 * with no store and with no engine. The log keeps its lines between calls, so tests clear it
 * before they check for a message.
 */
#include "game/state/game_configuration.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_store.h"
#include "game/state/stored_number.h"
#include "game_test_fixture.h"

namespace aegis::game {
namespace {

using testing::GameTest;

class GameConfigurationTest : public GameTest {
protected:
    // Adding the component is enough to run the first-run check; no frame has to pass.
    void createConfiguration() { engine.world().createObject("GameConfiguration").addComponent<GameConfiguration>(); }

    // An object with a sound source that has a clip to play.
    AudioSource& addSoundObject(const std::string& name) {
        AudioSource& source = engine.world().createObject(name).addComponent<AudioSource>();
        // A source without a clip doesn't count a play, so without this line a test that expects a
        // sound would fail and one that expects silence would prove nothing.
        source.clip = std::make_shared<AudioClip>("click", 0.05);
        return source;
    }
};

TEST_F(GameConfigurationTest, FirstRunStoresTheDefaults) {
    createConfiguration();

    const struct {
        const char* key;
        int value;
    } expected[] = {{"default", 1},  {"Dollars", 1800},  {"gold", 10}, {"selectedWeapon", 1}, {"TotalLevelClear", 1},
                    {"playerXP", 5}, {"playerLevel", 1}, {"music", 0}, {"sound", 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        const auto stored = store->get(e.key);
        // Presence and type are checked before the value, because music and sound are expected to
        // be 0, which a missing key could also read as.
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->type, StoredType::Int);
        EXPECT_EQ(stored->intValue, e.value);
    }
    EXPECT_EQ(store->getString("playerName"), "Your Name");
}

// 250 and 40 differ from the defaults 1800 and 5, so an overwrite would show. The mark "default"
// is already 1, yet the missing keys must still be filled in: the mark alone doesn't prove the
// settings complete.
TEST_F(GameConfigurationTest, LaterStartsKeepWhatIsStoredAndFillInOnlyMissingFirstRunKeys) {
    // A store from a start that was cut off after "default": the spent balance stays, the missing
    // first-run keys get their defaults.
    store->setInt("default", 1);
    store->setInt("Dollars", 250);
    store->setInt("playerXP", 40);

    createConfiguration();

    EXPECT_EQ(store->getInt("Dollars"), 250);
    EXPECT_EQ(store->getInt("playerXP"), 40);
    EXPECT_EQ(store->getInt("gold"), 10);
    EXPECT_EQ(store->getInt("selectedWeapon"), 1);
    EXPECT_EQ(store->getInt("TotalLevelClear"), 1);
    EXPECT_EQ(store->getString("playerName"), "Your Name");
    EXPECT_TRUE(Log::contains("first-run settings were missing"));

    // With every key there, a start writes nothing at all.
    store->setInt("gold", 3);
    // Drops the message from the first start, which would otherwise fail the last check. The gold
    // of 3 shows that a present value isn't set back to 10.
    Log::clear();
    createConfiguration();
    EXPECT_EQ(store->getInt("gold"), 3);
    EXPECT_FALSE(Log::contains("first-run settings were missing"));
}

// Forwards to a memory store and notes how each change arrived.
class WriteRecorder final : public SettingsStore {
public:
    int getInt(std::string_view k, int d) const override { return inner.getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return inner.getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override { return inner.getString(k, d); }
    // Each single change is noted by its key before it is passed on, so singleWrites keeps the
    // order of the calls, deletions included.
    void setInt(std::string_view k, int v) override {
        single(k);
        inner.setInt(k, v);
    }
    void setFloat(std::string_view k, float v) override {
        single(k);
        inner.setFloat(k, v);
    }
    void setString(std::string_view k, std::string_view v) override {
        single(k);
        inner.setString(k, v);
    }
    bool hasKey(std::string_view k) const override { return inner.hasKey(k); }
    void deleteKey(std::string_view k) override {
        single(k);
        inner.deleteKey(k);
    }
    void deleteAll() override {
        // "*" stands for the whole store, as deleteAll has no key of its own.
        single("*");
        inner.deleteAll();
    }
    std::optional<StoredValue> get(std::string_view k) const override { return inner.get(k); }
    // The batch is kept whole and handed on with apply, not split into setter calls, so it leaves
    // no trace in singleWrites. That is how a test tells one joint change from many small ones.
    void apply(const StoreBatch& batch) override {
        batches.push_back(batch);
        inner.apply(batch);
    }

    MemoryStore inner;
    std::vector<std::string> singleWrites;
    std::vector<StoreBatch> batches;

private:
    void single(std::string_view key) { singleWrites.emplace_back(key); }
};

TEST(GameConfigurationFirstRun, WritesEveryDefaultAsOneChangeWithTheMarkLast) {
    Engine engine;
    auto recorder = std::make_unique<WriteRecorder>();
    // Taken before the pointer is moved away. The move changes the owner, not the object's
    // address, so the reference stays good for as long as the engine keeps the store.
    WriteRecorder& writes = *recorder;
    engine.install<SettingsStore>(std::move(recorder));

    GameConfiguration::CheckForDefaultValues();

    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(writes.singleWrites.empty()) << writes.singleWrites.front();
    ASSERT_EQ(writes.batches.size(), 1u);
    const auto& batch = writes.batches.front().writes();
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(batch.back().key, "default");
    ASSERT_TRUE(batch.back().value.has_value());
    EXPECT_EQ(batch.back().value->intValue, 1);
    std::vector<std::string> keys;
    for (const StoreWrite& w : batch) keys.push_back(w.key);
    // Compares order and repeats as well as names: playerXP is written twice. A default added to
    // the first run has to be added here too, ahead of "default".
    EXPECT_EQ(keys,
              (std::vector<std::string>{"music", "sound", "Dollars", "gold", "playerXP", "playerLevel", "playerXP",
                                        "selectedWeapon", "playerName", "TotalLevelClear", "default"}));

    // Every key is present by now, so the count of batches stays at 1.
    GameConfiguration::CheckForDefaultValues();
    EXPECT_EQ(writes.batches.size(), 1u) << "a later start writes nothing";
}

// Sensitivity is held to 0 to 1: -1 reads as 0 and 3e38 as 1, and infinities go to the nearer end.
// NaN has no nearer end and gives the caller's 0.5. Values already in range, both ends included,
// pass unchanged and must not be logged.
TEST_F(GameConfigurationTest, StoredNumbersAreReadClampedToWhatTheirUsersCanTake) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored;
        float read;
        bool logged;
    } sensitivities[] = {
        {0.25f, 0.25f, false},
        {0.0f, 0.0f, false},
        {1.0f, 1.0f, false},
        {-1.0f, 0.0f, true},
        {3e38f, 1.0f, true},
        {inf, 1.0f, true},
        {-inf, 0.0f, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, true},  // NaN reads as the caller's default
    };
    for (const auto& c : sensitivities) {
        SCOPED_TRACE(c.stored);
        store->setFloat("Sensitivity", c.stored);
        // Cleared for each case, or a message from an earlier bad value would count for a later
        // good one.
        Log::clear();
        EXPECT_EQ(readStoredSensitivity(0.5f), c.read);
        EXPECT_EQ(Log::contains("Stored \"Sensitivity\""), c.logged);
    }
    store->deleteKey("Sensitivity");
    EXPECT_EQ(readStoredSensitivity(0.5f), 0.5f);
    store->setString("Sensitivity", "fast");
    EXPECT_EQ(readStoredSensitivity(0.5f), 0.5f) << "another type reads as absent";

    // Counts the game subtracts from can neither go negative nor overflow.
    store->setInt("Grenades", INT_MIN);
    // The lowest int is raised to 0; taking even one away from it unclamped would overflow.
    EXPECT_EQ(readStoredInt("Grenades", 0, 0, INT_MAX), 0);
    store->setInt("Grenades", 4);
    EXPECT_EQ(readStoredInt("Grenades", 0, 0, INT_MAX), 4);

    // The plain float getter never hands out NaN or an infinity.
    store->setFloat("PolicyAgreed", std::numeric_limits<float>::quiet_NaN());
    // This getter takes no range, so it only makes the value finite: NaN becomes 0 and minus
    // infinity the lowest float.
    EXPECT_EQ(GameConfiguration::GetFloatGameKeyValue("PolicyAgreed"), 0.0f);
    store->setFloat("PolicyAgreed", -inf);
    EXPECT_EQ(GameConfiguration::GetFloatGameKeyValue("PolicyAgreed"), -FLT_MAX);
}

// Results are held between 0 and the largest int: 300 - 500 gives 0, and a credit of 100 on a
// balance 10 short of the top stops at the top. Plain int addition would overflow in the last
// three cases, so the limit has to be applied without forming that sum in an int.
TEST_F(GameConfigurationTest, AddingNeverLeavesABalanceBelowZeroOrWrapsRound) {
    const struct {
        const char* what;
        std::optional<int> stored;
        int delta;
        int expected;
    } cases[] = {
        {"a charge the balance covers", 1800, -500, 1300},
        {"a charge on no balance", std::nullopt, -500, 0},
        {"a charge above the balance", 300, -500, 0},
        {"a charge of the whole balance", 500, -500, 0},
        {"a credit", 1300, 700, 2000},
        {"a credit past the largest int", INT_MAX - 10, 100, INT_MAX},
        {"the largest credit on the largest balance", INT_MAX, INT_MAX, INT_MAX},
        {"the largest charge on a negative balance", -5, INT_MIN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* key : {"Dollars", "gold"}) {
            // Removes the balance left by the case before, so that "no balance" really means a
            // missing key.
            store->deleteKey(key);
            if (c.stored) store->setInt(key, *c.stored);
            GameConfiguration::SetVariableIntegerGameKeyValue(key, c.delta);
            // The fallback of -1 tells a stored 0 from a key that was never written.
            EXPECT_EQ(store->getInt(key, -1), c.expected) << key;
        }
    }
}

// SelectedLevel is read both straight from the store and through the getter, so a setter and
// getter that agreed on a wrong key would still be caught.
TEST_F(GameConfigurationTest, TypedAccessReadsAndWritesTheStore) {
    GameConfiguration::SetIntegerGameKeyValue("SelectedLevel", 3);
    GameConfiguration::SetFloatGameKeyValue("Sensitivity", 0.25f);
    GameConfiguration::SetStringGameKeyValue("isSavedGame", "NewGame");

    EXPECT_EQ(store->getInt("SelectedLevel"), 3);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("SelectedLevel"), 3);
    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue("Sensitivity"), 0.25f);
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("isSavedGame"), "NewGame");
    EXPECT_TRUE(GameConfiguration::HasKey("isSavedGame"));
    EXPECT_FALSE(GameConfiguration::HasKey("Animation"));
}

TEST_F(GameConfigurationTest, MissingKeysReadAsTheirDefaults) {
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("LevelsCleared"), 0);
    EXPECT_EQ(GameConfiguration::GetFloatGameKeyValue("MySliderValue"), 0.0f);
    // The fallback for strings is the text "null", not an empty string, so callers can tell a
    // missing key from one stored empty.
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("Animation"), "null");
    // An empty string that was written is a value, not a missing key.
    store->setString("isManualShoot", "");
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("isManualShoot"), "");
}

// Values are seeded under literal keys and read through the StoredKeys constants, so the
// constants' spelling is tested as well. The caller's default also replaces a value of another
// type, such as the string "1" where an int is asked for.
TEST_F(GameConfigurationTest, ACallersDefaultStandsInOnlyForAKeyNeverWrittenOrOfAnotherType) {
    // The in-game sound is on when never set; what is stored wins, even 0.
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(StoredKeys::inGameSoundKey, 1), 1);
    store->setInt("Sound", 0);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(StoredKeys::inGameSoundKey, 1), 0);
    store->setString("Sound", "1");
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue(StoredKeys::inGameSoundKey, 1), 1)
        << "a string is no stored int";

    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue(StoredKeys::sensitivitySliderKey, 0.5f), 0.5f);
    store->setFloat("MySliderValue", 0.0f);
    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue(StoredKeys::sensitivitySliderKey, 0.5f), 0.0f);
    // NaN counts as unusable and gives the caller's 0.5, while the stored 0 just above is a real
    // value and wins.
    store->setFloat("MySliderValue", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue(StoredKeys::sensitivitySliderKey, 0.5f), 0.5f);

    // Passing "" replaces the usual "null" for this call only; the next line, without a default,
    // still gets "null".
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue(StoredKeys::manualShootKey, ""), "");
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue(StoredKeys::manualShootKey), "null");
    store->setString("isManualShoot", "NO");
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue(StoredKeys::manualShootKey, ""), "NO");
}

// The menu's key is the reverse of what one might expect: 0 is on, 1 is off, and a missing key
// counts as on.
TEST_F(GameConfigurationTest, ButtonSoundPlaysOnlyWhileTheMenuSoundIsOn) {
    const struct {
        const char* what;
        std::optional<int> sound;
        int plays;
    } cases[] = {{"never set", std::nullopt, 1}, {"on", 0, 1}, {"off", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store->deleteKey("sound");
        if (c.sound) store->setInt("sound", *c.sound);
        AudioSource& button = addSoundObject("PlayButton");

        GameConfiguration::PlayButtonSound();

        EXPECT_EQ(button.playCount(), c.plays);
        // The old button goes, and a frame passes, before the next case adds its own, so each call
        // has a single PlayButton to find.
        engine.world().destroy(button.gameObject());
        play(1);
    }
}

// The button is looked up by name among active objects. A hidden PlayButton stays silent, and
// another active source doesn't play in its place.
TEST_F(GameConfigurationTest, ButtonSoundNeedsAnActivePlayButton) {
    AudioSource& other = addSoundObject("ExitButton");
    AudioSource& hidden = addSoundObject("PlayButton");
    hidden.gameObject().setActive(false);

    GameConfiguration::PlayButtonSound();

    EXPECT_EQ(other.playCount(), 0);
    EXPECT_EQ(hidden.playCount(), 0);
}

// The two keys differ only in the case of their first letter and have opposite senses: 1 under
// "sound" turns the menu's sound off, while 1 is the in-game default for "Sound", which is on.
// Code that ignored case would merge them.
TEST_F(GameConfigurationTest, MenuSoundAndInGameSoundAreSeparateKeys) {
    createConfiguration();
    EXPECT_FALSE(store->hasKey("Sound"));  // the first run leaves the in-game sound on its default

    store->setInt("Sound", 1);
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSoundKey, 1);

    EXPECT_EQ(store->getInt("sound"), 1);
    EXPECT_EQ(store->getInt("Sound"), 1);
}

TEST(GameConfigurationWithoutStore, ReadsDefaultsWritesNothingAndSaysSoOnce) {
    Engine engine;
    Log::clear();
    engine.world().createObject("GameConfiguration").addComponent<GameConfiguration>();
    // Counted right after the component is added: the start meets the missing store, but may say
    // so in one line only.
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(Log::contains("no settings store is installed"));

    // The credit has nowhere to go and is dropped, so the next read gives 0 and not 100.
    GameConfiguration::SetVariableIntegerGameKeyValue("Dollars", 100);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("Dollars"), 0);
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("playerName"), "null");
    EXPECT_FALSE(GameConfiguration::HasKey("Dollars"));
}

TEST(GameConfigurationWithoutEngine, ReadsDefaultsAndDoesNotCrash) {
    // An engine left over from another test would make the checks below meaningless, so the test
    // stops here if there is one.
    ASSERT_FALSE(Engine::hasCurrent());
    Log::clear();

    // Neither call may fail without an engine: the write is dropped, as the read of 0 instead of 5
    // shows, and the sound is skipped.
    GameConfiguration::SetIntegerGameKeyValue("Dollars", 5);
    GameConfiguration::PlayButtonSound();

    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("Dollars"), 0);
    EXPECT_EQ(GameConfiguration::GetFloatGameKeyValue("Sensitivity"), 0.0f);
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("playerName"), "null");
    EXPECT_TRUE(Log::contains("no engine is running"));
}

}  // namespace
}  // namespace aegis::game
