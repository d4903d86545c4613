#include "storage/ProjectFlow.h"

#include "core/AppContext.h"
#include "core/CalcError.h"
#include "core/DatabaseError.h"
#include "core/InputForms.h"
#include "core/ModuleRSVErr.h"
#include "core/Numbers.h"
#include "core/UiHost.h"
#include "design/ModulersvARM.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "results/ModuleCalcConsumo.h"
#include "settings/ApplySettings.h"
#include "storage/ModuleRSVFLS.h"
#include "storage/ProjectReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace ProjectFlow {

namespace {

using InputChain::InputWindow;

const ErrorPair kCancelled{ kDialogCancelled, "Operação cancelada." };

QString qpath(const std::string &path)
{
    return QString::fromStdString(path);
}

bool endsWithExtension(const std::string &name)
{
    const std::string ext = ModuleRSVFLS::kProjectExtension;
    if (name.size() < ext.size())
        return false;
    return std::equal(ext.begin(), ext.end(), name.end() - static_cast<std::ptrdiff_t>(ext.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a))
                                  == std::tolower(static_cast<unsigned char>(b));
                      });
}

/// Projects are ".rsv" files: a name chosen without it gets it, so that the open dialog, which
/// lists ".rsv" files only, finds the project again.
std::string withProjectExtension(const std::string &path)
{
    return endsWithExtension(path) ? path : path + ModuleRSVFLS::kProjectExtension;
}

