#pragma once
// Where a save dialog opens: in the folder the user saved into last, kept across runs of the
// programs; before any save, in the user's documents folder.
#include <string>

namespace korva::platform::ui {

// The user's documents folder: XDG_DOCUMENTS_DIR of the user's user-dirs.dirs, else of the
// environment, when it names a folder that is there; else "~/Documents" when it is there;
// else the home folder.
std::string documentsFolder();
// The folder the user saved into last ("" before the first save, or when it is gone).
std::string lastSaveFolder();
// Keeps the folder of a file the user chose in a save dialog.
void rememberSaveFolder(const std::string& chosenFile);
// The folder a save dialog opens in: the last one saved into, else `proposed` when it is a
// folder that is there other than the home folder, else the documents folder.
std::string saveDialogFolder(const std::string& proposed);

}  // namespace korva::platform::ui
