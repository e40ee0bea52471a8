// The order in which the world resumes routines, runs timed calls and releases stopped routines,
// over a long drill of starts, stops, waits, hides, disables, spawns and destroys, most of them
// made by the routines and calls themselves while the world runs them. The game's routines draw
// from one seeded generator, so this order decides how a mission plays out: the drill's trace is
// compared line by line with the one kept in tests/core/fixtures/scheduler_order.txt. Only a change
// meant to alter the order may write that file again (AEGIS_WRITE_SCHEDULER_ORDER=1, which then
// fails the test so it cannot stay set).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

// The drill's own dice: the same sequence on every platform. Every roll is made while the world
// runs something, so a change of order changes the rolls and everything after them.
class Dice {
public:
    int below(int n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_ = 14;
};

class Drill;

struct Drills {
    explicit Drills(Engine& engine) : engine(engine) {}

    void note(const std::string& line) { trace.push_back(std::to_string(engine.clock().frameCount()) + " " + line); }
    // A drill of the roster, seldom one already destroyed.
    Drill* pick() {
        Drill* drill = nullptr;
        for (int tries = 0; tries < 3 && !drill; ++tries)
            drill = roster[static_cast<std::size_t>(dice.below(static_cast<int>(roster.size())))].get();
        return drill;
    }
    int alive() const {
        int count = 0;
        for (const Ref<Drill>& drill : roster) count += drill ? 1 : 0;
        return count;
    }
    Drill& spawn(GameObject* squad);
    void startOn(Drill& target, const std::string& by);
    // One thing done to a drill picked at random, by the routine, call or hook named `by`.
    void act(const std::string& by);

    Engine& engine;
    Dice dice;
    std::vector<std::string> trace;
    std::vector<Ref<Drill>> roster;  // every drill ever made, the destroyed reading as null
    std::vector<GameObject*> squads;
    int nextDrill = 0;
    int nextRoutine = 0;
    int alarms = 0;  // what the `until` waits read
};

class Drill : public Component {
public:
    Drill(Drills& drills, int id) : drills_(drills), name_("c" + std::to_string(id)), id_(id) {}
    const std::string& name() const { return name_; }

