#pragma once

#include "core/DesignState.h"
#include "core/Numbers.h"
#include "input/CalculationLaunch.h"
#include "input/FlowTestContext.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

/// The default project calculated as the user would: the tank kind chosen, every window of
/// the chain forward with its load-time values, the layout chosen and the calculate button
/// pressed. The scripted screen has recorded it all.
struct CalculatedProject : FlowTestContext
{
    CalculatedProject(bool elevated, std::int16_t layout, bool groundWater = true)
    {
        using InputChain::InputWindow;
        FormModel &kind = ctx->forms.FormTipoElev;
        kind.setState("OptionElevada", elevated ? 1 : 0);
        kind.setState("OptionEnterrada", elevated ? 0 : 1);
        if (!groundWater)
            InputChain::SetGroundWaterBox(ctx->forms.FormDadosEnterrada, false);
        InputWindow w = InputWindow::FormTipoElev;
        while (w != InputWindow::FormPosicaoAs) {
            const InputWindow next = InputFlows::Forward(*ctx, w);
            if (next == w) {
                ADD_FAILURE() << "the chain stopped: " << ctx->state.inputError.message;
                return;
            }
            w = next;
        }
        InputChain::ChooseLayout(ctx->forms.FormPosicaoAs, layout);
        status = CalculationLaunch::LaunchCalculation(*ctx).status;
        EXPECT_EQ(status, CalculationLaunch::LaunchStatus::Calculated);
    }

    CalculationLaunch::LaunchStatus status = CalculationLaunch::LaunchStatus::Refused;
};

/// A project of the given dimensions (m), calculated as the user would; `more` sets other
/// fields of the windows (or the answers to the messages) once the geometry is typed.
struct ShapedProject : FlowTestContext
{
    ShapedProject(bool elevated, std::int16_t layout, const char *a, const char *b, const char *h,
                  const char *hn, const std::function<void(FlowTestContext &)> &more = {})
    {
        using InputChain::InputWindow;
        ctx->forms.FormTipoElev.setState("OptionElevada", elevated ? 1 : 0);
        ctx->forms.FormTipoElev.setState("OptionEnterrada", elevated ? 0 : 1);
        InputWindow w = InputWindow::FormTipoElev;
        while (w != InputWindow::FormPosicaoAs) {
            if (w == InputWindow::FormDadosGeometricos) {
                FormModel &g = ctx->forms.FormDadosGeometricos;
                g.setText("Text_a", a);
                g.setText("Text_b", b);
                g.setText("Text_h", h);
                g.setText("Text_hn", hn);
                // Buried to 80 % of the height, the ground water at half of it; the hatch in a
                // corner of the lid.
                const double height = TextToNumber(h, 2);
                FormModel &e = ctx->forms.FormDadosEnterrada;
                e.setText("Textht", DoubleTextC(TextToNumber(height * 0.8, 2)));
                e.setText("Texthna", DoubleTextC(TextToNumber(height * 0.5, 2)));
                FormModel &lid = ctx->forms.FormPosTampa;
                lid.setText("Text_Lx", "0.2");
                lid.setText("Text_Ly", "0.2");
                if (more)
                    more(*this);
            }
            const InputWindow next = InputFlows::Forward(*ctx, w);
            if (next == w) {
                ADD_FAILURE() << "the chain stopped: " << ctx->state.inputError.message;
                return;
            }
            w = next;
        }
        InputChain::ChooseLayout(ctx->forms.FormPosicaoAs, layout);
        calculated = CalculationLaunch::LaunchCalculation(*ctx).status
                == CalculationLaunch::LaunchStatus::Calculated;
    }
    bool calculated = false;
};
