#include "engine/core/scene_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace aegis {
namespace {
std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

void SceneManager::registerScene(std::string name, int buildIndex, Builder builder, JobBuilder piecewise) {
    std::string key = lowerCase(name);
    std::erase_if(scenes_, [&](const Entry& e) { return e.key == key; });
    scenes_.push_back(Entry{std::move(name), std::move(key), buildIndex, std::move(builder), std::move(piecewise)});
}

const SceneManager::Entry* SceneManager::findByName(std::string_view name) const {
    const std::string key = lowerCase(name);
    for (const auto& e : scenes_)
        if (e.key == key) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::findByIndex(int buildIndex) const {
    for (const auto& e : scenes_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

std::optional<std::string> SceneManager::nameOfBuildIndex(int buildIndex) const {
    if (const Entry* e = findByIndex(buildIndex)) return e->name;
    return std::nullopt;
}

bool SceneManager::loadScene(std::string_view name) {
    const Entry* e = findByName(name);
    if (!e) {
        Log::line("Scene '", name, "' couldn't be loaded because it is not in the build");
        return false;
    }
    pending_ = e->key;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    const Entry* e = findByIndex(buildIndex);
    if (!e) {
        Log::line("Scene with build index ", buildIndex, " couldn't be loaded because it is not in the build");
        return false;
    }
    pending_ = e->key;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::startAsync(const Entry* entry, std::string_view requested) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = entry ? entry->name : std::string(requested);
    if (!entry) {
        Log::line("Scene '", requested, "' couldn't be loaded because it is not in the build");
        op->done_ = true;
        op->failed_ = true;
        return op;
    }
    asyncOps_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    return startAsync(findByName(name), name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    // Appended rather than "#" + ...: g++ 12 at -O3 warns falsely (-Wrestrict) on that form.
    std::string requested = "#";
    requested += std::to_string(buildIndex);
    return startAsync(findByIndex(buildIndex), requested);
}

bool SceneManager::loadSceneNow(std::string_view name) {
    const Entry* e = findByName(name);
    if (!e) {
        Log::line("Scene '", name, "' couldn't be loaded because it is not in the build");
        return false;
    }
    // A load the outgoing scene asked for is void once another scene replaces it.
    pending_.reset();
    return swapIn(*e, e->builder());
}

bool SceneManager::swapIn(const Entry& entry, SceneBuild build) {
    if (!build) {
        Log::line("Scene '", entry.name, "' was not loaded: ", build.error());
        return false;
    }
    world_.clearForSceneChange();
    // Loads the outgoing scene asked for are void with it: they end, failed, and never swap in over
    // the scene that replaced it. The load swapping in now is taken off the list by its caller.
    for (const auto& op : asyncOps_) {
        if (op->done_ || op->stage_ == 2) continue;
        op->job_.reset();
        op->build_.reset();
        op->done_ = op->failed_ = true;
    }
    activeName_ = entry.name;
    activeIndex_ = entry.buildIndex;
    // Every object of the scene is in the world before the first awake, so any awake can find any of them.
    std::vector<Ref<GameObject>> arrived;
    for (auto& root : *build) {
        if (!root) continue;
        arrived.emplace_back(root.get());
        world_.attachRoot(std::move(root));
    }
    for (const auto& root : arrived)
        if (root && root->activeInHierarchy()) world_.objectActivated(*root);
    const auto listeners = loadedListeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) listener(activeName_);
    return true;
}

int SceneManager::addSceneLoadedListener(std::function<void(const std::string&)> listener) {
    const int id = nextListenerId_++;
    loadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeSceneLoadedListener(int id) {
    std::erase_if(loadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

// One frame's building of an asynchronous load: up to the budget for a piecewise scene, the whole
// of another. The build counts for nine tenths of the progress; swapping in is the last tenth.
void SceneManager::buildAsync(AsyncOperation& op, const Entry& entry) {
    constexpr float buildShare = 0.9f;
    if (!entry.piecewise) {
        op.build_ = entry.builder();
        op.progress_ = buildShare;
        op.stage_ = 1;
        return;
    }
    if (!op.job_) op.job_ = entry.piecewise();
    const auto deadline = SceneBuildJob::Clock::now() + std::chrono::duration_cast<SceneBuildJob::Clock::duration>(
                                                            std::chrono::duration<double>(loadBudget_));
    const bool built = op.job_->advance(deadline);
    op.progress_ = std::max(op.progress_, buildShare * std::clamp(op.job_->progress(), 0.0f, 1.0f));
    if (!built) return;
    op.build_ = op.job_->take();
    op.job_.reset();
    op.progress_ = buildShare;
    op.stage_ = 1;
}

void SceneManager::processPendingLoads() {
    // Asynchronous loads: the scene is built over as many frames as its budget needs and swapped in
    // the frame after, so the progress is seen moving. A replacing load asked for in the same frame
    // wins over them.
    for (std::size_t i = 0; i < asyncOps_.size(); ++i) {
        auto op = asyncOps_[i];
        const Entry* e = findByName(op->sceneName_);
        if (!e) {
            op->done_ = op->failed_ = true;
            continue;
        }
        if (op->done_) continue;  // voided by a scene that swapped in this frame
        if (op->stage_ == 0) {
            buildAsync(*op, *e);
        } else if (!pending_) {
            op->stage_ = 2;  // swapping in: not voided by its own swap
            const bool ok = swapIn(*e, std::move(*op->build_));
            op->build_.reset();
            op->progress_ = 1.0f;
            op->done_ = true;
            op->failed_ = !ok;
        }
    }
    std::erase_if(asyncOps_, [](const auto& op) { return op->done_; });

    if (pending_) {
        const std::string key = *pending_;
        pending_.reset();
        if (const Entry* e = findByName(key)) swapIn(*e, e->builder());
    }
}

}  // namespace aegis