    void fire() { called("fire"); }
    void reload() { called("reload"); }
    void update() override {
        if (id_ % 4 == 0 && drills_.dice.chance(8)) drills_.act(name_ + " update");
    }
    void lateUpdate() override {
        if (id_ % 5 == 0 && drills_.dice.chance(8)) drills_.act(name_ + " lateUpdate");
    }

private:
    void called(const char* method) {
        drills_.note(name_ + " " + method);
        if (drills_.dice.chance(30)) drills_.act(name_ + " " + method);
    }
    Drills& drills_;
    std::string name_;
    int id_;
};

// Notes the release of a routine's frame: at its end, or when it is stopped while it waits.
struct ReleaseNote {
    Drills& drills;
    std::string name;
    ~ReleaseNote() { drills.note(name + " released"); }
};

Routine inner(Drills& drills, std::string name, int waits) {
    for (int i = 0; i < waits; ++i) {
        if (drills.dice.chance(50))
            co_await nextFrame();
        else
            co_await wait(drills.dice.below(6) / 32.0);
        drills.note(name + " inner " + std::to_string(i));
    }
}

// Steps separated by waits of every kind; below 0 steps, it never ends by itself.
Routine exercise(Drills& drills, std::string name, int steps) {
    ReleaseNote release{drills, name};
    for (int step = 0; steps < 0 || step < steps; ++step) {
        switch (drills.dice.below(6)) {
        case 0: co_await nextFrame(); break;
        case 1: co_await wait(drills.dice.below(12) / 32.0); break;
        case 2: co_await waitRealtime(drills.dice.below(12) / 32.0); break;
        case 3: {
            const int target = drills.alarms + 1 + drills.dice.below(2);
            co_await until([&drills, target] { return drills.alarms >= target; });
            break;
        }
        case 4: co_await inner(drills, name, 1 + drills.dice.below(2)); break;
        default: co_await wait(0.0); break;
        }
        drills.note(name + " step " + std::to_string(step));
        if (drills.dice.chance(45)) drills.act(name);
    }
    drills.note(name + " ends");
}

Drill& Drills::spawn(GameObject* squad) {
    const int id = nextDrill++;
    GameObject& object = engine.world().createObject("c" + std::to_string(id), squad);
    Drill& drill = object.addComponent<Drill>(*this, id);
    roster.emplace_back(&drill);
    return drill;
}

void Drills::startOn(Drill& target, const std::string& by) {
    if (!target.gameObject().activeInHierarchy()) return;
    const std::string name = "r" + std::to_string(nextRoutine++);
    const int roll = dice.below(10);
    const int steps = roll == 0 ? 0 : roll >= 6 ? -1 : roll * 2;
    note(by + " starts " + name + " on " + target.name());
    target.startRoutine(exercise(*this, name, steps));
}

void Drills::act(const std::string& by) {
    const int roll = dice.below(100);
    Drill* target = pick();
    if (!target) {
        note(by + " finds a destroyed drill");
        return;
    }
    const std::string who = by + " " + target->name();
    if (roll < 30) {
        startOn(*target, by);
    } else if (roll < 38) {
        note(who + " stop");
        target->stopAllRoutines();
    } else if (roll < 45) {
        note(who + " enable " + std::to_string(!target->enabled()));
        target->setEnabled(!target->enabled());
    } else if (roll < 53) {
        GameObject& object = dice.chance(50) ? target->gameObject() : *squads[dice.below(int(squads.size()))];
        note(by + " shows " + object.name() + " " + std::to_string(!object.activeSelf()));
        object.setActive(!object.activeSelf());
    } else if (roll < 58) {
        note(who + " destroy component");
        engine.world().destroy(*target);
    } else if (roll < 62) {
        note(who + " destroy object");
        engine.world().destroy(target->gameObject());
    } else if (roll < 70) {
        Drill& fresh = spawn(dice.chance(70) ? squads[dice.below(int(squads.size()))] : nullptr);
        note(by + " spawns " + fresh.name());
        if (dice.chance(60)) startOn(fresh, by);
    } else if (roll < 79) {
        const float delay = dice.below(8) / 32.0f;
        if (dice.chance(50)) {
            note(who + " invoke fire");
            target->invoke(&Drill::fire, delay);
        } else {
            note(who + " repeat reload");
            target->invokeRepeating(&Drill::reload, delay, dice.below(6) / 32.0f);
        }
    } else if (roll < 84) {
        note(who + " cancel");
        if (dice.chance(50))
            target->cancelInvoke(&Drill::reload);
        else
            target->cancelInvoke();
    } else if (roll < 92) {
        ++alarms;
        note(by + " alarm " + std::to_string(alarms));
    }
}

class SchedulerOrder : public CoreTest {};

TEST_F(SchedulerOrder, RoutinesAndTimedCallsRunInTheKeptOrderThroughAScriptedDrill) {
    Drills drills(engine);
    for (int s = 0; s < 4; ++s) drills.squads.push_back(&world.createObject("squad" + std::to_string(s)));
    for (int i = 0; i < 32; ++i) {
        Drill& drill = drills.spawn(i % 3 == 2 ? nullptr : drills.squads[i % 4]);
        for (int r = drills.dice.below(3); r > 0; --r) drills.startOn(drill, "setup");
        if (drills.dice.chance(40)) drill.invokeRepeating(&Drill::reload, drills.dice.below(8) / 32.0f, 0.125f);
    }
    engine.addStageHandler(FrameStage::Input, [&drills] {
        if (drills.dice.chance(20)) drills.act("input");
    });
    engine.addStageHandler(FrameStage::EndOfFrame, [&drills] {
        if (drills.dice.chance(20)) drills.act("end of frame");
    });
    const float frameSeconds[] = {1.0f / 60.0f, 1.0f / 32.0f, 1.0f / 32.0f, 0.1f};
    const float timeScales[] = {1.0f, 0.0f, 0.5f, 2.0f};
    for (int frame = 0; frame < 400; ++frame) {
        if (frame % 40 == 39) engine.clock().setTimeScale(timeScales[drills.dice.below(4)]);
        if (drills.alive() < 24) drills.startOn(drills.spawn(drills.squads[drills.dice.below(4)]), "reinforcement");
        engine.frame(frameSeconds[drills.dice.below(4)]);
    }
    world.clear();  // the routines left are released into the trace too
    const std::vector<std::string>& got = drills.trace;

    const std::string path = std::string(AEGIS_SOURCE_DIR) + "/tests/core/fixtures/scheduler_order.txt";
    if (std::getenv("AEGIS_WRITE_SCHEDULER_ORDER")) {
        std::ofstream out(path);
        for (const std::string& line : got) out << line << '\n';
        FAIL() << "wrote " << got.size() << " lines to " << path << "; nothing was compared";
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    ASSERT_GT(expected.size(), 1000u);  // a drill that did next to nothing would prove nothing
    for (std::size_t i = 0; i < expected.size() && i < got.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "first difference at line " << i + 1 << " of " << path;
    EXPECT_EQ(got.size(), expected.size());
}

}  // namespace
}  // namespace aegis::testing
