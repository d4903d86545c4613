#include "results/ui/ResultsWindows.h"

#include "core/AppContext.h"
#include "core/ui/WindowHost.h"
#include "design/ui/Formasgrd.h"
#include "results/ui/FormResultados.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

FormResultados *resultsWindow(WindowHost &mdi)
{
    return qobject_cast<FormResultados *>(mdi.ensureForm("FormResultados"));
}

/// The results window closed by its title bar goes back to the layout window as its back
/// button does: closed outright, it would leave the layout in calcState and the next
/// calculation would add a second one.
class CloseAsBack : public QObject
{
public:
    CloseAsBack(WindowHost &mdi, FormResultados &window, QObject *parent)
        : QObject(parent), m_mdi(mdi), m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || m_mdi.closingWindows())
            return QObject::eventFilter(watched, event);
        event->ignore();
        m_window.butarw_Click();
        return true;
    }

private:
    WindowHost &m_mdi;
    FormResultados &m_window;
};

} // namespace

void RegisterResultsWindows(WindowHost &mdi)
{
    mdi.registerForm("FormResultados", [](WindowHost &m) -> QWidget * {
        return new FormResultados(m.context(), &m);
    });
    mdi.registerForm(
            "Formasgrd", [](WindowHost &m) -> QWidget * { return new Formasgrd(m.context(), &m); },
            true);

    mdi.hooks().refreshBarGrid = [&mdi] {
        if (FormResultados *w = resultsWindow(mdi))
            w->FillBarGrid();
    };
    mdi.hooks().showResults = [&mdi](const std::string &caption) {
        FormResultados *w = resultsWindow(mdi);
        if (!w)
            return;
        w->setWindowTitle(QString::fromStdString(caption));
        w->SSTab1()->setCurrentIndex(0);
        w->ShowResults();
        mdi.ShowForm("FormResultados");
        // As large as the document area, and no larger: five tabs of fields and pictures are
        // read best at full size, and on a small screen a tab's page scrolls inside the window
        // rather than the window's edge and buttons going out of the area.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            sub->setGeometry(mdi.mdiArea()->viewport()->rect());
            if (!sub->property("closeAsBack").toBool()) {
                sub->installEventFilter(new CloseAsBack(mdi, *w, sub));
                sub->setProperty("closeAsBack", true);
            }
        }
        // Its activation closes the progress window and shows the quantities.
        w->Form_Activate();
    };
}
