#pragma once

#include <string>
#include <vector>

/// `reservium-cli study [--threads N] [--regional pt-BR|en-US] STUDY.json`: the dimension
/// study of a project (the calc command's project object, whose geometry the study chooses)
/// with the object "study" holding the volume, the limits, the grid, the layouts and the
/// prices; prints the ranked candidates as JSON.
///
/// Exit status: 0 the study ran; 1 bad usage or unreadable input; 2 an input limit of the
/// project or of the study, or a volume no candidate reaches (the message in "error").
namespace StudyCommand {

int Run(const std::vector<std::string> &args);

const char *Usage();

} // namespace StudyCommand
