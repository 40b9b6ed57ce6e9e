#pragma once
// The folders of the platform: the program folder, the "Windows folder" (KVO.INI,
// KVOFTP.INI), the "system folder", a user's data folder and own settings files, and the
// process's private temporary folder.
#include <string>

namespace korva::platform::fs {

// The folder of the running program (no trailing "/"). Tests and tools may set it.
std::string programFolder();
void setProgramFolder(const std::string& folder);

// $KORVA_WINDIR, else $XDG_CONFIG_HOME/korva, else ~/.config/korva (created when missing).
std::string windowsFolder();
// $KORVA_SYSDIR, else the same as the Windows folder.
std::string systemFolder();
// A local installation's data folder: $XDG_DATA_HOME/korva, else ~/.local/share/korva
// (created when missing, with every missing folder above it, its owner's only: mode 0700).
// Never inside the program folder. Everything made below it is its owner's only too (see
// data_folder.h).
std::string dataFolder();
// The same path, without making anything.
std::string localDataFolderPath();
// The user's settings folder: $XDG_CONFIG_HOME/korva, else ~/.config/korva (created when
// missing, with every missing folder above it, its owner's only: mode 0700; so is every file
// made in it, see data_folder.h).
std::string settingsFolder();
// The same path, without making anything.
std::string settingsFolderPath();
// The user's state folder, where the logs go: $XDG_STATE_HOME/korva (an absolute one), else
// ~/.local/state/korva; made and kept as the settings folder.
std::string stateFolder();
std::string stateFolderPath();
// The user's own copy of a settings file of the program folder: `name` in the settings
// folder (created when missing). When the
// user has none yet it is made from the program folder's file of that name, which stays a
// template the program never writes; an existing copy is never replaced. Without a file in
// the program folder the path is given all the same (readers find every default there, the
// first write creates it).
std::string userSettingsFile(const std::string& name);
// A private folder (mode 0700) made once per process under $TMPDIR (else /tmp); removed with
// everything in it when the process that made it ends normally. Ends without "/".
std::string tempFolder();
// Whether the path names something inside this process's private temporary folder (never
// the folder itself, never a folder the process did not make). Nothing there outlives the
// process, so its files need not reach the disk.
bool inPrivateTempFolder(const std::string& path);

}  // namespace korva::platform::fs
