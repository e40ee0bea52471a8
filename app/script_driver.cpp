/*
 * Plays a text script against a running game session, one command a line, and turns the first
 * problem into a message and an exit status. runScript splits each line and gives it to a Driver,
 * whose table leads from the command word to a handler. Handlers check their words first, then act
 * on the session, the engine or the script devices; those that feed input also run frames so the
 * game can react. Held touches, remembered poses and device state last from line to line, so
 * release needs an earlier hold and expect-change an earlier remember.
 */
#include "app/script_driver.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <sstream>

#include <glm/glm.hpp>

#include "app/autoplay/play_mission.h"
#include "app/script_ad_commands.h"
#include "app/script_devices.h"
#include "app/script_tokens.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/data/field_reader.h"
#include "engine/input/keyboard.h"
#include "engine/input/touch_input.h"
#include "engine/render/png_file.h"
#include "engine/store/settings_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/press_check.h"
#include "engine/ui/text.h"

namespace aegis::app {
namespace {

// A command's outcome: nothing, a failed expectation, or a line the driver cannot run.
struct Outcome {
    // Ok has to stay the first enumerator, with the value zero: the handlers test "r.kind" as a
    // condition to pass on whatever is not Ok.
    enum Kind { Ok, Failed, Malformed } kind = Ok;
    std::string message;
};
Outcome ok() { return {}; }
// For something the game did not do, which ends the script with status 1. A line that cannot be
// carried out is malformed and ends it with 2.
Outcome failed(std::string expected, std::string got) {
    return {Outcome::Failed, "expected " + std::move(expected) + ", got " + std::move(got)};
}
Outcome malformed(std::string why) { return {Outcome::Malformed, std::move(why)}; }

// A value written as in the scene files; a bare word that is not JSON reads as a string where
// `bareIsString` allows it (settings keys and values).
std::optional<Json> parseValue(const ScriptWord& word, bool bareIsString) {
    // Quotes decide the type before the text is looked at: "5" in quotes is a string, a bare 5 is
    // a number.
    if (word.quoted) return Json(word.text);
    // The last argument turns exceptions off, so text that is not JSON comes back as a discarded
    // value.
    Json value = Json::parse(word.text, nullptr, false);
    if (!value.is_discarded()) return value;
    if (bareIsString) return Json(word.text);
    return std::nullopt;
}

// Compares a field's value with the one a script wants. Numbers may differ by 1e-4, or by that
// share of b when b is larger than 1: 0.05 for 500, 0.0001 for 0.5. Arrays are compared item by
// item with the same leeway; other values, objects among them, must be equal.
bool sameValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(y));
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

std::string lowerCase(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The most one command may ask for. Beyond them a script has a mistake in it (1e15 frames would
// run for ever, 1e300 does not fit the counters at all), so the line is refused.
constexpr double maxFrames = 216000;          // an hour of frames at 60 per second
// At the default frame time of 1/60 s this comes to 216000 frames, the same as maxFrames.
constexpr double maxSeconds = 3600;           // an hour of game time
constexpr double maxScreenPixels = 100000;    // far beyond any screen, still exact as a float
constexpr double unlimitedLoadBudget = 3600;  // seconds: no load runs that long in one frame
constexpr double maxLoadBudgetMs = 1000;

// Carries out the commands of one script. It holds references to the session and its engine, which
// must outlive it, and the state that commands leave for later ones.
class Driver {
public:
    // Members are built in the order they are declared, so engine_ must stay above devices_, which
    // is built from it.
    explicit Driver(GameSession& session) : session_(session), engine_(session.engine()), devices_(engine_) {
        // Scripts count frames, so a load must not take more frames on a slower machine: each
        // asynchronous load builds in one frame unless the script gives a budget (load-budget).
        engine_.scenes().setLoadBudget(unlimitedLoadBudget);
    }

    // The line must have at least one word. An unknown command is malformed, not a failed
    // expectation.
    Outcome run(const ScriptLine& line) {
        const std::string& name = line.words[0].text;
        const auto it = commands().find(name);
        if (it == commands().end()) return malformed("unknown command '" + name + "'");
        return (this->*(it->second))(line);
    }

private:
    using Handler = Outcome (Driver::*)(const ScriptLine&);
    static const std::map<std::string, Handler>& commands() {
        // Built once, at the first call. A new command needs an entry here to be found. The three
        // ad commands share a handler, because runAdCommand reads the command word again.
        static const std::map<std::string, Handler> table = {
            {"wait", &Driver::wait},
            {"frames", &Driver::frames},
            {"load", &Driver::load},
            {"key", &Driver::key},
            {"set-pref", &Driver::setPref},
            {"del-pref", &Driver::delPref},
            {"expect-pref", &Driver::expectPref},
            {"expect-scene", &Driver::expectScene},
            {"expect-active", &Driver::expectActive},
            {"expect-text", &Driver::expectText},
            {"expect-field", &Driver::expectField},
            {"set-field", &Driver::setField},
            {"call", &Driver::call},
            {"expect-log", &Driver::expectLog},
            {"press", &Driver::press},
            {"hold", &Driver::hold},
            {"release", &Driver::release},
            {"drag", &Driver::drag},
            {"screenshot", &Driver::screenshot},
            {"expect-absent", &Driver::expectAbsent},
            {"expect-no-log", &Driver::expectNoLog},
            {"expect-position", &Driver::expectPosition},
            {"expect-rotation", &Driver::expectRotation},
            {"set-active", &Driver::setActive},
            {"ad-fill", &Driver::adCommand},
            {"ad-finish", &Driver::adCommand},
            {"ad-close", &Driver::adCommand},
            {"mouse-move", &Driver::mouseMove},
            {"mouse-button", &Driver::mouseButton},
            {"pad-axis", &Driver::padAxis},
            {"pad-button", &Driver::padButton},
            {"remember", &Driver::remember},
            {"expect-change", &Driver::expectChange},
            {"autoplay", &Driver::autoplay},
            {"load-budget", &Driver::loadBudget},
            {"expect-plays", &Driver::expectPlays},
            {"expect-sounding", &Driver::expectSounding},
        };
        return table;
    }

    // Counts the words after the command: "key W down" has three words and so two arguments, which
    // fits 1 to 2. Handlers call this first, so that they can index the words they need without
    // further checks.
    static Outcome arity(const ScriptLine& line, std::size_t min, std::size_t max, const char* form) {
        const std::size_t n = line.words.size() - 1;
        if (n < min || n > max) return malformed(std::string("usage: ") + form);
        return ok();
    }

    // The picture on screen now, as a PNG. Headless runs draw nothing, so they have none to save.
    Outcome screenshot(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "screenshot FILE"); a.kind) return a;
        if (!session_.renderer())
            return malformed("screenshot needs --offscreen (or --window): a headless run draws nothing");
        const CapturedFrame frame = session_.captureFrame();
        std::string error;
        // A file that cannot be written counts as malformed, status 2, because it says nothing
        // about the game.
        if (!writePng(frame, line.words[1].text, error)) return malformed("screenshot: " + error);
        return ok();
    }

    // `autoplay fight|stand-still [SECONDS]`: the automatic player plays the mission on screen from
    // its briefing to its end screen (at most SECONDS of game frames, 600 by default) and prints its
    // figures. Expectations after it check how it ended.
    Outcome autoplay(const ScriptLine& line) {
        if (auto a = arity(line, 1, 2, "autoplay fight|stand-still [SECONDS]"); a.kind) return a;
        autoplay::AutoPlayerSettings settings;
        // The automatic player gets the session's seed, so the seed given to the run governs its
        // choices as well.
        settings.seed = session_.seed();
        const std::string& plan = line.words[1].text;
        // "fight" changes nothing here and keeps the plan the settings start with.
        if (plan == "stand-still")
            settings.plan = autoplay::AutoPlayerSettings::Plan::StandStill;
        else if (plan != "fight")
            return malformed("autoplay takes fight or stand-still, got '" + plan + "'");
        double seconds = 600;
        // There is a third word only when SECONDS was given; otherwise the 600 stands.
        if (line.words.size() == 3 && !numberIn(line.words[2], 1, maxSeconds, seconds))
            return malformed("autoplay takes seconds from 1 to " + shown(maxSeconds) + ", got '" + line.words[2].text +
                             "'");
        // The limit is counted in frames of game time: 600 s at 1/60 s a frame is 36000 frames.
        const long frames = std::lround(seconds / session_.frameSeconds());
        const auto figures = autoplay::playMissionToEnd(
            engine_, settings, [this] { session_.runFrames(1); }, frames);
        if (!figures) return failed("the mission to end within " + line.words.back().text + " s", "it still runs");
        std::cout << figures->summary() << std::endl;
        // A lost mission counts as ok too; only one that does not end within the frames is a
        // failure.
        return ok();
    }

    // The ad commands live with the ad service they answer for (script_ad_commands).
    Outcome adCommand(const ScriptLine& line) {
        const AdCommandOutcome outcome = runAdCommand(engine_, line);
        // The ad code has an outcome type of its own. Its failures still go through failed(), so
        // that they read "expected ..., got ..." like the rest.
        switch (outcome.kind) {
        case AdCommandOutcome::Ok: break;
        case AdCommandOutcome::Failed: return failed(outcome.expected, outcome.got);
        case AdCommandOutcome::Malformed: return malformed(outcome.message);
        }
        session_.runFrames(1);  // the service's answer is heard at the next frame
        return ok();
    }

    Outcome wait(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "wait SECONDS"); a.kind) return a;
        double seconds = 0;
        if (!numberIn(line.words[1], 0, maxSeconds, seconds))
            return malformed("wait takes seconds from 0 to " + shown(maxSeconds) + ", got '" + line.words[1].text +
                             "'");
        session_.runFor(seconds);
        return ok();
    }

    Outcome frames(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "frames N"); a.kind) return a;
        double n = 0;
        // Comparing with floor turns away fractions such as 2.5. Numbers follow JSON, so 1e3 is
        // accepted as 1000. The range is checked first, so the cast to long below fits.
        if (!numberIn(line.words[1], 0, maxFrames, n) || n != std::floor(n))
            return malformed("frames takes a whole number from 0 to " + shown(maxFrames) + ", got '" +
                             line.words[1].text + "'");
        session_.runFrames(static_cast<long>(n));
        return ok();
    }

    // How long an asynchronous load builds each frame, as the game does on its own; "whole" for
    // the scripts' default, all of it in one frame.
    Outcome loadBudget(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "load-budget MS|whole"); a.kind) return a;
        // Looked for before the number is parsed, as the word is not a number and would be
        // refused.
        if (line.words[1].text == "whole") {
            engine_.scenes().setLoadBudget(unlimitedLoadBudget);
            return ok();
        }
        double ms = 0;
        if (!numberIn(line.words[1], 0, maxLoadBudgetMs, ms))
            return malformed("load-budget takes milliseconds from 0 to " + shown(maxLoadBudgetMs) +
                             " or 'whole', got '" + line.words[1].text + "'");
        // Scripts give milliseconds and the scene loader takes seconds, so 8 becomes 0.008.
        engine_.scenes().setLoadBudget(ms / 1000.0);
        return ok();
    }

    Outcome load(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "load NAME"); a.kind) return a;
        // A scene that does not load is a failed expectation, status 1, while a wrong word count
        // is malformed.
        if (!engine_.scenes().loadSceneNow(line.words[1].text))
            return failed("scene '" + line.words[1].text + "' to load", "an error (see the log)");
        // One frame runs before the next command, so that command meets a scene that has already
        // been through a frame.
        session_.runFrames(1);
        return ok();
    }

    // `key NAME` taps a key (down one frame, up the next); `key NAME down|up` holds or lets go of it.
    Outcome key(const ScriptLine& line) {
        if (auto a = arity(line, 1, 2, "key NAME [down|up]"); a.kind) return a;
        const std::string& name = line.words[1].text;
        // Checked here because ScriptDevices::key returns no error for a name it does not know.
        if (!Keyboard::isKnownKey(name)) return malformed("unknown key '" + name + "'");
        if (line.words.size() == 3) {
            bool down = false;
            if (auto r = downOrUp(line.words[2], down); r.kind) return r;
            // The key stays down through later commands until a line with "up" for it.
            devices_.key(name, down);
            session_.runFrames(1);
            return ok();
        }
        devices_.key(name, true);
        // The key needs a frame of its own while it is down. Without this one, press and release
        // would both come before the same frame and the game could miss the tap.
        session_.runFrames(1);
        devices_.key(name, false);
        session_.runFrames(1);
        return ok();
    }

    // down is written only for a valid word; on an error the caller's value stays and the caller
    // returns.
    static Outcome downOrUp(const ScriptWord& word, bool& down) {
        if (word.text != "down" && word.text != "up") return malformed("expected down or up, got '" + word.text + "'");
        down = word.text == "down";
        return ok();
    }

    // The device commands run one frame after feeding, as a key does.
    Outcome deviceDone(const std::string& error) {
        // The devices report an unknown name or a missing service as text. Nothing was fed in that
        // case, so no frame runs.
        if (!error.empty()) return malformed(error);
        session_.runFrames(1);
        return ok();
    }

    Outcome mouseMove(const ScriptLine& line) {
        if (auto a = arity(line, 2, 2, "mouse-move DX DY"); a.kind) return a;
        double dx = 0, dy = 0;
        if (!number(line.words[1], dx) || !number(line.words[2], dy) || !std::isfinite(dx) || !std::isfinite(dy))
            return malformed("mouse-move takes pixels, x right and y up, got '" + line.restFrom(1) + "'");
        devices_.mouseMove({static_cast<float>(dx), static_cast<float>(dy)});
        return deviceDone({});
    }

    // NAME down|up for one of the devices' buttons.
    using DeviceButton = std::string (ScriptDevices::*)(std::string_view, bool);
    // Shared by the mouse and gamepad buttons, which differ only in the member function passed in.
    // The direction is checked before the device sees the name, so a wrong direction is reported
    // first.
    Outcome deviceButton(const ScriptLine& line, const char* usage, DeviceButton button) {
        if (auto a = arity(line, 2, 2, usage); a.kind) return a;
        bool down = false;
        if (auto r = downOrUp(line.words[2], down); r.kind) return r;
        return deviceDone((devices_.*button)(line.words[1].text, down));
    }

    Outcome mouseButton(const ScriptLine& line) {
        return deviceButton(line, "mouse-button left|right|middle down|up", &ScriptDevices::mouseButton);
    }

    Outcome padAxis(const ScriptLine& line) {
        if (auto a = arity(line, 2, 2, "pad-axis NAME VALUE"); a.kind) return a;
        double value = 0;
        if (!number(line.words[2], value) || !std::isfinite(value))
            return malformed("pad-axis takes a number, -1..1 for a stick and 0..1 for a trigger, got '" +
                             line.words[2].text + "'");
        // The device checks the axis name, so its message comes back through deviceDone.
        return deviceDone(devices_.padAxis(line.words[1].text, static_cast<float>(value)));
    }

    Outcome padButton(const ScriptLine& line) {
        return deviceButton(line, "pad-button NAME down|up", &ScriptDevices::padButton);
    }

    // The script names the stored type itself, because expect-pref later tells int, float and
    // string apart.
    Outcome setPref(const ScriptLine& line) {
        if (auto a = arity(line, 3, 3, "set-pref int|float|string KEY VALUE"); a.kind) return a;
        const std::string& type = line.words[1].text;
        const std::string& keyName = line.words[2].text;
        const ScriptWord& value = line.words[3];
        SettingsStore& store = session_.store();
        double n = 0;
        if (type == "string") {
            // Takes the text as it stands, so quotes are needed only where the word could not be
            // written without them.
            store.setString(keyName, value.text);
        } else if (type == "int") {
            // The range is checked while the number is still a double, so 2147483648 is refused
            // before the cast to int could go wrong. A value such as 3.0 passes as whole.
            if (!number(value, n) || n != std::floor(n) || n < INT32_MIN || n > INT32_MAX)
                return malformed("not a whole number: '" + value.text + "'");
            store.setInt(keyName, static_cast<int>(n));
        } else if (type == "float") {
            // Bounded by the largest float, so that the cast below stays finite.
            if (!numberIn(value, -FLT_MAX, FLT_MAX, n)) return malformed("not a float: '" + value.text + "'");
            store.setFloat(keyName, static_cast<float>(n));
        } else {
            return malformed("set-pref takes int, float or string, got '" + type + "'");
        }
        return ok();
    }

    Outcome delPref(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "del-pref KEY"); a.kind) return a;
        session_.store().deleteKey(line.words[1].text);
        return ok();
    }

    Outcome expectPref(const ScriptLine& line) {
        if (auto a = arity(line, 2, 2, "expect-pref KEY VALUE"); a.kind) return a;
        const std::string& keyName = line.words[1].text;
        const ScriptWord& want = line.words[2];
        const auto stored = session_.store().get(keyName);
        const std::string subject = "\"" + keyName + "\" = ";
        // A bare absent asks that the key is not there; "absent" in quotes asks for a string of
        // that text.
        if (!want.quoted && want.text == "absent") {
            if (!stored) return ok();
            return failed(subject + "absent", describe(*stored));
        }
        if (!stored) return failed(subject + want.text, "absent");
        // The stored type counts: a quoted or non-numeric word wants a string, a whole number an int or
        // a float, a number with a fraction or exponent a float.
        double n = 0;
        const bool wantsNumber = number(want, n);
        // A bare number never matches a stored string, even when they look the same: a stored
        // string 5 has to be asked for as "5" in quotes. A bare word that is not a number is taken
        // as a string.
        if (stored->type == StoredType::String) {
            if (!wantsNumber && stored->stringValue == want.text) return ok();
            return failed(subject + (wantsNumber ? want.text : "\"" + want.text + "\""), describe(*stored));
        }
        if (!wantsNumber) return failed(subject + "\"" + want.text + "\" (string)", describe(*stored));
        const bool wholeWord = want.text.find_first_of(".eE") == std::string::npos;
        // Strings have returned above, so the stored value is an int or a float. A stored int 3
        // matches 3 but neither 3.0 nor 3e0. A stored float may differ by 1e-5, or by that share
        // of a larger number: 0.001 for 100.
        const bool same = stored->type == StoredType::Int
                              ? wholeWord && static_cast<double>(stored->intValue) == n
                              : std::fabs(stored->floatValue - n) <= 1e-5 * std::max(1.0, std::fabs(n));
        if (same) return ok();
        return failed(subject + want.text, describe(*stored));
    }

    Outcome expectScene(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "expect-scene NAME"); a.kind) return a;
        const std::string& active = engine_.scenes().activeSceneName();
        // Upper and lower case are treated alike on both sides; the failure message shows the
        // names as they are written.
        if (lowerCase(active) == lowerCase(line.words[1].text)) return ok();
        return failed("scene " + line.words[1].text, active.empty() ? "no scene" : active);
    }

    Outcome expectActive(const ScriptLine& line) {
        if (auto a = arity(line, 2, 2, "expect-active PATH true|false"); a.kind) return a;
        const std::string& want = line.words[2].text;
        if (want != "true" && want != "false")
            return malformed("expect-active takes true or false, got '" + want + "'");
        GameObject* object = engine_.world().findByPath(line.words[1].text);
        // A missing object fails even when the script wants "false"; expect-absent is the check
        // for an object that should not be there.
        if (!object) return failed(line.words[1].text + " to exist", "no such object");
        const bool active = object->activeInHierarchy();
        if (active == (want == "true")) return ok();
        return failed(line.words[1].text + " active " + want, active ? "true" : "false");
    }

    Outcome expectAbsent(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "expect-absent PATH"); a.kind) return a;
        const GameObject* object = engine_.world().findByPath(line.words[1].text);
        // The object must be gone altogether. An inactive one still fails, and the message says
        // which it was.
        if (!object) return ok();
        return failed(line.words[1].text + " to be absent",
                      object->activeInHierarchy() ? "it exists (active)" : "it exists (inactive)");
    }

    Outcome setActive(const ScriptLine& line) {
        if (auto a = arity(line, 2, 2, "set-active PATH true|false"); a.kind) return a;
        const std::string& want = line.words[2].text;
        if (want != "true" && want != "false") return malformed("set-active takes true or false, got '" + want + "'");
        GameObject* object = engine_.world().findByPath(line.words[1].text);
        if (!object) return failed(line.words[1].text + " to exist", "no such object");
        // No frame runs after this, so a script that needs the game to react has to follow it with
        // frames or wait.
        object->setActive(want == "true");
        return ok();
    }

    // PATH X Y Z TOLERANCE: the object and the four numbers, or why not.
    Outcome vectorExpectation(const ScriptLine& line, const char* usage, GameObject*& object, glm::vec3& want,
                              double& tolerance) {
        if (auto a = arity(line, 5, 5, usage); a.kind) return a;
        // Holds X, Y, Z and the tolerance, taken from words 2 to 5; words 0 and 1 are the command
        // and the path.
        double v[4] = {};
        for (int i = 0; i < 4; ++i)
            if (!number(line.words[i + 2], v[i]) || !std::isfinite(v[i]))
                return malformed(std::string("usage: ") + usage + " (numbers), got '" + line.words[i + 2].text + "'");
        // No distance or angle is below zero, so a negative tolerance could never be met. It is
        // refused as a mistake in the line instead of failing as if the game were wrong.
        if (v[3] < 0) return malformed("the tolerance is a distance from 0 up, got '" + line.words[5].text + "'");
        // Looked up after the numbers are checked, so a mistyped number gives status 2 even if the
        // object is missing too.
        object = engine_.world().findByPath(line.words[1].text);
        if (!object) return failed(line.words[1].text + " to exist", "no such object");
        want = glm::vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
        tolerance = v[3];
        return ok();
    }

    static std::string describe(const glm::vec3& v) {
        std::ostringstream out;
        out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
        return out.str();
    }

    // The world position, within TOLERANCE metres.
    Outcome expectPosition(const ScriptLine& line) {
        GameObject* object = nullptr;
        glm::vec3 want{0.0f};
        double tolerance = 0;
        if (auto r = vectorExpectation(line, "expect-position PATH X Y Z TOLERANCE", object, want, tolerance); r.kind)
            return r;
        const glm::vec3 got = object->position();
        // The tolerance is a straight-line distance, not one for each axis: 0.3 off in x and 0.4
        // off in z makes 0.5. A distance equal to the tolerance passes.
        if (glm::length(got - want) <= tolerance) return ok();
        return failed("position " + describe(want) + " within " + line.words[5].text, describe(got));
    }

    // The world rotation given as Euler degrees, within TOLERANCE degrees of turn (compared as
    // rotations, so 360 and 0 or other spellings of one orientation agree).
    Outcome expectRotation(const ScriptLine& line) {
        GameObject* object = nullptr;
        glm::vec3 want{0.0f};
        double tolerance = 0;
        if (auto r = vectorExpectation(line, "expect-rotation PATH X Y Z TOLERANCE", object, want, tolerance); r.kind)
            return r;
        const glm::quat got = object->rotation();
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. Rounding can lift the product just over 1, where acos has no result, hence the
        // min.
        const float dot = std::min(1.0f, std::fabs(glm::dot(glm::normalize(got), math::fromEulerDegrees(want))));
        // The dot product is the cosine of half the angle between the two, so the angle is
        // doubled: a quarter turn gives about 0.707, acos gives 45 degrees and the result is 90.
        const double degrees = glm::degrees(2.0 * std::acos(static_cast<double>(dot)));
        if (degrees <= tolerance) return ok();
        return failed("rotation " + describe(want) + " within " + line.words[5].text + " degrees",
                      describe(object->eulerAngles()));
    }

    Outcome expectText(const ScriptLine& line) {
        if (auto a = arity(line, 2, 2, "expect-text PATH \"TEXT\""); a.kind) return a;
        GameObject* object = engine_.world().findByPath(line.words[1].text);
        if (!object) return failed(line.words[1].text + " to exist", "no such object");
        const Text* text = object->getComponent<Text>();
        // A missing object and an object without a label get separate messages, so the script's
        // author can tell a wrong path from a wrong object.
        if (!text) return failed(line.words[1].text + " to carry a text label", "none");
        // The text must match exactly, case and spaces included.
        if (text->text == line.words[2].text) return ok();
        return failed("text \"" + line.words[2].text + "\"", "\"" + text->text + "\"");
    }

    // PATH COMPONENT.FIELD: the component and the field's registration, or the reason not.
    struct FieldTarget {
        // Borrowed pointers, good for the one command that asked for them; a frame in between
        // could destroy the component.
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        // target() fills either field or operation, as wantOperation says; the other stays null.
        const OperationInfo* operation = nullptr;
    };
    Outcome target(const ScriptWord& path, const ScriptWord& member, bool wantOperation, FieldTarget& out) {
        // Splits at the first dot: Player.health gives the type Player and the name health, and
        // further dots stay in the name.
        const auto dot = member.text.find('.');
        if (dot == std::string::npos) return malformed("expected COMPONENT.NAME, got '" + member.text + "'");
        const std::string type = member.text.substr(0, dot), name = member.text.substr(dot + 1);
        // The type and the member are checked before the object is looked for. A misspelt name is
        // thus malformed, status 2, while a missing object or component is a failed expectation,
        // status 1.
        const ComponentTypeInfo* info = session_.types().find(type);
        if (!info) return malformed("no component type named '" + type + "'");
        if (wantOperation) {
            out.operation = info->operation(name);
            if (!out.operation) return malformed(type + " has no operation named '" + name + "'");
        } else {
            out.field = info->field(name);
            if (!out.field) return malformed(type + " has no field named '" + name + "'");
        }
        GameObject* object = engine_.world().findByPath(path.text);
        if (!object) return failed(path.text + " to exist", "no such object");
        out.component = session_.types().componentOn(*object, type);
        if (!out.component) return failed(path.text + " to carry " + type, "none");
        return ok();
    }

    Outcome expectField(const ScriptLine& line) {
        if (line.words.size() < 4) return malformed("usage: expect-field PATH COMPONENT.FIELD VALUE");
        FieldTarget t;
        if (auto r = target(line.words[1], line.words[2], false, t); r.kind) return r;
        auto want = parseValue(line.words[3], false);
        // More than four words means that the value came in pieces, so the message shows the rest
        // of the line as it was read.
        if (!want || line.words.size() > 4)
            return malformed("the value must be written as in the scene files: " + line.restFrom(3));
        PathWriter writer;
        // The field is written out through its own registration and compared as JSON, which is why
        // the script states the value as the scene files do. The leeway for numbers is that of
        // sameValue.
        const Json got = t.field->write(*t.component, writer);
        if (sameValue(got, *want)) return ok();
        return failed(line.words[2].text + " = " + want->dump(), got.dump());
    }

    Outcome setField(const ScriptLine& line) {
        if (line.words.size() != 4) return malformed("usage: set-field PATH COMPONENT.FIELD VALUE");
        FieldTarget t;
        if (auto r = target(line.words[1], line.words[2], false, t); r.kind) return r;
        auto value = parseValue(line.words[3], false);
        if (!value) return malformed("the value must be written as in the scene files: " + line.restFrom(3));
        // References in the value resolve against the live world, relative ones from the component's object.
        FieldReader reader(engine_.service<AssetRegistry>(),
                           [this](std::string_view path) { return engine_.world().findByPath(path); });
        const ComponentTypeInfo* type = session_.types().typeOf(*t.component);
        // finish() runs only when the read went well, and an error from either ends the command as
        // malformed.
        Status written = reader.read(*t.component, *type, *t.field, *value);
        if (written) written = reader.finish();
        if (!written) return malformed(line.words[2].text + ": " + written.error());
        // No frame has run yet, so the game acts on the new value only once a later command runs
        // one.
        return ok();
    }

    Outcome call(const ScriptLine& line) {
        if (line.words.size() < 3) return malformed("usage: call PATH COMPONENT.OPERATION [ARGS...]");
        FieldTarget t;
        if (auto r = target(line.words[1], line.words[2], true, t); r.kind) return r;
        std::vector<Json> args;
        // Arguments start at word 3, after the command, the path and the operation; i - 2 in the
        // message therefore counts them from 1.
        for (std::size_t i = 3; i < line.words.size(); ++i) {
            auto v = parseValue(line.words[i], false);
            if (!v)
                return malformed("argument " + std::to_string(i - 2) +
                                 " must be a number, true/false or a quoted string");
            args.push_back(*v);
        }
        // The operation itself may refuse the arguments, and its message is passed on. No frame
        // runs afterwards, so effects that take one need a frames command.
        if (auto called = t.operation->call(*t.component, args); !called) return malformed(called.error());
        return ok();
    }

    Outcome expectLog(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "expect-log \"TEXT\""); a.kind) return a;
        if (Log::contains(line.words[1].text)) return ok();
        return failed("a log line containing \"" + line.words[1].text + "\"", "none");
    }

    Outcome expectNoLog(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "expect-no-log \"TEXT\""); a.kind) return a;
        if (!Log::contains(line.words[1].text)) return ok();
        return failed("no log line containing \"" + line.words[1].text + "\"", "one was written");
    }

    // What the touch commands work with: the fingers and the interface's event system.
    struct TouchTools {
        TouchInput* touches = nullptr;
        const EventSystem* events = nullptr;
    };
    // The point where the finger went down is kept so that it can be lifted at the same place,
    // even if the widget has moved since.
    struct HeldTouch {
        int finger = 0;
        glm::vec2 point{0.0f};
    };

    // The usage check, then the tools, or why the command cannot run in this build.
    Outcome touchCommand(const ScriptLine& line, std::size_t args, const char* usage, TouchTools& tools) {
        // args serves as both least and most, so the count has to match exactly.
        if (auto a = arity(line, args, args, usage); a.kind) return a;
        tools.touches = engine_.service<TouchInput>();
        tools.events = engine_.service<EventSystem>();
        if (!tools.touches || !tools.events)
            return malformed("'" + line.words[0].text +
                             "' needs the touch input and the user interface, which this build does not install");
        return ok();
    }

    // A finger of its own down at the centre of the widget at PATH, when it can be pressed there.
    Outcome fingerDownOn(const ScriptWord& path, const TouchTools& tools, HeldTouch& touch) {
        const GameObject* widget = engine_.world().findByPath(path.text);
        if (!widget) return failed(path.text + " to exist", "no such object");
        // Shared by press and hold. A widget that is hidden, disabled or covered is a failed
        // expectation, so a script cannot press what a player could not reach, and no finger goes
        // down.
        const PressCheck check = checkPress(*widget, *tools.events);
        switch (check.verdict) {
        case PressCheck::Verdict::Pressable: break;
        case PressCheck::Verdict::Hidden: return failed(path.text + " to be shown", "hidden");
        case PressCheck::Verdict::NotOnCanvas: return failed(path.text + " to be shown", "not on a canvas");
        case PressCheck::Verdict::NotInteractable: return failed(path.text + " to be interactable", "not interactable");
        case PressCheck::Verdict::Covered:
            // Where something lies on top, its path goes into the message; topmost is null when
            // nothing there takes presses.
            return failed(path.text + " to be uncovered",
                          check.topmost ? "covered by " + check.topmost->path() : "nothing that takes presses there");
        }
        // An unused finger lets a press go ahead while other touches are still held.
        touch = HeldTouch{tools.touches->unusedFingerId(), check.point};
        tools.touches->fingerDown(touch.finger, touch.point);
        return ok();
    }

    Outcome press(const ScriptLine& line) {
        TouchTools tools;
        HeldTouch touch;
        if (auto r = touchCommand(line, 1, "press PATH", tools); r.kind) return r;
        if (auto r = fingerDownOn(line.words[1], tools, touch); r.kind) return r;
        // The finger is down for one whole frame and the second frame sees it lifted. Without the
        // first, down and up would both come before the same frame.
        session_.runFrames(1);
        tools.touches->fingerUp(touch.finger, touch.point);
        session_.runFrames(1);
        return ok();
    }

    Outcome hold(const ScriptLine& line) {
        TouchTools tools;
        HeldTouch touch;
        if (auto r = touchCommand(line, 1, "hold PATH", tools); r.kind) return r;
        const std::string& path = line.words[1].text;
        // Refused because a second entry for the path would replace the first, and that finger
        // could then no longer be lifted by release.
        if (held_.count(path)) return malformed(path + " is held already");
        if (auto r = fingerDownOn(line.words[1], tools, touch); r.kind) return r;
        // Stored only after the finger went down, so a failed hold leaves nothing to release.
        held_[path] = touch;
        session_.runFrames(1);
        return ok();
    }

    Outcome release(const ScriptLine& line) {
        TouchTools tools;
        if (auto r = touchCommand(line, 1, "release PATH", tools); r.kind) return r;
        // The widget is not looked up or checked again, so a touch can be released even after its
        // widget was hidden or destroyed.
        const auto it = held_.find(line.words[1].text);
        if (it == held_.end()) return malformed("no touch holds " + line.words[1].text + " (hold it first)");
        // Lifted before the erase, which makes the iterator invalid. After that the same path can
        // be held again.
        tools.touches->fingerUp(it->second.finger, it->second.point);
        held_.erase(it);
        session_.runFrames(1);
        return ok();
    }

    // Works on screen points and not on a widget, so nothing checks what lies under the finger.
    Outcome drag(const ScriptLine& line) {
        TouchTools tools;
        if (auto r = touchCommand(line, 5, "drag X1 Y1 X2 Y2 SECONDS", tools); r.kind) return r;
        // Items 0 to 3 are the two points, checked in the loop; item 4 is the time, checked
        // against its own range.
        double v[5] = {};
        for (int i = 0; i < 4; ++i)
            if (!numberIn(line.words[i + 1], -maxScreenPixels, maxScreenPixels, v[i]))
                return malformed("drag takes screen pixels from " + shown(-maxScreenPixels) + " to " +
                                 shown(maxScreenPixels) + ", got '" + line.words[i + 1].text + "'");
        if (!numberIn(line.words[5], 0, maxSeconds, v[4]))
            return malformed("drag takes seconds from 0 to " + shown(maxSeconds) + ", got '" + line.words[5].text +
                             "'");
        TouchInput* touches = tools.touches;
        const glm::vec2 from(static_cast<float>(v[0]), static_cast<float>(v[1]));
        const glm::vec2 to(static_cast<float>(v[2]), static_cast<float>(v[3]));
        // At least one step, so a drag of 0 seconds still moves to its end. At 1/60 s a frame, 0.5
        // s gives 30 steps and 32 frames in all, with one for the press and one for the release.
        const long steps = std::max(1L, std::lround(v[4] / session_.frameSeconds()));
        const int finger = touches->unusedFingerId();
        touches->fingerDown(finger, from);
        session_.runFrames(1);
        for (long i = 1; i <= steps; ++i) {
            // Each point is worked out from the start and not from the last point, so rounding
            // does not add up: from 100 to 200 in 4 steps gives 125, 150, 175 and 200.
            touches->fingerMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            session_.runFrames(1);
        }
        touches->fingerUp(finger, to);
        session_.runFrames(1);
        return ok();
    }

    // `remember PATH` notes where an object is and where it faces; `expect-change PATH moved|turned
    // MIN MAX` checks how far it has gone since (metres) or how far it has turned (degrees).
    Outcome remember(const ScriptLine& line) {
        if (auto a = arity(line, 1, 1, "remember PATH"); a.kind) return a;
        const GameObject* object = engine_.world().findByPath(line.words[1].text);
        if (!object) return failed(line.words[1].text + " to exist", "no such object");
        // Stores copies of the vectors under the path, so the object may move or go away
        // afterwards. Remembering the same path again replaces the older pose.
        remembered_[line.words[1].text] = {object->position(), object->forward()};
        return ok();
    }

    Outcome expectChange(const ScriptLine& line) {
        if (auto a = arity(line, 4, 4, "expect-change PATH moved|turned MIN MAX"); a.kind) return a;
        const std::string& path = line.words[1].text;
        const std::string& what = line.words[2].text;
        double low = 0, high = 0;
        if ((what != "moved" && what != "turned") || !number(line.words[3], low) || !number(line.words[4], high))
            return malformed("usage: expect-change PATH moved|turned MIN MAX");
        // Looked up by the path as written, so the line must spell it as remember did.
        const auto it = remembered_.find(path);
        if (it == remembered_.end()) return malformed(path + " was not remembered (remember it first)");
        // The object is found again by its path instead of keeping a pointer, which could dangle
        // once the object is destroyed.
        const GameObject* object = engine_.world().findByPath(path);
        if (!object) return failed(path + " to exist", "no such object");
        // Both measures compare just the start and the end. A walk out and back counts as 0 metres
        // and a full turn as 0 degrees; a turn lies between 0 and 180 and leaves out roll about
        // the facing direction. The clamp keeps rounding from taking acos out of its range.
        const double change =
            what == "moved"
                ? glm::distance(object->position(), it->second.position)
                : glm::degrees(std::acos(std::clamp(glm::dot(object->forward(), it->second.forward), -1.0f, 1.0f)));
        // Both ends of the range count. The remembered pose is left as it was, so several checks
        // can measure from one remember.
        if (change >= low && change <= high) return ok();
        return failed(path + " " + what + " " + line.words[3].text + " to " + line.words[4].text,
                      std::to_string(change));
    }

    // `expect-plays CLIP MIN MAX`: the clip has been started MIN..MAX times since the run began. Only
    // the silent sound of headless runs keeps that count.
    Outcome expectPlays(const ScriptLine& line) {
        if (auto a = arity(line, 3, 3, "expect-plays CLIP MIN MAX"); a.kind) return a;
        double low = 0, high = 0;
        if (!number(line.words[2], low) || !number(line.words[3], high))
            return malformed("usage: expect-plays CLIP MIN MAX");
        const SilentAudioBackend* silent = silentSound();
        if (!silent) return malformed("expect-plays needs the silent sound of a headless run");
        const int plays = silent->playsOf(line.words[1].text);
        // Both bounds are included, so 0 0 checks that the clip was not played at all.
        if (plays >= low && plays <= high) return ok();
        return failed(
            "'" + line.words[1].text + "' played " + line.words[2].text + " to " + line.words[3].text + " times",
            std::to_string(plays));
    }

    // `expect-sounding CLIP true|false`: whether a voice of the clip is sounding now (a loop still
    // going, a sound cut off).
    Outcome expectSounding(const ScriptLine& line) {
        if (auto a = arity(line, 2, 2, "expect-sounding CLIP true|false"); a.kind) return a;
        const std::string& want = line.words[2].text;
        if (want != "true" && want != "false")
            return malformed("expect-sounding takes true or false, got '" + want + "'");
        const SilentAudioBackend* silent = silentSound();
        if (!silent) return malformed("expect-sounding needs the silent sound of a headless run");
        const auto voices = silent->voices();
        // One voice of the clip that is not paused is enough; a paused voice counts as not
        // sounding.
        const bool sounding = std::any_of(voices.begin(), voices.end(), [&](const SilentVoice& v) {
            return v.clip == line.words[1].text && !v.paused;
        });
        if (sounding == (want == "true")) return ok();
        return failed("'" + line.words[1].text + "' sounding " + want, sounding ? "true" : "false");
    }

    // Null when there is no audio system or it has no silent backend; both callers turn that into
    // a malformed line.
    const SilentAudioBackend* silentSound() const {
        const AudioSystem* audio = engine_.service<AudioSystem>();
        return audio ? audio->silentBackend() : nullptr;
    }

    // Quoted words are not numbers, and the rest follows JSON: -0.5 and 1e3 are read, while +5, .5
    // and 05 are not. out is written only on success.
    static bool number(const ScriptWord& word, double& out) {
        if (word.quoted) return false;
        const Json j = Json::parse(word.text, nullptr, false);
        if (j.is_discarded() || !j.is_number()) return false;
        out = j.get<double>();
        return true;
    }

    // A number within [lo, hi]; NaN and infinities never are.
    static bool numberIn(const ScriptWord& word, double lo, double hi, double& out) {
        // A comparison with NaN is false, so NaN fails both bounds. out may hold the refused
        // number when this returns false, so callers must not use it then.
        return number(word, out) && out >= lo && out <= hi;
    }

    // For bounds in messages: the stream prints 216000 where std::to_string would add six zeros
    // after a point. It keeps six digits, so a bound of a million would come out as 1e+06.
    static std::string shown(double bound) {
        std::ostringstream out;
        out << bound;
        return out.str();
    }

    // Names the stored type beside the value, since a mismatch may lie in the type alone: a stored
    // int 3 does not match 3.0.
    static std::string describe(const StoredValue& v) {
        switch (v.type) {
        case StoredType::Int: return std::to_string(v.intValue) + " (int)";
        case StoredType::Float: {
            std::ostringstream out;
            out << v.floatValue << " (float)";
            return out.str();
        }
        case StoredType::String: return "\"" + v.stringValue + "\" (string)";
        }
        return "?";
    }

    GameSession& session_;
    Engine& engine_;
    std::map<std::string, HeldTouch> held_;  // touches held by `hold`, by the path they hold
    ScriptDevices devices_;
    // Forward is a direction, so the pose tells where the object faced but not how it was rolled.
    struct Pose {
        glm::vec3 position, forward;
    };
    std::map<std::string, Pose> remembered_;
};

}  // namespace

