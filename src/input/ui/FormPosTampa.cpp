/*
 * Lid-position input window: five numeric fields laid out by layoutFields beside a sketch. A text
 * change in any field whose name begins with "Text" runs Text_Change, which checks the lid values,
 * refreshes the button states and redraws. redraw reads the lid values from the geometry form and
 * this form and passes them through m_drawn. It then draws the lid with the regional settings and
 * m_drawn's stale flag.
 */
#include "input/ui/FormPosTampa.h"

#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/ui/ImageButton.h"
#include "core/ui/NumericLineEdit.h"
#include "core/ui/SceneView.h"
#include "core/ui/WindowHost.h"
#include "input/ui/FormBinding.h"

#include <QGridLayout>
#include <QLabel>

FormPosTampa::FormPosTampa(WindowHost &mdi)
    : InputFormWindow(mdi, InputChain::InputWindow::FormPosTampa, mdi.context().forms.FormPosTampa,
                      QStringLiteral("Posição da Tampa do Reservatório"))
{
    auto *grid = new QGridLayout(this);
    m_image1 = layoutFields(
            grid,
            { { "Text_X", "X", "m" },
              { "Text_Y", "Y", "m" },
              { "Text_Lx", "Lx", "m" },
              { "Text_Ly", "Ly", "m" },
              { "TextqA", "Sobrecarga na tampa do Reservatório ( A )  =", "kgf/m²", true } },
            m_first);

    binding().onChange([this](const std::string &name, FormModel::Change change) {
        // rfind with position 0 is a prefix test, so "Text_X" and "TextqA" both match.
        if (change == FormModel::Change::Text && name.rfind("Text", 0) == 0)
            Text_Change();
    });
    redraw();
}

void FormPosTampa::Text_Change()
{
    // The check runs before the buttons refresh, so the buttons show its result.
    ModuleRSVErr::CheckLidWindow(m_ctx);
    binding().refreshButtons();
    redraw();
}

QWidget *FormPosTampa::firstControl() const
{
    return m_first;
}

void FormPosTampa::redraw()
{
    const TankSketches::LidValues &v =
            m_drawn.update(TankSketches::ReadLid(m_ctx.forms.FormDadosGeometricos, m_model));
    m_image1->setScene(TankSketches::LidSketch(v, m_ctx.regional(), m_drawn.stale));
}
