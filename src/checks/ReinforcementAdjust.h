#pragma once

#include "core/RebarPosition.h"
#include "design/ModulersvARM.h"

#include <string>
#include <vector>

class CalcContext;

/// "Ajustar armaduras": the bars of every included position whose bending, bending with
/// tension, crack-width or spacing checks fail, raised to the lightest arrangement the grid can
/// give in the position's gauge or a larger one that passes them in every load case, and what bars cannot mend (shear, flotation, a
/// moment no included position carries, a position that no arrangement satisfies) with what it
/// needs instead. The arrangements are those of the grid's commands (ModulersvARM), so bar
/// counts, lengths and weights follow as after a manual change of gauge.
namespace ReinforcementAdjust {

/// One position's new bars.
struct Change
{
    int position = 0; ///< 1 to 20
    RebarPosition before;
    RebarPosition after;
    double utilisationBefore = 0; ///< worst of the position's mended checks
    double utilisationAfter = 0;
};

struct Plan
{
    std::vector<Change> changes;
    /// What bars cannot mend, one sentence each, with what it needs.
    std::vector<std::string> unmended;
    int failedBefore = 0; ///< checks not met with the current bars
    int failedAfter = 0; ///< checks not met once the changes are made
};

/// The changes the current design needs. Tries the positions' new bars and the thicker members
/// on `ctx` and gives everything back as it was: the design is not changed. Empty when no
/// calculation has been made.
Plan Propose(CalcContext &ctx);

/// Gives each changed position its new bars through the grid's own command, and returns the
/// rows to redraw (the selection on the first one).
ModulersvARM::GridUpdate Apply(CalcContext &ctx, const Plan &plan);

/// "P5: ø10 c/15 → ø12,5 c/12": the position label, gauge and spacing before and after, in the
/// grid's gauge unit and the regional settings.
std::string ChangeText(const CalcContext &ctx, const Change &change);

/// The whole plan as the message the user reads: what changed, what could not be mended, and
/// the count of checks not met before and after; a single sentence when nothing fails.
std::string Message(const CalcContext &ctx, const Plan &plan);

} // namespace ReinforcementAdjust