// Runs until the first line that fails or cannot be run, or to the end. Each call makes its own
// Driver, so held touches and remembered poses do not pass from one script to the next.
ScriptResult runScript(GameSession& session, std::istream& script, const std::string& label) {
    ScriptResult result;
    Driver driver(session);
    std::string text;
    int lineNumber = 0;
    while (std::getline(script, text)) {
        // Counts blank lines too, so the number in a message matches the line in the script.
        ++lineNumber;
        std::string error;
        const auto line = splitScriptLine(text, error);
        const std::string where = label + ":" + std::to_string(lineNumber) + ": ";
        // A line that cannot be split never became a command, so commandsRun leaves it out.
        if (!line) return {2, where + error, result.commandsRun};
        // Driver::run reads the first word without checking, so a line without words must not
        // reach it.
        if (line->words.empty()) continue;
        const Outcome outcome = driver.run(*line);
        // Counted before the outcome is looked at, so the command that ends the script is
        // included.
        ++result.commandsRun;
        if (outcome.kind == Outcome::Failed) return {1, where + outcome.message, result.commandsRun};
        if (outcome.kind == Outcome::Malformed) return {2, where + outcome.message, result.commandsRun};
    }
    result.message = label + ": " + std::to_string(result.commandsRun) + " commands, every expectation held";
    return result;
}

// The path doubles as the label, so messages begin with the file and the line, as in "menu.txt:12:
// ". A file that cannot be opened gives status 2, like a malformed line.
ScriptResult runScriptFile(GameSession& session, const std::string& file) {
    std::ifstream in(file);
    if (!in) return {2, "cannot read the script '" + file + "'", 0};
    return runScript(session, in, file);
}

}  // namespace aegis::app
