// Random sequences of window commands through the real main window: New, opens of sound,
// damaged and out-of-limit project files, Salvar, forward and back buttons, the results
// window's back button and title-bar close, option changes, typed values and grid keys.
// After every step: the tank kind and layout code is one the chain can make, the results
// window is shown only with a layout in it, and no file changed but the one Salvar named.

#include "core/AppContext.h"
#include "core/DesignState.h"
#include "core/RegionalSettings.h"
#include "app/MDI.h"
#include "design/ui/BarGridView.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "results/ui/FormResultados.h"
#include "settings/ApplySettings.h"
#include "storage/ModuleRSVFLS.h"
#include "storage/ProjectFlow.h"
#include "support/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

#ifndef RESERVIUM_WALK_STEPS
// Number of steps in each seed's walk. A build can predefine it to walk longer or shorter.
#  define RESERVIUM_WALK_STEPS 1000
#endif
#ifndef RESERVIUM_WALK_SEEDS
// Number of consecutive seeds, counted from 20231, that get their own walk. A build can predefine
// it, as it can the step count.
#  define RESERVIUM_WALK_SEEDS 3u
#endif

namespace {

using InputChain::InputWindow;

// Builds a context with the fixed ptBR regional settings and the temporary folder as the first
// path, then applies the settings to it. Each call gives an independent context over the same
// folder.
std::unique_ptr<AppContext> makeContext(const QTemporaryDir &dir)
{
    auto ctx = std::make_unique<AppContext>(
            std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
            ProgramPaths(dir.path(), QStringLiteral(RESERVIUM_TEST_DATA_DIR)));
    ApplySettings(*ctx);
    return ctx;
}

/// A project file written by a program run without windows: the chain with its defaults,
/// Textht as given, calculated with the layout given.
void writeProject(const QTemporaryDir &dir, const QString &path, bool elevated, std::int16_t layout,
                  const char *ht)
{
    // Each project file is written from its own fresh context, so the walk's context starts with
    // none of them loaded.
    auto ctx = makeContext(dir);
    FormModels &f = ctx->forms;
    // Both options are set, so exactly one tank kind is chosen.
    f.FormTipoElev.setState("OptionElevada", elevated ? 1 : 0);
    f.FormTipoElev.setState("OptionEnterrada", elevated ? 0 : 1);
    InputWindow w = InputWindow::FormTipoElev;
    // Presses forward from the tank-kind window until the layout window. The default inputs must
    // pass every window, or this loop never ends.
    while (w != InputWindow::FormPosicaoAs)
        w = InputFlows::Forward(*ctx, w);
    InputChain::ChooseLayout(f.FormPosicaoAs, layout);
    // The calculation stores the chosen layout in the state that is written to the file.
    ASSERT_EQ(CalculationLaunch::LaunchCalculation(*ctx).status,
              CalculationLaunch::LaunchStatus::Calculated);
    // Textht is changed only after the calculation. The file then carries a calculated layout
    // together with a value that can break its window's limits, as limite.rsv does.
    f.FormDadosEnterrada.setText("Textht", ht);
    // An empty ErrorPair means the write reported no error.
    ASSERT_EQ(ModuleRSVFLS::WriteProjectFile(*ctx, path, false), ErrorPair());
}

// A file that cannot be opened reads as empty, so a deleted file counts as changed unless it was
// empty before.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Zero always passes. Otherwise the kind is s % 1000 and the layout part is the rest: 3020 splits
// into kind 20 and layout 3000. The state is sound only when the kind is one of the two tank
// constants and the layout part is zero or one of the three layout constants.
bool soundCalcState(std::int16_t s)
{
    if (s == 0)
        return true; // no project begun yet
    const std::int16_t kind = s % 1000;
    const std::int16_t layout = s - kind;
    return (kind == kElevatedTank || kind == kBuriedTank)
            && (layout == 0 || layout == kHorizontalLayout || layout == kVerticalLayout
                || layout == kTwoWayLayout);
}

/// Each seed is its own walk, so the walks run side by side and a failure names its seed.
class WindowWalk : public ::testing::TestWithParam<unsigned>
{
};

// Writes four projects and a damaged copy, then opens the main window over a fresh context and
// performs random commands. The invariants are checked after every command, and the first failed
// check stops the walk, naming the last 25 commands.
TEST_P(WindowWalk, NoSequenceOfCommandsLeadsToAnImpossibleStateOrTouchesAnotherFile)
{
    QTemporaryDir dir;
    std::vector<QString> files;
    const struct
    {
        const char *name;
        bool elevated;
        std::int16_t layout;
        const char *ht;
    } projects[] = { { "elevado.rsv", true, kVerticalLayout, "1.52" },
                     { "enterrado.rsv", false, kTwoWayLayout, "1.52" },
                     { "horizontal.rsv", false, kHorizontalLayout, "1" },
                     // ht above h: its opening stops at the buried-tank window ("Erro 20").
                     { "limite.rsv", false, kVerticalLayout, "9" } };
    // The four projects are written in table order and the damaged copy is added after them.
    // Opening picks any of the five at random.
    for (const auto &p : projects) {
        files.push_back(dir.filePath(p.name));
        writeProject(dir, files.back(), p.elevated, p.layout, p.ht);
    }
    // A damaged copy: its middle overwritten.
    {
        // The damage starts a third of the way into enterrado.rsv's bytes and overwrites 600 of
        // them with an index-derived pattern. The beginning and the end of the file stay as
        // written.
        QByteArray damaged = bytes(files[1]);
        for (qsizetype i = damaged.size() / 3; i < damaged.size() / 3 + 600; ++i)
            damaged[i] = static_cast<char>(i * 7);
        files.push_back(dir.filePath("danificado.rsv"));
        QFile f(files.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    // Holds the baseline bytes of every file. An entry is replaced only after a change has passed
    // its check, so each step compares against the last allowed content.
    std::map<QString, QByteArray> contents;
    for (const QString &f : files)
        contents[f] = bytes(f);

    auto ctx = makeContext(dir);
    // The main window works on ctx, so the state read after each step is the state the window
    // left.
    auto mdi = std::make_unique<MDI>(*ctx);
    mdi->resize(1100, 800);
    mdi->show();
    // Every question is answered No (or its only button): no save dialog can open.
    MessageBoxCatcher answers(QMessageBox::No);

    // Returns the first visible input window in chain order, together with its widget. When none
    // is visible, it returns FormResultados and a null widget.
    auto visibleInput = [&]() -> std::pair<InputWindow, QWidget *> {
        for (InputWindow w : { InputWindow::FormTipoElev, InputWindow::FormDadosGeometricos,
                               InputWindow::FormPosTampa, InputWindow::FormDadosEnterrada,
                               InputWindow::FormPosicaoAs }) {
            const std::string name = InputChain::FormName(w);
            if (mdi->isFormVisible(name))
                return { w, mdi->form(name) };
        }
        return { InputWindow::FormResultados, nullptr };
    };
    // A null window or a missing button does nothing. A command that does not apply to the window
    // shown is still recorded in the trail.
    auto click = [](QWidget *window, const char *button) {
        if (!window)
            return;
        if (auto *b = window->findChild<QAbstractButton *>(button))
            QTest::mouseClick(b, Qt::LeftButton);
    };
    auto results = [&] { return qobject_cast<FormResultados *>(mdi->form("FormResultados")); };

    // Seeded with the test parameter, so a failing seed replays exactly the same walk.
    std::mt19937 rng(GetParam());
    std::vector<std::string> trail;
    // Includes empty text and 9, the Textht that stops limite.rsv at the buried-tank window.
    const char *values[] = { "2.79", "3.5", "0.2", "9", "60", "1", "" };
    for (int step = 0; step < RESERVIUM_WALK_STEPS; ++step) {
        const auto [input, window] = visibleInput();
        // Captured before the command, so each case acts on what was shown when the step began.
        FormResultados *shown = mdi->isFormVisible("FormResultados") ? results() : nullptr;
        // Stays empty unless this step saves. An empty name matches no file, so any changed file
        // then fails the check.
        std::string saved;
        // Twelve outcomes. Opening, forward/calculate and grid keys get two each (10 and 11 fall
        // to default), and every other command gets one.
        switch (rng() % 12) {
        case 0:
            trail.push_back("Novo");
            mdi->runCommand("NEWPRJ");
            break;
        case 1:
        case 2: {
            const QString &f = files[rng() % files.size()];
            trail.push_back("Abrir " + f.section('/', -1).toStdString());
            mdi->OpenProjectFile(f);
            break;
        }
        case 3:
            // Salvar without a dialog: only for a project that has its file.
            if (shown && !ctx->state.projectPath.empty()) {
                trail.push_back("Salvar");
                saved = ctx->state.projectPath;
                mdi->runCommand("SAVEPRJ");
            }
            break;
        case 4:
        case 5:
            trail.push_back("Avançar/Calcular");
            // Presses the calculate button on the layout window and the forward button elsewhere.
            // With no input window visible, window is null and nothing happens.
            click(window, input == InputWindow::FormPosicaoAs ? "butres_2" : "butarw_2");
            break;
        case 6:
            trail.push_back("Voltar");
            // Presses back on the visible input window, or else the results window's back button.
            click(window ? window : static_cast<QWidget *>(shown), "butarw_3");
            break;
        case 7:
            if (shown) {
                trail.push_back("Fechar resultados [x]");
                // Closes the results' sub-window the way its title-bar close does, not through the
                // form's own buttons.
                qobject_cast<QMdiSubWindow *>(shown->parentWidget())->close();
            }
            break;
        case 8:
            // Option changes apply only to the window shown. On any other window, the step records
            // nothing.
            if (input == InputWindow::FormTipoElev) {
                const int elevated = static_cast<int>(rng() % 2);
                trail.push_back(elevated ? "Elevado" : "Enterrado");
                ctx->forms.FormTipoElev.setState("OptionElevada", elevated);
                ctx->forms.FormTipoElev.setState("OptionEnterrada", 1 - elevated);
            } else if (input == InputWindow::FormPosicaoAs) {
                const std::int16_t layouts[] = { kHorizontalLayout, kVerticalLayout,
                                                 kTwoWayLayout };
                trail.push_back("Arranjo");
                InputChain::ChooseLayout(ctx->forms.FormPosicaoAs, layouts[rng() % 3]);
            }
            break;
        case 9:
            if (input == InputWindow::FormDadosGeometricos) {
                const char *fields[] = { "Text_a", "Text_b", "Text_h", "Text_hn" };
                const char *field = fields[rng() % 4];
                const char *value = values[rng() % std::size(values)];
                trail.push_back(std::string(field) + "=" + value);
                ctx->forms.FormDadosGeometricos.setText(field, value);
            } else if (input == InputWindow::FormDadosEnterrada) {
                const char *value = values[rng() % std::size(values)];
                trail.push_back(std::string("Textht=") + value);
                ctx->forms.FormDadosEnterrada.setText("Textht", value);
            }
            break;
        default:
            if (shown) {
                const Qt::Key keys[] = { Qt::Key_Delete, Qt::Key_Plus, Qt::Key_Minus };
                const int row = 1 + static_cast<int>(rng() % 20);
                trail.push_back("Grade " + std::to_string(row));
                // Selects columns 1 to 3 of a row from 1 to 20, so the key acts on that row's
                // cells.
                BarGridView::Select(*shown->grdascal(), { row, 1, row, 3 });
                QTest::keyRelease(shown->grdascal(), keys[rng() % 3], Qt::KeypadModifier);
            }
            break;
        }
        // Lets queued events run, so the checks see the command's full effect.
        QCoreApplication::processEvents();

        // Built only for a failure message: the step number and at most the last 25 commands.
        auto where = [&] {
            std::string t;
            for (std::size_t i = trail.size() > 25 ? trail.size() - 25 : 0; i < trail.size(); ++i)
                t += trail[i] + " | ";
            return "step " + std::to_string(step) + ": " + t;
        };
        const std::int16_t s = ctx->state.calcState;
        ASSERT_TRUE(soundCalcState(s)) << s << " after " << where();
        if (mdi->isFormVisible("FormResultados")) {
            // Results may be shown only while the state's layout part is nonzero.
            ASSERT_NE(LayoutOf(s), 0) << where();
        }
        // content refers into the map, so assigning now moves the baseline forward.
        for (auto &[file, content] : contents) {
            const QByteArray now = bytes(file);
            if (now == content)
                continue;
            // A changed file must be the one Salvar named in this same step.
            ASSERT_EQ(file.toStdString(), saved) << "changed without Salvar: " << where();
            content = now;
        }
    }
    // No message shown during the walk may mention the calculation state.
    for (const QString &text : answers.texts)
        EXPECT_FALSE(text.contains("estado de cálculo")) << text.toStdString();
    // Marks the current project saved before the locals are destroyed. The message catcher,
    // declared after the window, is destroyed before it.
    ProjectFlow::MarkSaved(*ctx);
}

// Three walks of a thousand steps; the sanitizer build walks six.
INSTANTIATE_TEST_SUITE_P(Seeds, WindowWalk,
                         ::testing::Range(20231u, 20231u + RESERVIUM_WALK_SEEDS));

} // namespace
