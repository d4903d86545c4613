/*
 * Creates the windows that float over the drawing platform on the main window host when they are
 * first asked for, and caches them in QPointer members. An open window is reused; one that was
 * deleted is built again on the next request. Platform commands and the detailing step go through
 * ModuleCAD with showSetCad(false) as the callback it may call to show the platform locator.
 */
#include "cad/ui/CadSession.h"

#include "cad/ModuleCAD.h"
#include "cad/ui/FormCADCfg.h"
#include "cad/ui/FormCADEdAs.h"
#include "cad/ui/FormCADEscala.h"
#include "cad/ui/FormCADFormato.h"
#include "cad/ui/FormCADToolbar.h"
#include "cad/ui/FormSetCad.h"
#include "core/AppContext.h"
#include "core/UiHost.h"
#include "core/ui/WindowHost.h"

// The host is the QObject parent, so the session is destroyed with it.
CadSession::CadSession(WindowHost &mdi) : QObject(&mdi), m_mdi(mdi) { }

AppContext &CadSession::context() const
{
    return m_mdi.context();
}

void CadSession::DETAIL_Click()
{
    // Detailing draws the project the results window shows; without it there is nothing to draw
    // (the toolbar button and the menu item are disabled then too).
    if (!m_mdi.isFormVisible("FormResultados"))
        return;
    AppContext &ctx = context();
    // When Detail fails, the main window and the toolbox stay as they were.
    if (!ModuleCAD::Detail(ctx, [this] { showSetCad(false); }))
        return;
    minimizeMainWindow();
    FormCADToolbar *box = toolbar();
    box->show();
    box->raise();
}

void CadSession::showSetCad(bool modal)
{
    if (modal) {
        // The modal locator lives on the stack and is gone when exec returns.
        FormSetCad dialog(context(), &m_mdi);
        dialog.exec();
        return;
    }
    // The modeless locator deletes itself on close, and the QPointer then reads null, so the next
    // call builds a new one.
    if (!m_setCad) {
        m_setCad = new FormSetCad(context(), &m_mdi);
        m_setCad->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_setCad->setWindowTitle(QStringLiteral("Localizar Plataforma CAD"));
    m_setCad->setModal(false);
    m_setCad->show();
    m_setCad->raise();
}

bool CadSession::send(int code)
{
    return ModuleCAD::SendCadCommand(context(), code, [this] { showSetCad(false); });
}

void CadSession::minimizeMainWindow()
{
    m_mdi.showMinimized();
}

FormCADToolbar *CadSession::toolbar()
{
    // The same build-once pattern serves formato, escala and editor, each parented to the host.
    if (!m_toolbar)
        m_toolbar = new FormCADToolbar(*this, &m_mdi);
    return m_toolbar;
}

FormCADFormato *CadSession::formato()
{
    if (!m_formato)
        m_formato = new FormCADFormato(*this, &m_mdi);
    return m_formato;
}

FormCADEscala *CadSession::escala()
{
    if (!m_escala)
        m_escala = new FormCADEscala(*this, &m_mdi);
    return m_escala;
}

FormCADEdAs *CadSession::editor()
{
    if (!m_editor)
        m_editor = new FormCADEdAs(*this, &m_mdi);
    return m_editor;
}

void CadSession::showSettings()
{
    FormCADCfg dialog(*this, &m_mdi);
    dialog.exec();
}
