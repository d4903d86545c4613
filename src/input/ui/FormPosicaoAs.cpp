/*
 * Layout-choice window: three radio buttons from the first three InputChain layout options, a back
 * button and a forward button on the "butres" picture set. A click or an arrow key calls
 * Option_Click with that option's code. InputChain::ChooseLayout records the choice in the model,
 * and refreshAll brings every bound control, the three options included, back in line.
 */
#include "input/ui/FormPosicaoAs.h"

#include "core/AppContext.h"
#include "core/ui/ImageButton.h"
#include "core/ui/WindowHost.h"
#include "input/InputChain.h"
#include "input/ui/FormBinding.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

FormPosicaoAs::FormPosicaoAs(WindowHost &mdi)
    : InputFormWindow(mdi, InputChain::InputWindow::FormPosicaoAs,
                      mdi.context().forms.FormPosicaoAs,
                      QStringLiteral("Posição da Armação do Reservatório"))
{
    auto *grid = new QGridLayout(this);
    auto *group = new QGroupBox(this);
    auto *column = new QVBoxLayout(group);
    for (std::size_t i = 0; i < 3; ++i) {
        const InputChain::LayoutOption &opt = InputChain::LayoutOptions()[i];
        auto *r = new QRadioButton(QString::fromUtf8(opt.caption), group);
        r->setObjectName(opt.optionName);
        // With auto-exclusion off, a click does not uncheck the other options by itself; their
        // checked state comes from the model through bindCheck.
        r->setAutoExclusive(false);
        column->addWidget(r);
        binding().bindCheck(r);
        // The code is copied so the lambda does not depend on the table entry.
        const std::int16_t code = opt.code;
        connect(r, &QRadioButton::clicked, this, [this, code] { Option_Click(code); });
        m_options[i] = r;
    }
    grid->addWidget(group, 0, 0, Qt::AlignCenter);
    grid->setRowStretch(0, 1);
    addButtons(grid, 1, 1, QStringLiteral("butres"), true);
    // The index is the option's position 0 to 2, which is the same order used to build m_options,
    // so it maps back to the code through the same table.
    arrowKeysChoose({ m_options[0], m_options[1], m_options[2] }, [this](int index) {
        Option_Click(InputChain::LayoutOptions()[static_cast<std::size_t>(index)].code);
    });
    setTabOrder(m_options[0], m_options[1]);
    setTabOrder(m_options[1], m_options[2]);
    setTabOrder(m_options[2], forwardButton());
    setTabOrder(forwardButton(), backButton());
}

void FormPosicaoAs::Option_Click(std::int16_t layoutCode)
{
    InputChain::ChooseLayout(m_model, layoutCode);
    binding().refreshAll();
}

QWidget *FormPosicaoAs::firstControl() const
{
    // The focus goes to the checked option, or to the first option when none is checked.
    for (QRadioButton *r : m_options) {
        if (r->isChecked())
            return r;
    }
    return m_options[0];
}
