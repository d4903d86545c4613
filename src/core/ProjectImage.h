#pragma once

#include "core/RebarPosition.h"

#include <array>
#include <map>
#include <string>
#include <utility>

class CalcContext;

/// What a saved project keeps of the program: the texts and choices of the windows it is
/// saved from (tank kind, geometry, lid, buried tank, layout, settings, legend), the three
/// thicknesses in force and the twenty positions as the engineer left them. Two equal images
/// save to the same file, so comparing the image of the moment with the one taken at the last
/// open or save tells whether there is anything to lose. Button pictures, colours and other
/// screen state are left out.
struct ProjectImage
{
    explicit ProjectImage(const CalcContext &ctx);

    /// "form.control" → text and state.
    std::map<std::string, std::pair<std::string, int>> controls;
    float thicknessEt = 0;
    float thicknessEp = 0;
    float thicknessEf = 0;
    std::array<RebarPosition, 20> positions{};

    friend bool operator==(const ProjectImage &, const ProjectImage &) = default;
};

/// The settings window's values ("control" → text and state), without its buttons: what a
/// calculation was made with.
std::map<std::string, std::pair<std::string, int>> SettingsImage(const CalcContext &ctx);
