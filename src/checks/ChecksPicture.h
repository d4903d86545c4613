#pragma once

#include "draw/Scene.h"

class CalcContext;

namespace Verifications {
struct Report;
}

/// The tank in its two vertical sections with every member coloured by the worst utilisation of
/// its verifications: green up to 0.80, yellow up to 1.00, red above. Metres, y upwards.
namespace ChecksPicture {

inline constexpr const char *kMemberLayer = "Verificacoes";
inline constexpr const char *kTextLayer = "Textos";

/// Colour index of a utilisation: 3 green, 2 yellow, 1 red.
draw::ColorIndex ColorOf(double utilisation);

draw::Scene Build(const CalcContext &ctx, const Verifications::Report &report);

} // namespace ChecksPicture