/// The project's name proposed as a file name: the characters that no file name may hold
/// ("Obra 1/2" would name a folder) become "_".
std::string asFileName(const std::string &name)
{
    std::string out(TrimBlanks(name));
    for (char &c : out) {
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    return out;
}

/// Where the project dialogs start: the folder of the current project, else the folder last
/// chosen in one of them, else the user's documents. The program's own folder is a hidden
/// per-user folder that no engineer would look for projects in.
std::string dialogFolder(const AppContext &ctx)
{
    if (!ctx.state.projectPath.empty()) {
        const QFileInfo project(qpath(ctx.state.projectPath));
        if (project.dir().exists())
            return project.absolutePath().toStdString();
    }
    if (!ctx.lastProjectFolder.empty() && QFileInfo(qpath(ctx.lastProjectFolder)).isDir())
        return ctx.lastProjectFolder;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return documents.toStdString();
}

void rememberFolder(AppContext &ctx, const std::string &chosen)
{
    ctx.lastProjectFolder = QFileInfo(qpath(chosen)).absolutePath().toStdString();
}

/// Removes the report database before it is rebuilt, with its journal: a journal left behind
/// by a killed print would otherwise be played back into the new file.
ErrorPair removeReportDatabase(const QString &path)
{
    for (const QString &file : { path, path + QStringLiteral("-journal") }) {
        if (!QFileInfo::exists(file))
            continue;
        QFile f(file);
        if (!f.remove())
            return { f.error() == QFileDevice::PermissionsError ? 70 : 75,
                     "O banco de dados do relatório \"" + file.toStdString()
                             + "\" não pôde ser apagado para ser refeito ("
                             + f.errorString().toStdString()
                             + "). Feche o programa que o estiver usando e tente novamente." };
    }
    return {};
}

bool inputErrorPending(const AppContext &ctx)
{
    return ModuleRSVErr::GetInputError(ctx).code != 0;
}

OpenResult inputLimitStop(const AppContext &ctx)
{
    const InputError e = ModuleRSVErr::GetInputError(ctx);
    return { OpenStatus::InputLimit, { e.code, e.message } };
}

/// Presses a window's forward button; false when it refused, which the status explains.
bool press(AppContext &ctx, InputWindow window)
{
    return InputFlows::Forward(ctx, window) != window;
}

/// The input windows and the results window are child windows: closed, they come back with
/// their load-time values.
void resetChildWindows(AppContext &ctx)
{
    FormModels &f = ctx.forms;
    for (FormModel *m : { &f.FormTipoElev, &f.FormDadosGeometricos, &f.FormPosTampa,
                          &f.FormDadosEnterrada, &f.FormPosicaoAs })
        m->reset();
    ctx.results.clear();
}

/// Every window's fields.
template <class Forms>
auto allForms(Forms &f)
{
    return std::array{ &f.FormTipoElev, &f.FormDadosGeometricos,
                       &f.FormPosTampa, &f.FormDadosEnterrada,
                       &f.FormCFG,      &f.FormPosicaoAs,
                       &f.FormAltera_e, &f.FormLegenda };
}

/// Everything an opening may change, kept to put back when it stops: the design state (the
/// file name and the input-limit status with it), the results, the positions and quantities,
/// and every window's fields.
struct OpenSnapshot
{
    explicit OpenSnapshot(const AppContext &ctx)
        : calc(ctx),
          proposed(ctx.proposedPositions),
          calculatedSettings(ctx.calculatedSettings),
          saved(ctx.savedProject)
    {
        const FormModels &f = ctx.forms;
        for (const FormModel *m : allForms(f))
            forms.push_back(m->values());
    }

    void restore(AppContext &ctx) const
    {
        calc.restore(ctx);
        ctx.proposedPositions = proposed;
        ctx.calculatedSettings = calculatedSettings;
        ctx.savedProject = saved;
        std::size_t i = 0;
        for (FormModel *m : allForms(ctx.forms))
            m->setValues(forms[i++]);
        // The status bar shows the status of the window the user is back at.
        ModuleRSVErr::SetInputError(ctx, ctx.state.inputError);
    }

    CalcSnapshot calc;
    std::optional<std::array<RebarPosition, 20>> proposed;
    decltype(AppContext::calculatedSettings) calculatedSettings;
    std::optional<ProjectImage> saved;
    std::vector<FormModel::Values> forms;
};

/// The screen holds no window while its context is worked on: the flows then change the models
/// only, and nothing is shown until the work is known to have succeeded.
class DetachedScreen
{
public:
    explicit DetachedScreen(AppContext &ctx) : m_ctx(ctx), m_ui(ctx.ui()) { ctx.setUi(nullptr); }
    ~DetachedScreen() { m_ctx.setUi(m_ui); }
    DetachedScreen(const DetachedScreen &) = delete;
    DetachedScreen &operator=(const DetachedScreen &) = delete;

private:
    AppContext &m_ctx;
    UiHost *m_ui;
};

/// A project saved with the positions of a calculation; one saved from the input windows has
/// none.
bool hasSavedDesign(const ProjectContent &content)
{
    return !content.positions.empty();
}

/// The calculate button, pressed for a file. A project saved with its positions was designed
/// at the thicknesses it holds: its review gives them back instead of searching again from
/// them, since their own weight asks for larger moments than the ones they were designed for
/// and a search would thicken the tank at every opening, under bars designed for the thinner
/// members. A project saved before any calculation has no design to give back and is
/// calculated in full.
CalculationLaunch::LaunchResult calculateAsSaved(AppContext &ctx, const ProjectContent &content)
{
    struct ModeGuard
    {
        CalcContext &ctx;
        ~ModeGuard() { ctx.thicknessReviewMode = ThicknessReviewMode::Search; }
    } guard{ ctx };
    ctx.thicknessReviewMode =
            hasSavedDesign(content) ? ThicknessReviewMode::KeepSaved : ThicknessReviewMode::Search;
    return CalculationLaunch::LaunchCalculation(ctx);
}

OpenResult refill(AppContext &ctx, const ProjectContent &content)
{
    FormModels &f = ctx.forms;

    // Tank kind.
    f.FormTipoElev.setState("OptionEnterrada", content.buried ? 1 : 0);
    f.FormTipoElev.setState("OptionElevada", content.buried ? 0 : 1);
    if (inputErrorPending(ctx) || !press(ctx, InputWindow::FormTipoElev))
        return inputLimitStop(ctx);

    // Geometry; its forward button resets the thicknesses to the minimum.
    const char *geometry[] = { "Text_a", "Text_b", "Text_h", "Text_hn" };
    for (std::size_t i = 0; i < content.geometry.size(); ++i)
        f.FormDadosGeometricos.setText(geometry[i], content.geometry[i]);
    // What the last of the fields' change events leaves in the status.
    ModuleRSVErr::CheckGeometryWindow(ctx);
    if (inputErrorPending(ctx) || !press(ctx, InputWindow::FormDadosGeometricos))
        return inputLimitStop(ctx);

    // Lid.
    const char *lid[] = { "Text_X", "Text_Y", "Text_Lx", "Text_Ly", "TextqA" };
    for (std::size_t i = 0; i < content.lid.size(); ++i)
        f.FormPosTampa.setText(lid[i], content.lid[i]);
    ModuleRSVErr::CheckLidWindow(ctx);
    if (inputErrorPending(ctx) || !press(ctx, InputWindow::FormPosTampa))
        return inputLimitStop(ctx);

    // The thicknesses after the geometry's reset, so that they survive it. A project saved with
    // its design starts from the very singles it was designed at, the walls and the bottom one
    // review step below them (calculateAsSaved).
    DesignState &s = ctx.state;
    if (hasSavedDesign(content)) {
        s.thicknessEt = content.designEt;
        s.thicknessEp = CalculationLaunch::OneStepBelow(content.designEp);
        s.thicknessEf = CalculationLaunch::OneStepBelow(content.designEf);
    }
    // Otherwise the geometry window's reset stands: a project saved before any calculation
    // holds the minimum thickness of its settings (the walls and the bottom one step below it),
    // and is calculated from the minimum as the calculate button would calculate it.

    if (content.buried) {
        const ProjectContent::Buried &b = content.buriedData;
        FormModel &w = f.FormDadosEnterrada;
        // The list's entries are the window's; it selects the entry of this name, if any.
        w.setState("ComboSolo", -1);
        w.setText("ComboSolo", b.soil);
        w.setText("Textht", b.ht);
        w.setText("Textqt", b.qt);
        // The box is set either way: left ticked from the window's defaults or an earlier
        // project, a project without ground water would reopen with it.
        InputChain::SetGroundWaterBox(w, b.groundWater);
        if (b.groundWater)
            w.setText("Texthna", b.hna);
        w.setText("TextGama", b.gama);
        w.setText("TextAngSolo", b.angSoil);
        w.setText("TextAngTerreno", b.angGround);
        ModuleRSVErr::CheckBuriedWindow(ctx);
        if (inputErrorPending(ctx) || !press(ctx, InputWindow::FormDadosEnterrada))
            return inputLimitStop(ctx);
    }

    // Layout and calculation.
    InputChain::ChooseLayout(f.FormPosicaoAs, content.layout);
    if (inputErrorPending(ctx))
        return inputLimitStop(ctx);
    const CalculationLaunch::LaunchResult launched = calculateAsSaved(ctx, content);
    switch (launched.status) {
    case CalculationLaunch::LaunchStatus::Calculated:
        break;
    case CalculationLaunch::LaunchStatus::Refused:
        return inputLimitStop(ctx);
    case CalculationLaunch::LaunchStatus::Failed:
        return { OpenStatus::CalcFailed, { CalculationLaunch::kCalcErrorNumber, launched.error } };
    }

    // The user's bar arrangements over the calculated ones, in stored order.
    for (std::size_t i = 0; i < content.positions.size(); ++i)
        ctx.rebarPositions[i] = content.positions[i];
    // Exclusions go through the grid's own command, which paints the row as excluded.
    for (int i = 1; i <= 20; ++i) {
        RebarPosition &p = ctx.rebarPosition(i);
        if (p.OUTAS != 0) {
            p.OUTAS = 0;
            (void)ModulersvARM::ToggleExclusion(ctx, i, i);
        }
    }
    ModuleCalcConsumo::ComputeQuantities(ctx);
    return { OpenStatus::Opened, {} };
}

/// The steps of an opening after the file was read and checked: the file name, the legend,
/// the parameters, the windows and their buttons, the calculation and the saved positions.
OpenResult refillFromFile(AppContext &ctx, const std::string &path, const ProjectContent &content)
{
    ctx.state.projectPath = path;
    // The windows are refilled from here on: the status is theirs to set.
    ModuleRSVErr::SetInputError(ctx, noError);
    const char *legend[] = { "aeESTPROJ", "aeESTCLI", "aeESTEND", "aeESTRESP", "aeESTOBS" };
    for (std::size_t i = 0; i < content.legend.size(); ++i)
        SetLegendText(ctx.forms.FormLegenda, legend[i], content.legend[i]);
    ModuleRSVFLS::FillSettingsForm(ctx, content.parameters);
    ctx.forms.FormCFG.setState("RSVCLASSEAGR", content.checks.exposureClass);
    ctx.forms.FormCFG.setState("RSVAMBQUIMAGR", content.checks.chemicallyAggressive);
    ctx.forms.FormCFG.setText("RSVCOEFFLUT", content.checks.flotationFactor);
    // The buried-tank window is left as the user left it when the project is an elevated tank.
    if (content.buried)
        ctx.forms.FormDadosEnterrada.setText("TextTensaoSolo", content.checks.soilPressure);
    try {
        ApplySettings(ctx);
    } catch (const CalcError &e) {
        // Checked with the file; reaching here is a fault of the program, reported plainly.
        return { OpenStatus::FileError, { ModuleRSVFLS::kInvalidValue, e.what() } };
    }
    return refill(ctx, content);
}

/// The opened project on the screen, as the buttons pressed in turn would have left it: the
/// input windows hidden and the results window built afresh.
void showOpened(AppContext &ctx)
{
    UiHost *ui = ctx.ui();
    if (!ui)
        return;
    for (InputWindow w :
         { InputWindow::FormTipoElev, InputWindow::FormDadosGeometricos, InputWindow::FormPosTampa,
           InputWindow::FormDadosEnterrada, InputWindow::FormPosicaoAs })
        ui->HideForm(InputChain::FormName(w));
    ui->CloseForm(InputChain::FormName(InputWindow::FormResultados));
    ui->RefreshBarGrid();
    ui->ShowResultsWindow(InputChain::ChosenLayout(ctx.forms.FormPosicaoAs).resultsCaption);
    ModuleRSVErr::SetInputError(ctx, ModuleRSVErr::GetInputError(ctx));
}

OpenResult openProject(AppContext &ctx)
{
    if (AskSaveChanges(ctx) == UiHost::Cancel)
        return { OpenStatus::Cancelled, {} };
    const InputError before = ModuleRSVErr::GetInputError(ctx);
    ModuleRSVErr::SetInputError(ctx, noError);
    UiHost *ui = ctx.ui();
    if (!ui)
        return { OpenStatus::Cancelled, kCancelled };
    UiHost::FileDialogOptions options;
    options.Filter = kFilter;
    options.InitDir = dialogFolder(ctx);
    const UiHost::FileDialogResult chosen = ui->ShowOpen(options);
    if (chosen.code != 0)
        return { OpenStatus::Cancelled, kCancelled };
    rememberFolder(ctx, chosen.path);
    OpenResult result = OpenProjectFile(ctx, chosen.path);
    // Nothing of the project changed: neither does the status of the window the user is on.
    if (result.status == OpenStatus::FileError)
        ModuleRSVErr::SetInputError(ctx, before);
    return result;
}

} // namespace

