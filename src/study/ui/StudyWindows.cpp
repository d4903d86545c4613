#include "study/ui/StudyWindows.h"

#include "core/AppContext.h"
#include "core/ui/WindowHost.h"
#include "study/ui/FormEstudoDimensoes.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void RegisterStudyWindows(WindowHost &mdi)
{
    mdi.registerForm("FormEstudoDimensoes", [](WindowHost &m) -> QWidget * {
        return new FormEstudoDimensoes(m.context(), &m);
    });
    mdi.registerCommand("STUDY", [&mdi] {
        auto *w = qobject_cast<FormEstudoDimensoes *>(mdi.ensureForm("FormEstudoDimensoes"));
        if (!w)
            return;
        if (!w->Running())
            w->PrefillIfProjectChanged();
        mdi.ShowForm("FormEstudoDimensoes");
        // Inputs, a table of twenty columns and a chart: it is read best as large as the
        // document area, and no larger, so that its buttons stay in view on a small screen.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->setGeometry(mdi.mdiArea()->viewport()->rect());
    });
}
