#pragma once

#include "draw/Scene.h"
#include "study/DimensionStudy.h"

#include <cstddef>
#include <vector>

class RegionalSettings;

/// The dimension study's chart as a scene: the total cost of every designed candidate against
/// its plan area (a·b) or its height, the best ones highlighted.
namespace StudyChart {

enum class Axis { PlanArea, Height };

/// The chart's frame, model units: the plot spans [0, width] × [0, kHeight], the width kHeight
/// times the aspect asked for (the picture's own, so that the plot fills it); labels lie
/// outside it.
inline constexpr double kHeight = 120.0;
inline constexpr double kDefaultAspect = 5.0 / 3.0;

/// `ranked` in rank order; its first `bestCount` are the best ones. An empty list gives a frame
/// with its axes' titles only. The aspect (width over height) is kept between 1 and 4.
draw::Scene Build(const std::vector<DimensionStudy::Candidate> &ranked, std::size_t bestCount,
                  Axis axis, const RegionalSettings &regional, double aspect = kDefaultAspect);

/// The value a candidate shows along the axis: a·b in m², or h in m.
double AxisValue(const DimensionStudy::Candidate &candidate, Axis axis);

} // namespace StudyChart
