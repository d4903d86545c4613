#pragma once

/// Qt's own texts (file dialogs, message box buttons, the printer dialog, the print preview)
/// in Brazilian Portuguese, from the translations installed with Qt. Installed once, at the
/// start of each program; a later call does nothing. False when Qt has no such translation.
bool InstallQtTranslation();
