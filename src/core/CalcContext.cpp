/*
 * Builds the engine's per-program context: form models made once each, the regional settings every
 * number text goes through, and range-checked access to the twenty positions. It also provides a
 * snapshot that copies state, results, positions and quantities out and writes them back, so that
 * a failed calculation can be undone.
 */
#include "core/CalcContext.h"

#include "core/FormCFGModel.h"
#include "core/InputForms.h"
#include "core/Numbers.h"

#include <stdexcept>
#include <string>
#include <utility>

FormModels::FormModels()
    : FormTipoElev(MakeFormTipoElev()),
      FormDadosGeometricos(MakeFormDadosGeometricos()),
      FormPosTampa(MakeFormPosTampa()),
      FormDadosEnterrada(MakeFormDadosEnterrada()),
      FormCFG(MakeFormCFG()),
      FormPosicaoAs(MakeFormPosicaoAs()),
      FormAltera_e(MakeFormAltera_e()),
      FormLegenda(MakeFormLegenda())
{
}

CalcContext::CalcContext(std::unique_ptr<RegionalSettings> regional)
    : m_regional(std::move(regional))
{
    // Every text() call dereferences m_regional, so a context without settings is refused when it
    // is built.
    if (!m_regional)
        throw std::invalid_argument("CalcContext needs regional settings");
}

const RebarPosition &CalcContext::rebarPosition(int n) const
{
    if (n < 1 || n > static_cast<int>(rebarPositions.size()))
        throw std::out_of_range("rebarPosition: no position " + std::to_string(n));
    return rebarPositions[static_cast<std::size_t>(n - 1)];
}

RebarPosition &CalcContext::rebarPosition(int n)
{
    // The writable overload reuses the const one's range check, so position 0 or 21 throws here
    // too.
    return const_cast<RebarPosition &>(std::as_const(*this).rebarPosition(n));
}

void CalcContext::setRegional(std::unique_ptr<RegionalSettings> regional)
{
    // A null argument is ignored, so the settings stay non-null for the context's whole life.
    if (regional)
        m_regional = std::move(regional);
}

std::string CalcContext::text(float value) const
{
    return SingleText(value, *m_regional);
}

std::string CalcContext::text(double value) const
{
    return DoubleText(value, *m_regional);
}

CalcSnapshot::CalcSnapshot(const CalcContext &ctx)
    : state(ctx.state),
      results(ctx.results),
      positions(ctx.rebarPositions),
      quantities(ctx.materialQuantities)
{
}

void CalcSnapshot::restore(CalcContext &ctx) const
{
    // Only these four members are restored; the form models, the regional settings and the review
    // mode keep whatever the failed step left in them.
    ctx.state = state;
    ctx.results = results;
    ctx.rebarPositions = positions;
    ctx.materialQuantities = quantities;
}
