/*
 * Decides window routing and layout choice on the layout window's FormModel, without any window.
 * NextWindow is a pure function of the current window, the direction and whether calcState marks a
 * buried tank. The three options live in one ordered table that the lookups below scan.
 * ProposeLayout writes both the chosen option's state and the proposed code into
 * kProposedLayoutField, and EngineersChoice compares the two, so a chosen option differing from
 * the last proposal is treated as the engineer's own.
 */
#include "input/InputChain.h"

#include "core/DesignState.h"
#include "core/FormModel.h"

#include <stdexcept>

namespace InputChain {

namespace {

// ChosenLayout reads the first two entries by index and falls back to the third, so the order of
// this table decides which option wins.
const std::array<LayoutOption, 3> kLayoutOptions = { {
        { "OptionHorizontal", kHorizontalLayout,
          "Resultados - Reservatório Armado Horizontalmente",
          "Caixa D'água Armada Horizontalmente" },
        { "OptionVertical", kVerticalLayout, "Resultados - Reservatório Armado Verticalmente",
          "Caixa D'água Armada Verticalmente" },
        { "OptionDuasDir", kTwoWayLayout, "Resultados - Reservatório Armado em Duas Direções",
          "Caixa D'água Armada em Duas Direções" },
} };

} // namespace

std::string FormName(InputWindow window)
{
    switch (window) {
    case InputWindow::FormTipoElev:
        return "FormTipoElev";
    case InputWindow::FormDadosGeometricos:
        return "FormDadosGeometricos";
    case InputWindow::FormPosTampa:
        return "FormPosTampa";
    case InputWindow::FormDadosEnterrada:
        return "FormDadosEnterrada";
    case InputWindow::FormPosicaoAs:
        return "FormPosicaoAs";
    case InputWindow::FormResultados:
        return "FormResultados";
    }
    // Reached only for a value outside the enumeration, giving an empty name.
    return {};
}

InputWindow NextWindow(InputWindow from, Direction direction, std::int16_t calcState)
{
    using W = InputWindow;
    const bool buried = calcState == kBuriedTank;
    if (direction == Direction::Forward) {
        switch (from) {
        case W::FormTipoElev:
            return W::FormDadosGeometricos;
        case W::FormDadosGeometricos:
            return W::FormPosTampa;
        case W::FormPosTampa:
            return buried ? W::FormDadosEnterrada : W::FormPosicaoAs;
        case W::FormDadosEnterrada:
            return W::FormPosicaoAs;
        case W::FormPosicaoAs:
            return W::FormResultados;
        case W::FormResultados:
            return from;
        }
        return from;
    }
    switch (from) {
    case W::FormTipoElev:
        return from;
    case W::FormDadosGeometricos:
        return W::FormTipoElev;
    case W::FormPosTampa:
        return W::FormDadosGeometricos;
    case W::FormDadosEnterrada:
        return W::FormPosTampa;
    case W::FormPosicaoAs:
        return buried ? W::FormDadosEnterrada : W::FormPosTampa;
    case W::FormResultados:
        return W::FormPosicaoAs;
    }
    return from;
}

const std::array<LayoutOption, 3> &LayoutOptions()
{
    return kLayoutOptions;
}

const LayoutOption &ChosenLayout(const FormModel &formPosicaoAs)
{
    if (formPosicaoAs.state(kLayoutOptions[0].optionName) != 0)
        return kLayoutOptions[0];
    if (formPosicaoAs.state(kLayoutOptions[1].optionName) != 0)
        return kLayoutOptions[1];
    // With no option set, or after the first two were checked, the two-way layout is returned;
    // when several are set, the earliest in the table wins.
    return kLayoutOptions[2];
}

const LayoutOption *LayoutOptionOf(std::int16_t layoutCode)
{
    for (const LayoutOption &option : kLayoutOptions) {
        if (option.code == layoutCode)
            return &option;
    }
    return nullptr;
}

void ChooseLayout(FormModel &formPosicaoAs, std::int16_t layoutCode)
{
    // The code is validated before any state is touched, so an invalid code leaves the form
    // unchanged.
    if (!LayoutOptionOf(layoutCode))
        throw std::invalid_argument("ChooseLayout: no layout " + std::to_string(layoutCode));
    // Clear first, then set: the window's group never shows two options chosen.
    for (const LayoutOption &option : kLayoutOptions) {
        if (option.code != layoutCode)
            formPosicaoAs.setState(option.optionName, 0);
    }
    formPosicaoAs.setState(LayoutOptionOf(layoutCode)->optionName, 1);
}

void SetGroundWaterBox(FormModel &formDadosEnterrada, bool ticked)
{
    formDadosEnterrada.setState("Checkhna", ticked ? 1 : 0);
    formDadosEnterrada.setVisible("Texthna", ticked);
    // Emptied when cleared so that a stale depth is not read back.
    if (!ticked)
        formDadosEnterrada.setText("Texthna", "");
}

std::int16_t ProposedLayout(float a, float b, float h)
{
    // For example, a=2, b=3, h=7 gives 4≤7 and 6≤7, so the layout is horizontal; a=4, b=3, h=3
    // fails that, then passes 6>4, 6>3 and 6>4, so it is two-way; a=7, b=3, h=3 fails 6>7, so it
    // is vertical.
    if (2 * a <= h && 2 * b <= h)
        return kHorizontalLayout;
    if (2 * h > a && 2 * h > b && 2 * b > a)
        return kTwoWayLayout;
    return kVerticalLayout;
}

std::int16_t ProposeLayout(FormModel &formPosicaoAs, float a, float b, float h)
{
    const std::int16_t layout = ProposedLayout(a, b, h);
    ChooseLayout(formPosicaoAs, layout);
    // Recording the proposal is what lets EngineersChoice later tell this choice from the
    // engineer's.
    formPosicaoAs.setState(kProposedLayoutField, layout);
    return layout;
}

const LayoutOption *EngineersChoice(const FormModel &formPosicaoAs)
{
    for (const LayoutOption &option : kLayoutOptions) {
        if (formPosicaoAs.state(option.optionName) != 0)
            return option.code != formPosicaoAs.state(kProposedLayoutField) ? &option : nullptr;
    }
    return nullptr;
}

} // namespace InputChain
