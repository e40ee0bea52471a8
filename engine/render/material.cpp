/*
 * Finds a name in the JSON material table and turns its entry into a Material. A bad table, a
 * missing entry or a malformed texture name, scale or tint leaves through plain(), which drops
 * whatever was filled in so far and returns the defaults. A texture that fails to load costs only
 * the texture; the other settings still apply.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"
#include "engine/data/field_codec.h"
#include "engine/data/json_file.h"

namespace aegis {
namespace {

std::shared_ptr<Material> plain(const std::string& name, const std::string& why) {
    Log::line("Material '", name, "': ", why, "; drawn plain");
    auto material = std::make_shared<Material>();
    material->setAssetName(name);
    return material;
}

// May leave `out` partly written when it returns false; loadMaterial then discards the material
// that owns it. Three numbers give an opaque colour.
bool readColor(const Json& value, glm::vec4& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[static_cast<int>(i)] = value[i].get<float>();
    }
    if (value.size() == 3) out.a = 1.0f;
    return true;
}

}  // namespace

std::shared_ptr<Material> loadMaterial(AssetRegistry& assets, const std::string& name) {
    const std::filesystem::path file = assets.contentRoot() / "materials.json";
    const auto table = readJsonFile(file);
    if (!table) return plain(name, "the material table cannot be read (" + table.error() + ")");
    // `entries` points into `table`, as do the iterators taken from it, so `table` has to stay
    // alive until the last setting is read.
    const Json* entries = table->is_object() && table->contains("materials") ? &(*table)["materials"] : nullptr;
    if (!entries || !entries->is_object()) return plain(name, file.string() + " has no \"materials\" object");
    const auto entry = entries->find(name);
    if (entry == entries->end() || !entry->is_object()) return plain(name, "no such material in " + file.string());

    auto material = std::make_shared<Material>();
    material->setAssetName(name);
    if (const auto t = entry->find("texture"); t != entry->end()) {
        if (!t->is_string()) return plain(name, "\"texture\" is not a texture name");
        auto texture = assets.get<Texture>(t->get<std::string>());
        if (texture)
            material->texture = std::move(texture).value();
        else
            Log::line("Material '", name, "': ", texture.error(), "; drawn untextured");
    }
    if (const auto s = entry->find("textureScale"); s != entry->end()) {
        // Tested as a float, the type that is stored: 1e-50 is positive in the JSON but becomes 0
        // here and is refused.
        if (!s->is_number() || !(s->get<float>() > 0.0f))
            return plain(name, "\"textureScale\" is not a positive number");
        material->textureScale = s->get<float>();
    }
    if (const auto c = entry->find("tint"); c != entry->end() && !readColor(*c, material->tint))
        return plain(name, "\"tint\" is not a colour of 3 or 4 numbers");
    // A value that is not a boolean is passed over and the default kept, unlike a bad tint or
    // scale, which makes the whole material plain.
    if (const auto f = entry->find("fitToFace"); f != entry->end() && f->is_boolean())
        material->fitToFace = f->get<bool>();
    if (const auto g = entry->find("groundShade"); g != entry->end() && g->is_boolean())
        material->groundShade = g->get<bool>();
    return material;
}

}  // namespace aegis
