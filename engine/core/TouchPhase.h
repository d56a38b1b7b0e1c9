// TouchPhase: where a touch is in its life: it began, moved, ended or was cancelled.
// Depends on: nothing. Usage: dispatcher->dispatchTouches(TouchPhase::BEGAN, {{0, p}});
#pragma once

namespace engine {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

}  // namespace engine
