#pragma once

class MDI;

/// Makes the dimension study's window known to the main window and gives its command (STUDY)
/// its action: the window is made on first use, prefilled from the current project each time
/// it is shown.
void RegisterStudyWindows(MDI &mdi);
