#pragma once
// The running game: its clock, its world of objects, its scenes, the services other parts of the
// engine install (settings store, audio, UI, physics...) and the frame loop that drives them all.
#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace aegis {

// Points of the frame where engine services do their work.
enum class FrameStage { Input, FixedStep, AfterLateUpdate, Render, EndOfFrame };

// Where the last frame's time went, in seconds of real time, when frame timing is on (benchmarks).
struct FrameTimes {
    double input = 0;    // the Input stage: devices, pointer, look
    double physics = 0;  // the FixedStep stage of every fixed step: the physics world
    double fixedUpdates = 0;
    double updates = 0;          // starts, updates, timed calls, routines, late updates (animation is an update)
    double afterLateUpdate = 0;  // the AfterLateUpdate stage: navigation crowd, audio, tweens, interface
    double sceneWork = 0;        // deferred destruction and scene loads
    double render = 0;           // the Render and EndOfFrame stages
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game, for the game's static helpers (settings, scene loads):
    // the most recently created that still lives.
    static Engine& current();
    static bool hasCurrent();

    Clock& clock() { return clock_; }
    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }

    // One frame of the game, `realSeconds` after the previous one.
    void frame(float realSeconds);

    // Services: one instance per type, owned by the engine, released in reverse order of install.
    template <class T>
    T& install(std::unique_ptr<T> service) {
        T& ref = *service;
        remove<T>();
        services_.push_back(Service{&typeid(T), typeHash<T>(), std::shared_ptr<void>(std::move(service))});
        return ref;
    }
    template <class T>
    T* service() const {
        // Components ask every frame: services are told apart by the hash of their type's name,
        // worked out once per type, so a lookup compares type names only where two hashes agree.
        const std::size_t hash = typeHash<T>();
        for (const auto& s : services_)
            if (s.hash == hash && *s.type == typeid(T)) return static_cast<T*>(s.instance.get());
        return nullptr;
    }
    template <class T>
    void remove() {
        std::erase_if(services_, [](const Service& s) { return *s.type == typeid(T); });
    }

    // Frame timing costs a clock reading per phase, so it is off unless asked for.
    void setFrameTiming(bool on) { frameTiming_ = on; }
    const FrameTimes& lastFrameTimes() const { return frameTimes_; }

    // Work done at a point of every frame; the returned id removes it.
    int addStageHandler(FrameStage stage, std::function<void()> handler);
    void removeStageHandler(int id);

private:
    void runStage(FrameStage stage);

    struct Service {
        const std::type_info* type;
        std::size_t hash;  // of the type's name
        std::shared_ptr<void> instance;
    };
    template <class T>
    static std::size_t typeHash() {
        static const std::size_t hash = typeid(T).hash_code();
        return hash;
    }
    struct StageHandler {
        int id;
        FrameStage stage;
        std::shared_ptr<std::function<void()>> handler;
        bool removed = false;
    };

    Clock clock_;
    World world_;
    SceneManager scenes_;
    std::vector<Service> services_;
    std::vector<StageHandler> stageHandlers_;
    int nextHandlerId_ = 1;
    int runningStages_ = 0;
    bool frameTiming_ = false;
    FrameTimes frameTimes_;
};

}  // namespace aegis
