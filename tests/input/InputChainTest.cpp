/*
 * Checks how the layout window proposes and reads its layout. ProposeLayout picks a layout from a,
 * b and h, sets exactly that option to 1 and the others to 0, and returns its code. ChosenLayout
 * reads the options back in the order horizontal, vertical, then two-way, so no option set reads
 * as two-way.
 */
#include "input/InputChain.h"
#include "core/DesignState.h"
#include "core/InputForms.h"

#include <gtest/gtest.h>

namespace {

// One proposal case: the tank's sides and height, the expected layout code and option, and the
// reasoning shown on failure.
struct ProposalCase
{
    float a, b, h;
    std::int16_t layout;
    const char *option;
    const char *why;
};

// The four cases worked in the layout window's description, and the boundaries that tell a
// strict comparison from a loose one.
const ProposalCase kProposals[] = {
    { 2.79f, 2.56f, 2.61f, kTwoWayLayout, "OptionDuasDir",
      "geometry defaults: not tall, 2h > a, 2h > b, 2b = 5.12 > a" },
    { 1, 1, 2, kHorizontalLayout, "OptionHorizontal", "2a = 2 <= h = 2 and 2b <= h: tall" },
    { 3, 1.4f, 2, kVerticalLayout, "OptionVertical", "not tall, not flat, but 2b = 2.8 < a" },
    { 8, 6, 2, kVerticalLayout, "OptionVertical", "2h = 4 < a: flat" },
    { 4, 3, 2, kVerticalLayout, "OptionVertical", "2h = a exactly is not > a" },
    { 3, 1.5f, 2, kVerticalLayout, "OptionVertical", "2b = a exactly is not > a" },
    { 1, 1.01f, 2, kTwoWayLayout, "OptionDuasDir", "2b = 2.02 > h: not tall" },
};

TEST(ProposeLayout, ChoosesFromTheTankProportions)
{
    for (const ProposalCase &c : kProposals) {
        SCOPED_TRACE(c.why);
        FormModel form = MakeFormPosicaoAs();
        EXPECT_EQ(InputChain::ProposeLayout(form, c.a, c.b, c.h), c.layout);
        // Every option other than the expected one must read 0.
        for (const InputChain::LayoutOption &o : InputChain::LayoutOptions())
            EXPECT_EQ(form.state(o.optionName), std::string(o.optionName) == c.option ? 1 : 0)
                    << o.optionName;
        EXPECT_EQ(InputChain::ChosenLayout(form).code, c.layout);
    }
}

// Horizontal is chosen first; the flat case 8, 6, 2 must then propose vertical and clear
// horizontal.
TEST(ProposeLayout, ReplacesAnEarlierChoice)
{
    FormModel form = MakeFormPosicaoAs();
    InputChain::ChooseLayout(form, kHorizontalLayout);
    InputChain::ProposeLayout(form, 8, 6, 2);
    EXPECT_EQ(form.state("OptionHorizontal"), 0);
    EXPECT_EQ(form.state("OptionVertical"), 1);
}

TEST(LayoutWindow, NothingChosenAtLoadReadsAsTwoWay)
{
    // The calculate button reads horizontal, then vertical, else two-way.
    const FormModel form = MakeFormPosicaoAs();
    EXPECT_EQ(form.state("OptionHorizontal"), 0);
    EXPECT_EQ(form.state("OptionVertical"), 0);
    EXPECT_EQ(form.state("OptionDuasDir"), 0);
    // With all three options at 0, the fallback gives two-way and its results caption.
    EXPECT_EQ(InputChain::ChosenLayout(form).code, kTwoWayLayout);
    EXPECT_STREQ(InputChain::ChosenLayout(form).resultsCaption,
                 "Resultados - Reservatório Armado em Duas Direções");
}

} // namespace
