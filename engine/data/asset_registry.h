#pragma once
// Assets by name: sounds, pictures, prefabs, animation controllers, records. Each asset type has a
// loader that reads it from the content folder the first time it is asked for; later asks share
// the loaded asset.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace aegis {

// Base of assets that know their own name (what scene data refers to them by).
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetName() const { return assetName_; }
    void setAssetName(std::string name) { assetName_ = std::move(name); }

private:
    std::string assetName_;
};

class AssetRegistry {
public:
    explicit AssetRegistry(std::filesystem::path contentRoot) : contentRoot_(std::move(contentRoot)) {}

    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& name, AssetRegistry& assets, std::string& error)>;

    template <class T>
    void setLoader(Loader<T> loader) {
        loaders_[typeid(T)] = [loader = std::move(loader)](const std::string& name, AssetRegistry& assets,
                                                           std::string& error) -> std::shared_ptr<const void> {
            return std::shared_ptr<const T>(loader(name, assets, error));
        };
    }

    // The asset of that type and name, loaded on first use; null with `error` filled when it cannot be had.
    template <class T>
    std::shared_ptr<const T> get(const std::string& name, std::string* error = nullptr) {
        const Key key{typeid(T), name};
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
        auto loader = loaders_.find(typeid(T));
        std::string reason;
        std::shared_ptr<const void> loaded;
        if (loader == loaders_.end())
            reason = "no loader for assets of this kind ('" + name + "')";
        else if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
            reason = "'" + name + "' is needed while it is being loaded: it includes itself";
        else
            loaded = loadGuarded(key, loader->second, reason);
        if (!loaded) {
            if (reason.empty()) reason = "asset '" + name + "' was not found";
            if (error) *error = reason;
            return nullptr;
        }
        cache_[key] = loaded;
        return std::static_pointer_cast<const T>(loaded);
    }

    // The asset if it is loaded already; null otherwise (nothing is loaded).
    template <class T>
    std::shared_ptr<const T> loaded(const std::string& name) const {
        const auto it = cache_.find(Key{typeid(T), name});
        return it == cache_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }

    // Puts an asset made in code under a name (generated assets, tests).
    template <class T>
    void add(const std::string& name, std::shared_ptr<const T> asset) {
        cache_[Key{typeid(T), name}] = std::move(asset);
    }

    template <class T>
    static std::string nameOf(const T& asset) {
        if constexpr (requires { asset.assetName(); })
            return asset.assetName();
        else
            return asset.name();
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    using ErasedLoader = std::function<std::shared_ptr<const void>(const std::string&, AssetRegistry&, std::string&)>;

    // Runs a loader with its asset marked as being loaded, so an asset that needs itself is an error.
    std::shared_ptr<const void> loadGuarded(const Key& key, const ErasedLoader& loader, std::string& reason) {
        loading_.push_back(key);
        struct Unmark {
            std::vector<Key>& loading;
            ~Unmark() { loading.pop_back(); }
        } unmark{loading_};
        return loader(key.second, *this, reason);
    }

    std::filesystem::path contentRoot_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::map<Key, std::shared_ptr<const void>> cache_;
    std::vector<Key> loading_;  // assets whose loaders are running, outermost first
};

}  // namespace aegis
