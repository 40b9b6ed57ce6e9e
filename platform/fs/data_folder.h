#pragma once
// Who may read what is made in a folder that holds a user's data. A local installation's
// data folder is its owner's only: folders 0700, files 0600, whatever the umask. A network
// installation's shared folder keeps its group's access (the umask and the folder's group
// decide it, as for any file) and gives others nothing. Every file and folder that this
// layer creates below a registered folder gets its bits when it is made, never after, so
// there is no moment in which another account may read it; a copy into such a folder never
// takes the mode of what it copies.
#include <cstdint>
#include <string>
#include <vector>

namespace korva::platform::fs {

enum class Sharing {
    Owner,  // the owner's only
    Group,  // the owner's and the group's; nothing for others
};

// Registers the folder and everything below it. The local data folder (dataFolder) is
// registered as the owner's by itself; registering a folder again changes its sharing.
void registerDataFolder(const std::string& folder, Sharing sharing);
// Forgets every registered folder but the local data folder (for tests).
void forgetDataFolders();

// The permission bits that a new file or folder at `path` is created with (the umask then
// takes its own): 0600/0700 below an owner's folder, 0660/0770 below a group's, 0666/0777
// elsewhere.
unsigned newFileModeFor(const std::string& path);
unsigned newFolderModeFor(const std::string& path);
// Whether the path lies in a registered folder (or is one).
bool inDataFolder(const std::string& path);
// What a file at `path` may keep of the permission bits `mode` (a copy's source's, a
// replaced file's): no more than a new file there gets (the umask included); all of them
// outside a registered folder.
unsigned allowedFileModeFor(const std::string& path, unsigned mode);

// Takes away from the folder, and from every file and folder below it, the bits that its
// sharing does not allow (what an earlier version made with the umask); links are never
// followed and other accounts' entries are left alone. How many entries changed.
int32_t restrictDataFolder(const std::string& folder);

// The names in an open folder ("." and ".." left out), read through a copy of its handle
// from the start whatever an earlier listing left; none when it cannot be listed.
std::vector<std::string> namesInOpenFolder(int folder);

}  // namespace korva::platform::fs
