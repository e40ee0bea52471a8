#pragma once
// Scenes registered by name (looked up without regard to letter case) and build index; replacing
// loads happen at the end of the frame that asks for them, asynchronous loads over several frames
// (a time budget of building per frame) with their progress readable meanwhile.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/result.h"

namespace aegis {

class World;

// A built scene's root objects, or why it is not loaded at all.
using SceneRoots = std::vector<std::unique_ptr<GameObject>>;
using SceneBuild = Result<SceneRoots>;

// A scene built a piece at a time, so an asynchronous load spreads its work over frames.
class SceneBuildJob {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~SceneBuildJob() = default;
    // Builds on until `deadline` passes (at least one piece). True once the build is over,
    // finished or failed; take() then gives it.
    virtual bool advance(Clock::time_point deadline) = 0;
    // How much of the build is done, 0 to 1; it never goes back.
    virtual float progress() const = 0;
    virtual SceneBuild take() = 0;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    int stage_ = 0;
    std::unique_ptr<SceneBuildJob> job_;
    std::optional<SceneBuild> build_;
};

class SceneManager {
public:
    using Builder = std::function<SceneBuild()>;
    using JobBuilder = std::function<std::unique_ptr<SceneBuildJob>()>;

    explicit SceneManager(World& world) : world_(world) {}

    // `builder` builds the scene at once; `piecewise`, when given, builds the same scene a piece at
    // a time for asynchronous loads.
    void registerScene(std::string name, int buildIndex, Builder builder, JobBuilder piecewise = {});
    bool hasScene(std::string_view name) const { return findByName(name) != nullptr; }
    std::optional<std::string> nameOfBuildIndex(int buildIndex) const;
    std::size_t sceneCount() const { return scenes_.size(); }

    // Replacing loads, carried out at the end of the current frame. False (and a log line) for an
    // unknown scene.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    // Builds and swaps in the scene at once, outside the frame (start-up, tools, tests).
    bool loadSceneNow(std::string_view name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return activeIndex_; }
    bool loadPending() const { return pending_.has_value() || !asyncOps_.empty(); }

    // How long an asynchronous load may build in one frame, in seconds of real time (a frame builds
    // at least one piece). Scenes registered without a piecewise builder are built in one frame.
    void setLoadBudget(double seconds) { loadBudget_ = seconds > 0.0 ? seconds : 0.0; }
    double loadBudget() const { return loadBudget_; }

    // The frame's scene-change step.
    void processPendingLoads();

    // Called after a scene has replaced the previous one and its objects are awake (navigation
    // bakes its mesh here). The returned id removes the listener.
    int addSceneLoadedListener(std::function<void(const std::string& sceneName)> listener);
    void removeSceneLoadedListener(int id);

private:
    struct Entry {
        std::string name;
        std::string key;  // lower case
        int buildIndex;
        Builder builder;
        JobBuilder piecewise;
    };
    const Entry* findByName(std::string_view name) const;
    const Entry* findByIndex(int buildIndex) const;
    bool swapIn(const Entry& entry, SceneBuild build);
    std::shared_ptr<AsyncOperation> startAsync(const Entry* entry, std::string_view requested);
    void buildAsync(AsyncOperation& op, const Entry& entry);

    World& world_;
    std::vector<Entry> scenes_;
    std::optional<std::string> pending_;  // lower-case key of a requested replacing load
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps_;
    std::string activeName_;
    int activeIndex_ = -1;
    // A sixtieth of a second's frame keeps most of itself for the loading screen.
    double loadBudget_ = 0.008;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> loadedListeners_;
    int nextListenerId_ = 1;
};

}  // namespace aegis
