#include "checks/ClassSettings.h"

#include "checks/SectionChecks.h"
#include "core/CalcContext.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace ClassSettings {

void ApplyClassValues(CalcContext &ctx)
{
    FormModel &form = ctx.forms.FormCFG;
    const SectionChecks::ClassValues v = SectionChecks::ClassRequirements(
            form.state("RSVCLASSEAGR") + 1, form.state("RSVAMBQUIMAGR") != 0);
    // C25 is 254.93 kgf/cm²: the whole number above, so the setting meets the class.
    form.setText("RSVCFGCONCFCK", ctx.text(std::ceil(v.fckKgf - 1e-9)));
    form.setText("RSVCFGCOBMIN", ctx.text(std::max({ v.coverSlab, v.coverWall, v.coverSoil })));
    form.setText("RSVABMAXFISS", ctx.text(TextToNumber(v.crackLimit * 10.0, "0.00")));
}

} // namespace ClassSettings
