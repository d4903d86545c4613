#include "study/DimensionStudy.h"
#include "checks/Verifications.h"
#include "core/Numbers.h"
#include "settings/ParameterFile.h"
#include "support/ChainProject.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <string>

namespace {

using DimensionStudy::Candidate;
using DimensionStudy::StudyInput;
using InputChain::InputWindow;

/// A project as the input windows leave it: the factory parameters, the kind, a hatch of
/// 0.6 × 0.6 m near a corner (so that small tanks fit it), the default soil data.
std::unique_ptr<AppContext> project(bool buried)
{
    auto ctx = ChainProject::Started(buried);
    FormModel &lid = ctx->forms.FormPosTampa;
    lid.setText("Text_X", "0.6");
    lid.setText("Text_Y", "0.6");
    lid.setText("Text_Lx", "0.2");
    lid.setText("Text_Ly", "0.2");
    return ctx;
}

/// The candidate's tank calculated from scratch through the input chain and the calculate
/// button, as the command line's calc does it.
std::unique_ptr<AppContext> calculated(bool buried, const Candidate &c)
{
    auto ctx = project(buried);
    const auto texts = DimensionStudy::GeometryTexts(c);
    FormModel &g = ctx->forms.FormDadosGeometricos;
    g.setText("Text_a", texts[0]);
    g.setText("Text_b", texts[1]);
    g.setText("Text_h", texts[2]);
    g.setText("Text_hn", texts[3]);
    InputFlows::ActivateWindow(*ctx, InputWindow::FormTipoElev);
    return ChainProject::Calculate(*ctx, c.layout) ? std::move(ctx) : nullptr;
}

StudyInput study(double volume)
{
    StudyInput in;
    in.usefulVolume = volume;
    in.a = { 2.0, 3.5 };
    in.b = { 1.5, 3.0 };
    in.h = { 1.5, 3.0 };
    in.step = 0.1;
    in.best = 5;
    in.prices = DimensionStudy::ExamplePrices();
    return in;
}

void expectSameCandidates(const std::vector<Candidate> &x, const std::vector<Candidate> &y)
{
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(x[i].a, y[i].a);
        EXPECT_EQ(x[i].b, y[i].b);
        EXPECT_EQ(x[i].h, y[i].h);
        EXPECT_EQ(x[i].layout, y[i].layout);
        EXPECT_EQ(x[i].cost, y[i].cost);
        EXPECT_EQ(x[i].quantities, y[i].quantities);
        EXPECT_EQ(x[i].thicknessEp, y[i].thicknessEp);
    }
}

// Every ranked candidate is the design `calc` gives for its geometry and layout, keeps every
// limit, and its height is the smallest on the grid that holds the volume.
TEST(DimensionStudy, CandidatesAreTheCalculationsOwnDesignsWithinTheLimits)
{
    for (const bool buried : { false, true }) {
        SCOPED_TRACE(buried ? "buried" : "elevated");
        const auto p = project(buried);
        const StudyInput in = study(9.0);
        const auto result = DimensionStudy::Run(*p, in, 2);
        ASSERT_EQ(result.error, "");
        ASSERT_EQ(result.best.size(), 5u);
        for (std::size_t i = 0; i < result.best.size(); ++i) {
            const Candidate &c = result.best[i];
            SCOPED_TRACE(i);
            if (i > 0) {
                EXPECT_FALSE(DimensionStudy::RanksBefore(c, result.best[i - 1]));
            }
            EXPECT_TRUE(c.a >= in.a.min && c.a <= in.a.max && c.b >= in.b.min && c.b <= c.a
                        && c.h >= in.h.min && c.h <= in.h.max);
            EXPECT_NEAR(c.h - c.hn, in.freeboard, 1e-9);
            EXPECT_GE(c.usefulVolume, 9.0);

            const auto calc = calculated(buried, c);
            ASSERT_TRUE(calc);
            EXPECT_EQ(calc->state.thicknessEt, c.thicknessEt);
            EXPECT_EQ(calc->state.thicknessEp, c.thicknessEp);
            EXPECT_EQ(calc->state.thicknessEf, c.thicknessEf);
            EXPECT_EQ(TextToNumber(calc->results.Text_a[8], 2), c.usefulVolume);
            double cost = 0;
            const auto &total = calc->materialQuantities[3];
            const double prices[] = { in.prices.steel, in.prices.concrete, in.prices.formwork,
                                      in.prices.waterproofing };
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(total[k], c.quantities[k]);
                cost += static_cast<double>(total[k]) * prices[k];
            }
            EXPECT_EQ(cost, c.cost);
            // The candidate carries the verifications of that same design.
            const Verifications::Report checks = Verifications::Verify(*calc);
            EXPECT_GT(c.checks, 0);
            EXPECT_EQ(c.checks, checks.count());
            EXPECT_EQ(c.checksFailed, checks.failed());

            // No lower height of the grid holds the volume.
            for (double h = in.h.min; h < c.h - 1e-9; h += in.step) {
                Candidate lower = c;
                lower.h = std::round(h * 100) / 100;
                lower.hn = lower.h - in.freeboard;
                const auto below = calculated(buried, lower);
                if (below) {
                    EXPECT_LT(TextToNumber(below->results.Text_a[8], 2), 9.0) << lower.h;
                }
            }
        }
    }
}

