/*
 * Creates one CadSession owned by the host and binds the DETAIL and FINDCAD menu commands to it.
 * FINDCAD shows the platform locator modally.
 */
#include "cad/ui/CadWindows.h"

#include "cad/ui/CadSession.h"
#include "core/ui/WindowHost.h"

void RegisterCadWindows(WindowHost &mdi)
{
    auto *session = new CadSession(mdi);
    session->setObjectName(QStringLiteral("CadSession"));
    mdi.registerCommand(QStringLiteral("DETAIL"), [session] { session->DETAIL_Click(); });
    mdi.registerCommand(QStringLiteral("FINDCAD"), [session] { session->showSetCad(true); });
}
