#pragma once

class WindowHost;

/// Makes the dimension study's window known to the main window and gives its command (STUDY)
/// its action: the window is made on first use and prefilled from the current project; shown
/// again for the same project it keeps what the user set.
void RegisterStudyWindows(WindowHost &mdi);