TEST(DimensionStudy, TheAnswerDoesNotDependOnTheNumberOfThreads)
{
    const auto p = project(true);
    StudyInput in = study(12.0);
    in.best = 40;
    const auto one = DimensionStudy::Run(*p, in, 1);
    ASSERT_EQ(one.error, "");
    for (const unsigned threads : { 2u, 3u, 7u }) {
        SCOPED_TRACE(threads);
        const auto many = DimensionStudy::Run(*p, in, threads);
        EXPECT_EQ(many.calculations, one.calculations);
        expectSameCandidates(many.best, one.best);
    }
}

// Studies whose answer is known without the engine's numbers.
TEST(DimensionStudy, KnownAnswers)
{
    const auto p = project(false);
    {
        // Limits that leave one plan size and one layout: one candidate.
        StudyInput in = study(5.0);
        in.a = { 2.5, 2.5 };
        in.b = { 2.0, 2.0 };
        in.horizontal = in.twoWay = false;
        const auto r = DimensionStudy::Run(*p, in, 2);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.best.size(), 1u);
        EXPECT_EQ(r.planSizes, 1u);
        EXPECT_EQ(r.best[0].a, 2.5);
        EXPECT_EQ(r.best[0].layout, kVerticalLayout);
    }
    {
        // A ratio of exactly 1 keeps square tanks only.
        StudyInput in = study(6.0);
        in.ratio = { 1.0, 1.0 };
        const auto r = DimensionStudy::Run(*p, in, 2);
        ASSERT_EQ(r.error, "");
        for (const Candidate &c : r.best)
            EXPECT_EQ(c.a, c.b);
    }
    {
        // A check on each design (the verifications' place) drops what it refuses.
        StudyInput in = study(6.0);
        const auto r = DimensionStudy::Run(
                *p, in, 2, nullptr,
                [](const CalcContext &, const Candidate &c) { return c.layout != kTwoWayLayout; });
        ASSERT_EQ(r.error, "");
        for (const Candidate &c : r.best)
            EXPECT_NE(c.layout, kTwoWayLayout);
    }
    {
        // Cancelled before it starts: nothing is ranked.
        DimensionStudy::Control control;
        control.cancel = true;
        const auto r = DimensionStudy::Run(*p, study(6.0), 2, &control);
        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(r.best.empty());
    }
}

TEST(DimensionStudy, RefusesAbsurdLimitsAndOutOfReachVolumesWithTheirReason)
{
    const auto p = project(false);
    const auto errorOf = [&](const StudyInput &in) { return DimensionStudy::Run(*p, in, 1).error; };
    StudyInput in = study(9.0);

    in.a.max = 60;
    EXPECT_EQ(errorOf(in), "Largura da caixa acima do limite permitido [ 50m ]");
    in = study(9.0);
    in.h.max = 10.5;
    EXPECT_EQ(errorOf(in), "Altura da caixa acima do limite permitido [ 10m ]");
    in = study(9.0);
    in.b.min = 0.3;
    EXPECT_EQ(errorOf(in), "Comprimento da caixa abaixo do limite permitido [ 0,5m ]");
    in = study(9.0);
    in.freeboard = 2.0; // more than the smallest height: no water level
    EXPECT_EQ(errorOf(in), "Altura do nível d'água abaixo do limite permitido [ 0m ]");
    in = study(9.0);
    in.a = { 3.0, 2.0 };
    EXPECT_EQ(errorOf(in), "O mínimo de a (3) é maior que o máximo (2).");
    in = study(9.0);
    in.a = { 1.0, 1.2 };
    in.b = { 1.0, 1.2 };
    // The hatch of 0.6 m at 0.2 m from the corner needs a of at least 0.8 m: it fits; a hatch
    // wider than the largest a does not.
    p->forms.FormPosTampa.setText("Text_X", "1.5");
    EXPECT_EQ(errorOf(in), "Largura da tampa acima do limite permitido [ 1,2m ]");
    p->forms.FormPosTampa.setText("Text_X", "0.6");
    in = study(9.0);
    in.horizontal = in.vertical = in.twoWay = false;
    EXPECT_EQ(errorOf(in), "Escolha ao menos um arranjo das armaduras.");

    // 80 m³ cannot fit 3.5 × 3 × 3: the message names the volume reached and the limits that
    // bind it.
    const std::string far = errorOf(study(80.0));
    EXPECT_NE(far.find("Nenhuma caixa dentro dos limites alcança o volume útil de 80 m³"),
              std::string::npos)
            << far;
    EXPECT_NE(far.find("a altura máxima h = 3 m"), std::string::npos) << far;
    EXPECT_NE(far.find("a largura máxima a = 3,5 m"), std::string::npos) << far;
}

TEST(DimensionStudy, UnitPricesLiveInTheParameterFile)
{
    QTemporaryDir dir;
    const ParameterFile file = ParameterFile::inFolder(dir.path().toStdString());
    const auto examples = DimensionStudy::ExamplePrices();
    EXPECT_EQ(DimensionStudy::LoadUnitPrices(file).steel, examples.steel);
    const DimensionStudy::UnitPrices mine{ 700.5, 11.25, 80, 55 };
    ASSERT_EQ(DimensionStudy::SaveUnitPrices(file, mine).number, 0);
    const auto back = DimensionStudy::LoadUnitPrices(file);
    EXPECT_EQ(back.concrete, 700.5);
    EXPECT_EQ(back.steel, 11.25);
    EXPECT_EQ(back.formwork, 80);
    EXPECT_EQ(back.waterproofing, 55);
}

} // namespace
