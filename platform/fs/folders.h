#pragma once
// The folders of the platform: the program folder, the "Windows folder" (KVO.INI,
// KVOFTP.INI), the "system folder" and the process's private temporary folder.
#include <string>

namespace korva::platform::fs {

// The folder of the running program (no trailing "/"). Tests and tools may set it.
std::string programFolder();
void setProgramFolder(const std::string& folder);

// $KORVA_WINDIR, else $XDG_CONFIG_HOME/korva, else ~/.config/korva (created when missing).
std::string windowsFolder();
// $KORVA_SYSDIR, else the same as the Windows folder.
std::string systemFolder();
// A private folder (mode 0700) made once per process under $TMPDIR (else /tmp); removed at
// exit when empty of files left open. Ends without "/".
std::string tempFolder();

}  // namespace korva::platform::fs
