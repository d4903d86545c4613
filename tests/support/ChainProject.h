#pragma once

// A project taken through the input chain without windows, as benchmarks and tests need it:
// the factory parameters, the tank kind, every window forward with its load-time values, the
// layout chosen and the calculate button pressed.

#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "settings/ApplySettings.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace ChainProject {

/// A program just started with the factory parameters, the regional settings of Brazil and
/// folders that do not exist (nothing is read from or written to the user's files), with the
/// tank kind chosen.
inline std::unique_ptr<AppContext> Started(bool buried,
                                           const QString &home = "/nonexistent/reservium-home",
                                           const QString &data = "/nonexistent/reservium-data")
{
    auto ctx = std::make_unique<AppContext>(
            std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
            ProgramPaths(home, data));
    ApplySettings(*ctx);
    ctx->forms.FormTipoElev.setState("OptionElevada", buried ? 0 : 1);
    ctx->forms.FormTipoElev.setState("OptionEnterrada", buried ? 1 : 0);
    return ctx;
}

/// Every window of the chain forward from the tank kind to the layout window, then the layout
/// chosen and the calculate button pressed. True when it calculated; otherwise `error` holds
/// the message that stopped it.
inline bool Calculate(AppContext &ctx, std::int16_t layout, std::string *error = nullptr)
{
    using InputChain::InputWindow;
    InputWindow w = InputWindow::FormTipoElev;
    while (w != InputWindow::FormPosicaoAs) {
        const InputWindow next = InputFlows::Forward(ctx, w);
        if (next == w) {
            if (error)
                *error = ctx.state.inputError.message;
            return false;
        }
        w = next;
    }
    InputChain::ChooseLayout(ctx.forms.FormPosicaoAs, layout);
    const auto launched = CalculationLaunch::LaunchCalculation(ctx);
    if (launched.status == CalculationLaunch::LaunchStatus::Calculated)
        return true;
    if (error)
        *error = launched.error;
    return false;
}

} // namespace ChainProject