std::string FileNameOf(const std::string &path)
{
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasUnsavedChanges(const AppContext &ctx)
{
    const UiHost *ui = ctx.ui();
    if (!ui || !ui->HasActiveChildWindow())
        return false;
    return !ctx.savedProject || *ctx.savedProject != ProjectImage(ctx);
}

void MarkSaved(AppContext &ctx)
{
    ctx.savedProject.emplace(ctx);
}

int AskSaveChanges(AppContext &ctx)
{
    UiHost *ui = ctx.ui();
    if (!HasUnsavedChanges(ctx))
        return UiHost::No;
    std::string question = "Salvar alterações";
    if (!ctx.state.projectPath.empty())
        question += " em " + FileNameOf(ctx.state.projectPath);
    question += "?";
    const int answer = ui->MessageBox(question, UiHost::Buttons::YesNoCancel,
                                      UiHost::Icon::Exclamation, kQuestionTitle);
    if (answer == UiHost::Yes) {
        const ErrorPair saved = SaveProject(ctx, false, false);
        if (!saved.ok()) {
            ShowError(ctx, saved);
            return UiHost::Cancel;
        }
    }
    return answer;
}

ErrorPair SaveProject(AppContext &ctx, bool askName, bool isReport)
{
    if (isReport) {
        if (ErrorPair e = ctx.paths().ensureProgramFolder(); !e.ok())
            return e;
        const QString report = ModuleRSVFLS::ReportDatabaseFile(ctx);
        if (ErrorPair e = removeReportDatabase(report); !e.ok())
            return e;
        return ModuleRSVFLS::WriteProjectFile(ctx, report, true);
    }

    DesignState &s = ctx.state;
    const std::string previous = s.projectPath;
    if (s.projectPath.empty() || askName) {
        UiHost *ui = ctx.ui();
        if (!ui)
            return kCancelled;
        UiHost::FileDialogOptions options;
        options.Filter = kFilter;
        options.InitDir = dialogFolder(ctx);
        const std::string legend = asFileName(ctx.forms.FormLegenda.text("aeESTPROJ"));
        if (!legend.empty() && s.projectPath.empty())
            options.FileName = legend;
        else if (!s.projectPath.empty())
            options.FileName = s.projectPath;
        else
            options.FileName = ModuleRSVFLS::kDefaultProjectName;
        const UiHost::FileDialogResult chosen = ui->ShowSave(options);
        if (chosen.code != 0 || chosen.path.empty())
            return kCancelled;
        rememberFolder(ctx, chosen.path);
        s.projectPath = withProjectExtension(chosen.path);
    }
    const ErrorPair e = ModuleRSVFLS::WriteProjectFile(ctx, qpath(s.projectPath), false);
    if (!e.ok()) {
        // Nothing was written: the project is still the one of the file it had.
        s.projectPath = previous;
        return e;
    }
    MarkSaved(ctx);
    return {};
}

ErrorPair OpenProject(AppContext &ctx)
{
    return openProject(ctx).error;
}

OpenResult OpenProjectFile(AppContext &ctx, const std::string &path, OnFailure onFailure)
{
    ProjectContent content;
    if (ErrorPair e = ProjectReader::ReadProjectFile(ctx, qpath(path), content); !e.ok())
        return { OpenStatus::FileError,
                 { e.number, e.description + " O projeto atual não foi alterado." } };

    // The windows are refilled and their buttons pressed on the models alone. An opening that
    // stops (an input limit of the file's values, a calculation error) puts everything back,
    // file name included, so that the next Salvar cannot write the project on screen into
    // the file that failed; the windows never saw the attempt.
    const OpenSnapshot before(ctx);
    OpenResult result;
    {
        const DetachedScreen detached(ctx);
        result = refillFromFile(ctx, path, content);
    }
    if (result.status != OpenStatus::Opened) {
        if (onFailure == OnFailure::PutBack)
            before.restore(ctx);
        return result;
    }
    showOpened(ctx);
    MarkSaved(ctx);
    return result;
}

ErrorPair NewProject(AppContext &ctx)
{
    if (AskSaveChanges(ctx) == UiHost::Cancel)
        return {};
    UiHost *ui = ctx.ui();
    if (ui)
        ui->CloseChildWindows();
    resetChildWindows(ctx);
    DesignState &s = ctx.state;
    s.projectPath.clear();
    // The results are gone with their window: the positions left in memory are no longer a
    // calculation's (a save before the next one keeps none of them).
    if (LayoutOf(s.calcState) != 0)
        s.calcState = RemoveLayout(s.calcState);
    // The status described a window that is closed now; left set, it would block the new
    // project's first forward button.
    ModuleRSVErr::SetInputError(ctx, noError);
    ctx.proposedPositions.reset();
    ctx.calculatedSettings.reset();
    if (ui)
        ui->ShowForm(InputChain::FormName(InputWindow::FormTipoElev));
    InputFlows::ActivateWindow(ctx, InputWindow::FormTipoElev);
    // A new project has nothing to lose until something is typed into it.
    MarkSaved(ctx);
    return {};
}

void NEWPRJ_Click(AppContext &ctx)
{
    ShowError(ctx, NewProject(ctx));
}

void OPENPRJ_Click(AppContext &ctx)
{
    ShowOpenFailure(ctx, openProject(ctx));
}

void ShowOpenFailure(AppContext &ctx, const OpenResult &result)
{
    UiHost *ui = ctx.ui();
    if (!ui)
        return;
    // The file's own faults say so already.
    const std::string unchanged = "\n\nO projeto atual não foi alterado.";
    switch (result.status) {
    case OpenStatus::CalcFailed:
        ui->MessageBox(result.error.description + unchanged, UiHost::Buttons::Ok,
                       UiHost::Icon::Critical, CalculationLaunch::kCalcErrorTitle);
        return;
    case OpenStatus::InputLimit:
        ShowError(ctx, { result.error.number, result.error.description + unchanged });
        return;
    default:
        ShowError(ctx, result.error);
        return;
    }
}

void SAVEPRJ_Click(AppContext &ctx)
{
    ShowError(ctx, SaveProject(ctx, false, false));
}

void SAVEASPRJ_Click(AppContext &ctx)
{
    ShowError(ctx, SaveProject(ctx, true, false));
}

void ShowError(AppContext &ctx, const ErrorPair &error)
{
    UiHost *ui = ctx.ui();
    if (error.ok() || error.number == kDialogCancelled || !ui)
        return;
    ui->MessageBox(error.description, UiHost::Buttons::Ok, UiHost::Icon::Critical,
                   "Erro " + std::to_string(error.number));
}

} // namespace ProjectFlow
