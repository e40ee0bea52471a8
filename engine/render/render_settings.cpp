/*
 * Enlists the settings when enabled and delists them when disabled, so gatherScene finds only
 * enabled ones.
 */
#include "engine/render/render_settings.h"

#include "engine/core/enabled_components.h"

namespace aegis {

void RenderSettings::onEnable() { enlist(*this); }

void RenderSettings::onDisable() { delist(*this); }

}  // namespace aegis
