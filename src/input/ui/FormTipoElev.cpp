/*
 * Tank-kind window: a picture and an option for elevated and for buried. A click on an option or
 * its picture, or an arrow key between the options, runs OptionElevada_Click or
 * OptionEnterrada_Click. These write the two option states into the model and refresh every bound
 * control. Any State change in the model redraws both pictures, each drawn from its own option's
 * state, and firstControl gives the focus to the chosen option.
 */
#include "input/ui/FormTipoElev.h"

#include "core/AppContext.h"
#include "core/ui/ImageButton.h"
#include "core/ui/SceneView.h"
#include "core/ui/WindowHost.h"
#include "input/TankSketches.h"
#include "input/ui/FormBinding.h"

#include <QGridLayout>
#include <QRadioButton>

FormTipoElev::FormTipoElev(WindowHost &mdi)
    : InputFormWindow(mdi, InputChain::InputWindow::FormTipoElev, mdi.context().forms.FormTipoElev,
                      QStringLiteral("Reservatório Elevado ou Enterrado"))
{
    auto *grid = new QGridLayout(this);
    m_image1 = picture("Image1");
    m_image2 = picture("Image2");
    m_elevada = new QRadioButton(QStringLiteral("Reservatório Elevado"), this);
    m_elevada->setObjectName("OptionElevada");
    m_enterrada = new QRadioButton(QStringLiteral("Reservatório Enterrado"), this);
    m_enterrada->setObjectName("OptionEnterrada");
    // The model keeps the group's one choice; the buttons only show it.
    for (QRadioButton *r : { m_elevada, m_enterrada })
        r->setAutoExclusive(false);
    grid->addWidget(m_image1, 0, 0);
    grid->addWidget(m_image2, 0, 1);
    grid->addWidget(m_elevada, 1, 0, Qt::AlignHCenter);
    grid->addWidget(m_enterrada, 1, 1, Qt::AlignHCenter);
    grid->setRowStretch(0, 1);
    // No back button is made, so m_back stays null and Escape falls through to default handling in
    // this window.
    addButtons(grid, 2, 2, QStringLiteral("butarw"), false);
    binding().bindCheck(m_elevada);
    binding().bindCheck(m_enterrada);
    // Index 0 is the elevated option and 1 the buried one, matching the order of the list.
    arrowKeysChoose({ m_elevada, m_enterrada }, [this](int index) {
        if (index == 0)
            OptionElevada_Click();
        else
            OptionEnterrada_Click();
    });
    setTabOrder(m_elevada, m_enterrada);
    setTabOrder(m_enterrada, forwardButton());

    connect(m_elevada, &QRadioButton::clicked, this, &FormTipoElev::OptionElevada_Click);
    connect(m_enterrada, &QRadioButton::clicked, this, &FormTipoElev::OptionEnterrada_Click);
    // The pictures act as larger click targets for their options.
    connect(m_image1, &SceneView::clicked, this, &FormTipoElev::OptionElevada_Click);
    connect(m_image2, &SceneView::clicked, this, &FormTipoElev::OptionEnterrada_Click);
    // Any State change, whatever its name, redraws both pictures.
    binding().onChange([this](const std::string &, FormModel::Change change) {
        if (change == FormModel::Change::State)
            redraw();
    });
    redraw();
}

void FormTipoElev::OptionElevada_Click()
{
    // The other option is cleared first, so after both calls only this one is set.
    m_model.setState("OptionEnterrada", 0);
    m_model.setState("OptionElevada", 1);
    binding().refreshAll();
}

void FormTipoElev::OptionEnterrada_Click()
{
    m_model.setState("OptionElevada", 0);
    m_model.setState("OptionEnterrada", 1);
    binding().refreshAll();
}

// When neither state is set, the buried option gets the focus.
QWidget *FormTipoElev::firstControl() const
{
    // The chosen option, as a group of options takes the focus.
    return m_model.state("OptionElevada") != 0 ? m_elevada : m_enterrada;
}

void FormTipoElev::redraw()
{
    // Each sketch takes a flag telling whether its kind is the one chosen.
    m_image1->setScene(TankSketches::ElevatedTankSketch(m_model.state("OptionElevada") != 0));
    m_image2->setScene(TankSketches::BuriedTankSketch(m_model.state("OptionEnterrada") != 0));
}
