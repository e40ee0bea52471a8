#pragma once
// A prefab asset read from JSON: its document is read once and checked by building it; each
// instantiation builds anew.
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/data/asset_registry.h"
#include "engine/data/field_codec.h"
#include "engine/data/piecewise.h"
#include "engine/data/type_registry.h"

namespace aegis {

// A prefab's built tree, or why there is none.
using PrefabTree = Result<std::unique_ptr<GameObject>>;

class PrefabSource;

class JsonPrefab : public Prefab, public Asset {
public:
    // Checked: built once now. Unchecked: the first build is the check (a piecewise scene build).
    enum class Check { Now, ByFirstBuild };
    JsonPrefab(std::string name, Json document, std::string label, const TypeRegistry& types, AssetRegistry& assets,
               Check check = Check::Now);
    const std::string& name() const override { return assetName(); }
    std::unique_ptr<GameObject> build() const override;
    // The same a piece at a time; what went wrong is in the tree's error rather than the log.
    Piecewise<PrefabTree> buildPiecewise(Pieces& pieces, PrefabSource* source) const;
    // Whether the document built when it was loaded (checked now), and why not.
    const Status& loadStatus() const { return loadStatus_; }
    const Json& document() const { return document_; }

private:
    Json document_;
    std::string label_;
    const TypeRegistry& types_;
    AssetRegistry& assets_;
    Status loadStatus_;
    mutable bool building_ = false;  // meeting itself while it builds means it includes itself
};

}  // namespace aegis
