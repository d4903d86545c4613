/*
 * Builds the geometry input window: layoutFields places the four number fields a, b, h and hn with
 * their units, returns the picture view and sets the first field. Any text change to a field named
 * with the "Text_" prefix reruns the geometry limit check, redraws the buttons from its result and
 * redraws the box.
 */
#include "input/ui/FormDadosGeometricos.h"

#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/ui/ImageButton.h"
#include "core/ui/NumericLineEdit.h"
#include "core/ui/SceneView.h"
#include "core/ui/WindowHost.h"
#include "input/ui/FormBinding.h"

#include <QGridLayout>
#include <QLabel>

FormDadosGeometricos::FormDadosGeometricos(WindowHost &mdi)
    : InputFormWindow(mdi, InputChain::InputWindow::FormDadosGeometricos,
                      mdi.context().forms.FormDadosGeometricos,
                      QStringLiteral("Dados Geométricos do Reservatório"))
{
    auto *grid = new QGridLayout(this);
    m_image1 = layoutFields(grid,
                            { { "Text_a", "a", "m" },
                              { "Text_b", "b", "m" },
                              { "Text_h", "h", "m" },
                              { "Text_hn", "hn", "m" } },
                            m_first);

    binding().onChange([this](const std::string &name, FormModel::Change change) {
        if (change == FormModel::Change::Text && name.rfind("Text_", 0) == 0)
            Text_Change();
    });
    // The first drawing; later drawings follow field changes.
    redraw();
}

void FormDadosGeometricos::Text_Change()
{
    // Runs before refreshButtons so the buttons show the new error.
    ModuleRSVErr::CheckGeometryWindow(m_ctx);
    binding().refreshButtons();
    redraw();
}

QWidget *FormDadosGeometricos::firstControl() const
{
    return m_first;
}

void FormDadosGeometricos::redraw()
{
    // Only this window's model is read; the stale flag from m_drawn goes to the sketch.
    const TankSketches::GeometryValues &v = m_drawn.update(TankSketches::ReadGeometry(m_model));
    m_image1->setScene(TankSketches::GeometrySketch(v, m_ctx.regional(), m_drawn.stale));
}
