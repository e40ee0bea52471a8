#pragma once
// Puts the screen, the fingers and the mouse into the engine as services, turning what was reported
// between frames into the frame's input at the start of every frame. Installing twice changes
// nothing.
namespace aegis {

class Engine;
class TouchInput;

TouchInput& installPointerInput(Engine& engine);

}  // namespace aegis
