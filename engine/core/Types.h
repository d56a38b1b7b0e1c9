// The small value types in one include: Vec2, Size, Rect, Color3B/Color4B, AffineTransform.
// Depends on: nothing else. Usage: #include "engine/core/Types.h"
#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color3B.h"
#include "engine/core/Color4B.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
