/*
 * Derives the values an environment class asks for from the settings form and either writes them
 * into the form or describes them. ClassSettingsOf reads the class choice and the
 * chemical-environment flag and asks SectionChecks for the class requirements. ApplyClassValues
 * and ClassValuesText both go through it, so what is shown and what is applied agree.
 */
#include "checks/ClassSettings.h"

#include "checks/SectionChecks.h"
#include "core/CalcContext.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace ClassSettings {

namespace {

struct Settings
{
    int exposureClass; ///< 1 to 4
    double fck; ///< kgf/cm²
    double cover; ///< cm
    double crack; ///< mm
};

Settings ClassSettingsOf(const FormModel &form)
{
    // A 0-based choice becomes class 1 to 4, and anything outside is clamped, so
    // kNames[v.exposureClass - 1] stays within its four names.
    const int cls = std::clamp(form.state("RSVCLASSEAGR") + 1, 1, 4);
    const SectionChecks::ClassValues v =
            SectionChecks::ClassRequirements(cls, form.state("RSVAMBQUIMAGR") != 0);
    // C25 is 254.93 kgf/cm²: the whole number above, so the setting meets the class.
    return { cls, std::ceil(v.fckKgf - 1e-9), std::max({ v.coverSlab, v.coverWall, v.coverSoil }),
             TextToNumber(v.crackLimit * 10.0, "0.00") };
}

} // namespace

void ApplyClassValues(CalcContext &ctx)
{
    FormModel &form = ctx.forms.FormCFG;
    const Settings v = ClassSettingsOf(form);
    form.setText("RSVCFGCONCFCK", ctx.text(v.fck));
    form.setText("RSVCFGCOBMIN", ctx.text(v.cover));
    form.setText("RSVABMAXFISS", ctx.text(v.crack));
}

std::string ClassValuesText(const CalcContext &ctx)
{
    static const char *const kNames[] = { "I", "II", "III", "IV" };
    const Settings v = ClassSettingsOf(ctx.forms.FormCFG);
    return std::string("A classe ") + kNames[v.exposureClass - 1] + " pede fck ≥ " + ctx.text(v.fck)
            + " kgf/cm², cobertura mínima ≥ " + ctx.text(v.cover) + " cm e abertura de fissuras ≤ "
            + ctx.text(v.crack) + " mm.";
}

} // namespace ClassSettings
