#pragma once

#include "draw/Scene.h"

/// The pictures of the guide's theory chapter: the load of a buried wall and the three
/// structural models the layouts use, as scenes drawn by the one painter.
namespace GuideModels {

/// A buried wall with the water inside, the soil and the ground water outside, and the
/// pressures at the base that load it.
draw::Scene BuriedWallLoads();
/// The closed frame of the vertical layout: lid, two walls and bottom across b.
draw::Scene VerticalFrame();
/// The closed ring of the horizontal layout: a slice of the four walls at the base, in plan.
draw::Scene HorizontalRing();
/// A plate by Marcus's method: two crossing strips, fixed and simply supported edges.
draw::Scene MarcusPlate();

} // namespace GuideModels
