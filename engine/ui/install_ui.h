#pragma once
// Puts the user interface into the engine: the pointer input it reads, the event system that routes
// it to the widgets at the start of every frame, and the loader of sprites ("<content>/ui/<name>.png")
// on the engine's assets. Installing again adds no second event system; it puts the sprite loader on
// assets installed since.
namespace aegis {

class Engine;
class EventSystem;

EventSystem& installUi(Engine& engine);

}  // namespace aegis
