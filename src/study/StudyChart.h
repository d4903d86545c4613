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

/// The chart's frame, model units: the plot spans [0, kWidth] × [0, kHeight]; labels lie
/// outside it.
inline constexpr double kWidth = 200.0;
inline constexpr double kHeight = 120.0;

/// `ranked` in rank order; its first `bestCount` are the best ones. An empty list gives a frame
/// with its axes' titles only.
draw::Scene Build(const std::vector<DimensionStudy::Candidate> &ranked, std::size_t bestCount,
                  Axis axis, const RegionalSettings &regional);

/// The value a candidate shows along the axis: a·b in m², or h in m.
double AxisValue(const DimensionStudy::Candidate &candidate, Axis axis);

} // namespace StudyChart
