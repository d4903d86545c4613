// Pictures of the input windows as a user sees them, for looking at under a real X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/gui/input_screenshots OUTDIR
// (QT_SCALE_FACTOR=2 for double scale). Not a test: nothing is checked here.
#include "app/MDI.h"
#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "input/CalculationLaunch.h"
#include "input/InputFlows.h"
#include "settings/ApplySettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Folder that receives every picture; main sets it from the first argument before any Program
// exists, and shot and dialogShot read it.
QString outDir;

// One freshly started program: a temporary home, the context built on that home's path, and the
// main window. Members are destroyed in reverse order, so the window goes first, then the context,
// then the folder.
struct Program
{
    QTemporaryDir home;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MDI> mdi;

    Program()
    {
        // Brazilian regional settings are fixed here, which is why main types decimals such as
        // "4,5" with a comma.
        ctx = std::make_unique<AppContext>(
                std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                ProgramPaths(home.path(), QStringLiteral(RESERVIUM_TEST_DATA_DIR)));
        ApplySettings(*ctx);
        InitWindowSizes(ctx->state, 15, 15);
        mdi = std::make_unique<MDI>(*ctx);
        // A fixed size gives every picture of the main window the same 655 by 545 pixels.
        mdi->resize(655, 545);
        mdi->show();
    }

    void settle() const
    {
        // Five passes let layouts, repaints and events posted by other events run before a grab; a
        // single pass can leave events that were posted during it.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void shot(const QString &name) const
    {
        settle();
        mdi->grab().save(QDir(outDir).filePath(name + ".png"));
    }

    /// Types a text into a field as the user would: select all, then the keys.
    void type(const char *form, const char *field, const QString &text) const
    {
        // The form must already be open and must hold a line edit of that name; the pointer is
        // used directly.
        auto *edit = mdi->form(form)->findChild<QLineEdit *>(field);
        edit->setFocus();
        edit->selectAll();
        // Inserting an empty string deletes the selection, so the keys that follow replace the old
        // value instead of adding to it.
        edit->insert(QString()); // the selection goes
        for (QChar c : text) {
            // Key code 0 with the character as the event text makes the line edit insert that text
            // through its own key handling, so a comma arrives exactly as typed.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    void forward(InputChain::InputWindow w) const { InputFlows::Forward(*ctx, w); }
};

// Shows the first window, then calls Forward from each returned window until it reaches target.
// With target FormTipoElev, as in main's first call, the loop does not run and the window is only
// shown.
void chainTo(Program &p, InputChain::InputWindow target)
{
    p.mdi->ShowForm("FormTipoElev");
    InputChain::InputWindow w = InputChain::InputWindow::FormTipoElev;
    while (w != target)
        w = InputFlows::Forward(*p.ctx, w);
}

// The timer is armed before open() because open may run a modal dialog that blocks. After 200 ms
// the lambda runs inside that dialog's event loop, grabs the form and rejects it, and this returns
// control to open. Only a QDialog is rejected; any other form stays open.
void dialogShot(Program &p, const char *form, const QString &name, std::function<void()> open)
{
    QTimer::singleShot(200, p.mdi.get(), [&p, form, name] {
        QWidget *d = p.mdi->form(form);
        p.settle();
        d->grab().save(QDir(outDir).filePath(name + ".png"));
        if (auto *dialog = qobject_cast<QDialog *>(d))
            dialog->reject();
    });
    open();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With no argument the pictures go to the current folder; mkpath also creates missing parent
    // folders.
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(outDir);
    using W = InputChain::InputWindow;
    {
        // Each block builds a fresh Program, so it starts from the defaults; leaving the block
        // destroys it before the next one is made.
        Program p;
        chainTo(p, W::FormTipoElev);
        p.shot("01-tipo");
        chainTo(p, W::FormDadosGeometricos);
        p.shot("02-geometria");
        // A length of 3 against the default width of 2,79 is over the limit, so this picture shows
        // the window reporting a broken limit.
        p.type("FormDadosGeometricos", "Text_b", "3");
        p.shot("03-geometria-limite");
        p.type("FormDadosGeometricos", "Text_a", "8");
        p.type("FormDadosGeometricos", "Text_b", "1");
        p.type("FormDadosGeometricos", "Text_h", "5");
        p.type("FormDadosGeometricos", "Text_hn", "4,5");
        p.shot("04-geometria-8x1x5");
        // Steps on through InputFlows::Forward rather than by pressing a key in the window.
        p.forward(W::FormDadosGeometricos);
        p.shot("05-tampa-8x1");
        p.type("FormPosTampa", "Text_X", "1,5");
        p.type("FormPosTampa", "Text_Y", "0,5");
        p.type("FormPosTampa", "Text_Lx", "5");
        p.type("FormPosTampa", "Text_Ly", "0,3");
        p.shot("06-tampa-8x1-escotilha");
        p.forward(W::FormPosTampa);
        p.shot("07-enterrada-8x1x5");
        auto *check = p.mdi->form("FormDadosEnterrada")->findChild<QCheckBox *>("Checkhna");
        check->click();
        p.shot("08-enterrada-sem-agua");
    }
    {
        Program p;
        chainTo(p, W::FormPosTampa);
        p.shot("09-tampa");
        p.type("FormPosTampa", "Text_Lx", "1,80");
        p.shot("10-tampa-limite");
        p.type("FormPosTampa", "Text_Lx", "1");
        p.forward(W::FormPosTampa);
        p.shot("11-enterrada");
        p.type("FormDadosEnterrada", "Texthna", "1,6");
        p.shot("12-enterrada-limite");
        p.type("FormDadosEnterrada", "Texthna", "0,75");
        p.forward(W::FormDadosEnterrada);
        p.shot("13-armacao");
        // The progress window is grabbed straight away, with no settle; the events are processed
        // only after the picture is saved.
        p.mdi->ShowProgress(CalculationLaunch::kProgressLabel);
        p.mdi->grab().save(QDir(outDir).filePath("14-aguarde.png"));
        p.settle();
        dialogShot(p, "FormSolos", "15-solos", [&p] { p.mdi->ShowForm("FormSolos"); });
        p.forward(W::FormPosicaoAs);
        dialogShot(p, "FormAltera_e", "16-altera-e", [&p] {
            CalculationLaunch::Inicia_Altera_e(
                    *p.ctx, "Espessura das paredes calculada:", p.ctx->state.thicknessEp,
                    "e(p):", "Altera Espessura");
        });
        dialogShot(p, "FormCFG", "17-configuracoes", [&p] { p.mdi->ShowForm("FormCFG"); });
    }
    {
        // The settings window on each tab, as a window of its own.
        Program p;
        // ensureForm creates the settings window without going through the chain, so it can be
        // shown and grabbed on its own.
        QWidget *cfg = p.mdi->ensureForm("FormCFG");
        cfg->show();
        auto *tabs = cfg->findChild<QTabWidget *>("SSTab1");
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            p.settle();
            // Each tab index gives its own file: 17-configuracoes-0.png, 17-configuracoes-1.png
            // and so on.
            cfg->grab().save(
                    QDir(outDir).filePath(QStringLiteral("17-configuracoes-%1.png").arg(t)));
        }
        cfg->close();
    }
    return 0;
}
