#pragma once

#include <string>

class CalcContext;

/// The settings window's "Aplicar valores da classe": the concrete strength, the cover and the
/// crack-width limit of the settings' working copy set to what the environment class chosen in
/// it asks for (the factory values stay as they are; the user chooses).
namespace ClassSettings {

/// fck to the class's least strength in whole kgf/cm² (rounded up), the cover to the largest
/// the class asks of any member of a tank (walls, slabs, in contact with the soil), the crack
/// limit to the class's (mm). Fires the fields' change handling as typing does.
void ApplyClassValues(CalcContext &ctx);

/// The values ApplyClassValues would set, for the settings window to show beside the class:
/// "A classe II pede fck ≥ 255 kgf/cm², cobertura mínima ≥ 3 cm e abertura de fissuras ≤ 0,3 mm."
std::string ClassValuesText(const CalcContext &ctx);

} // namespace ClassSettings
