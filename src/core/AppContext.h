#pragma once

#include "core/CalcContext.h"
#include "core/ProgramPaths.h"
#include "core/ProjectImage.h"

#include <optional>

class UiHost;

/// One per running program (each test makes its own): the engine's context, the program's
/// folders, and the screen the flows talk to. No other globals.
class AppContext : public CalcContext
{
public:
    AppContext(std::unique_ptr<RegionalSettings> regional, ProgramPaths paths);

    /// The context of the installed program: system regional settings with the override file
    /// in the program's folder, and the folders of ProgramPaths::fromEnvironment().
    static std::unique_ptr<AppContext> createForSystem();

    const ProgramPaths &paths() const { return m_paths; }

    /// The screen; null when the program runs without windows. It also shows the input-limit
    /// status.
    UiHost *ui() const { return m_ui; }
    void setUi(UiHost *ui);

    /// The project as it was last opened, saved or started with New; empty before any of
    /// these, when whatever is on the screen counts as unsaved.
    std::optional<ProjectImage> savedProject;
    /// The positions as the last calculation proposed them, before any edit of the engineer;
    /// empty until a calculation completes and again after New.
    std::optional<std::array<RebarPosition, 20>> proposedPositions;
    /// The folder last chosen in a project dialog; empty before the first.
    std::string lastProjectFolder;
    /// The settings window's values the last completed calculation was made with.
    std::optional<std::map<std::string, std::pair<std::string, int>>> calculatedSettings;

private:
    ProgramPaths m_paths;
    UiHost *m_ui = nullptr;
};
