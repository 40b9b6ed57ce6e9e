#pragma once
// Who may read what is made in a folder that holds a user's data. A local installation's
// data folder, the user's settings folder and state folder are their owner's only: folders
// 0700, files 0600. A network installation's shared folder is its group's: files 0660,
// folders 02770 (setgid, so that what is made below takes the folder's group), nothing for
// others. Both whatever each account's umask. Every file and folder that this layer creates
// below a registered folder is opened or made with no more than these bits and given them
// exactly (and the folder's group) before anything is written into it, so there is no moment
// in which another account may read it; a copy into such a folder never takes the mode of
// what it copies, and a file moved into one takes its bits and group before it takes its name.
#include <cstdint>
#include <string>
#include <vector>

namespace korva::platform::fs {

enum class Sharing {
    Owner,  // the owner's only
    Group,  // the owner's and the group's; nothing for others
};

// Registers the folder and everything below it. The local data folder (dataFolder), the
// settings folder and the state folder (folders.h) are registered as the owner's by
// themselves; registering a folder again changes its sharing. A group's folder is handed on
// to every program started from here (process.h), which takes it with
// registerInheritedDataFolders.
void registerDataFolder(const std::string& folder, Sharing sharing);
// Registers as their group's the folders that the program that started this one had so
// registered.
void registerInheritedDataFolders();
// Forgets every registered folder but the owner's own folders (for tests).
void forgetDataFolders();

// The permission bits that a new file or folder at `path` is to have: 0600/0700 below an
// owner's folder, 0660/02770 below a group's, whatever the umask; elsewhere 0666/0777, which
// the umask then takes its own from. Below a registered folder what is made with them is then
// given them exactly (settleNew).
unsigned newFileModeFor(const std::string& path);
unsigned newFolderModeFor(const std::string& path);
// Whether the path lies in a registered folder (or is one).
bool inDataFolder(const std::string& path);
// What a file at `path` may keep of the permission bits `mode` (a copy's source's, a
// replaced file's): below an owner's folder the owner's read and write bits; below a group's
// the same for the owner and the group (a read-only file stays read-only); all of them
// outside a registered folder.
unsigned allowedFileModeFor(const std::string& path, unsigned mode);

// Gives the file or folder open as `fd`, just made or about to take the name `path`, what a
// registered folder asks of it whatever the umask: the bits `mode` exactly and, below a
// group's folder, the group of the folder that holds `path`. Nothing changes outside a
// registered folder. False, with errno set, when it cannot be done.
bool settleNew(int fd, const std::string& path, unsigned mode);
// Creates the file exclusively, open for reading and writing, so that it appears under its
// name only with the bits and group settleNew gives it: no other process ever finds it with
// fewer (a lock file that other accounts open as soon as it exists). -1 with errno set
// (EEXIST when the name is taken).
int createSettledFile(const std::string& path);
// Makes the folder (its parent must exist) so that it appears under its name only with the
// bits and group it is to have, for the same reason; false with errno set (EEXIST when the
// name is taken).
bool makeSettledFolder(const std::string& path);

// Takes away from the folder, and from every file and folder below it, the bits that its
// sharing does not allow (what an earlier version made with the umask); in a group's folder
// also gives the group what the owner has and the folder's group. Links are never followed
// and other accounts' entries are left alone. How many entries changed.
int32_t restrictDataFolder(const std::string& folder);
// The same for the settings folder and the state folder (folders.h), each reached without
// following a link: what an earlier version made there with the umask becomes its owner's.
int32_t restrictOwnFolders();

// The names in an open folder ("." and ".." left out), read through a copy of its handle
// from the start whatever an earlier listing left; none when it cannot be listed.
std::vector<std::string> namesInOpenFolder(int folder);

}  // namespace korva::platform::fs
