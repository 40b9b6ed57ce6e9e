#pragma once
// The Qt implementation of the message service and the dialog font, installed by the programs,
// and the translations of Qt's own dialogs.
#include <string>

namespace korva::platform::ui {
void installQtServices();
// The font the windows are laid out for, as the application's font.
void installProgramFont();
// The picture of `file` (an SVG or any picture Qt reads) as the icon of every window of the
// program, the windows inside its main window and its boxes included; false, and no icon
// changed, when the file gives no picture.
bool installProgramIcon(const std::string& file);
// Installs Qt's own translation for the locale ("es", "eu", ...), replacing the one installed
// before; false (and the one before kept) when Qt ships none for it. For "eu", which Qt does
// not ship, the file dialog's texts are our own Basque ones, over Qt's Spanish.
bool useQtTranslations(const std::string& locale);
}  // namespace korva::platform::ui
