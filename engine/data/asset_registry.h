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

#include "engine/core/result.h"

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

    // A loader makes the asset of that name, or says why it cannot.
    template <class T>
    using Loader = std::function<Result<std::shared_ptr<T>>(const std::string& name, AssetRegistry& assets)>;

    template <class T>
    void setLoader(Loader<T> loader) {
        loaders_[typeid(T)] = [loader = std::move(loader)](const std::string& name, AssetRegistry& assets)
            -> Result<std::shared_ptr<const void>> { return loader(name, assets); };
    }

    // The asset of that type and name, loaded on first use, or why it cannot be had.
    template <class T>
    Result<std::shared_ptr<const T>> get(const std::string& name) {
        const Key key{typeid(T), name};
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
        auto loader = loaders_.find(typeid(T));
        if (loader == loaders_.end()) return Error{"no loader for assets of this kind ('" + name + "')"};
        if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
            return Error{"'" + name + "' is needed while it is being loaded: it includes itself"};
        auto loaded = loadGuarded(key, loader->second);
        if (!loaded) return Error{loaded.error().empty() ? "asset '" + name + "' was not found" : loaded.error()};
        if (!*loaded) return Error{"asset '" + name + "' was not found"};
        cache_[key] = *loaded;
        return std::static_pointer_cast<const T>(*loaded);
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
    using ErasedLoader = std::function<Result<std::shared_ptr<const void>>(const std::string&, AssetRegistry&)>;

    // Runs a loader with its asset marked as being loaded, so an asset that needs itself is an error.
    Result<std::shared_ptr<const void>> loadGuarded(const Key& key, const ErasedLoader& loader) {
        loading_.push_back(key);
        struct Unmark {
            std::vector<Key>& loading;
            ~Unmark() { loading.pop_back(); }
        } unmark{loading_};
        return loader(key.second, *this);
    }

    std::filesystem::path contentRoot_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::map<Key, std::shared_ptr<const void>> cache_;
    std::vector<Key> loading_;  // assets whose loaders are running, outermost first
};

}  // namespace aegis
