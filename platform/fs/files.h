#pragma once
// Files and folders as the Windows run-time sees them: attributes, listings with wildcard
// patterns, copy, move, delete, folders, sizes and dates. Failures are run-time errors
// (RuntimeError) with the run-time's numbers: 53 file not found, 58 file already exists,
// 70 permission denied, 75 path/file access error, 76 path not found, 61 disk full.
//
// Attributes on this platform: a name that begins with "." is hidden; a file without any
// write permission is read-only; what is neither a regular file nor a real folder (devices,
// pipes, sockets, a symbolic link to a folder) is a system entry, which listings leave out
// so that no folder tree is ever walked or deleted through a link.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"

namespace korva::platform::fs {

enum FileAttribute : int32_t {
    vbNormal = 0,
    vbReadOnly = 1,
    vbHidden = 2,
    vbSystem = 4,
    vbDirectory = 16,
    vbArchive = 32,
};

// The attributes of a file or folder; FileNotFound when it does not exist.
int32_t GetAttr(const std::string& path);
// Sets the attributes: vbReadOnly removes every write permission, its absence gives the
// owner write permission back; the other attributes cannot be changed here and are ignored.
void SetAttr(const std::string& path, int32_t attributes);

// The names in a folder that match a pattern, as Dir does, in name order: `pathPattern` is
// the folder joined with a pattern ("/data/*.TXT"); a folder alone lists everything in
// it. Wildcards "*" and "?" match without regard to case ("*.*" matches every name, with
// or without a dot); a pattern without wildcards is one exact name. Regular files are
// listed unless hidden or system; folders, hidden and system entries only when
// `attributes` asks for them. "." and ".." are never listed. A missing folder lists
// nothing.
std::vector<std::string> Dir(const std::string& pathPattern, int32_t attributes = vbNormal);
// Whether a name matches a wildcard pattern as Dir matches it.
bool matchesPattern(std::string_view name, std::string_view pattern);

// The size in bytes of a file; FileNotFound when it is missing or is a folder.
int64_t FileLen(const std::string& path);
// The time of the last change of a file or folder, in local time.
Date FileDateTime(const std::string& path);
void setFileDateTime(const std::string& path, Date when);

// Copies a file over the destination (which is replaced as a whole, never left half
// written), keeping its permissions and its date; in a data folder (data_folder.h) only the
// permissions its sharing allows. A read-only destination is refused.
void FileCopy(const std::string& source, const std::string& destination);
// As FileCopy, but without waiting for the copy to reach the disk: for a copy that is
// replaced again and again during a run, made durable once by syncFile at its end.
void FileCopyUnsynced(const std::string& source, const std::string& destination);
// FileCopyUnsynced of a file just written, made from its bytes in memory (given in parts, one
// after the other): the copy gets 0666 less the umask, as such a file has, and is refused
// where FileCopyUnsynced would refuse it.
void writeCopyUnsynced(const std::string& destination,
                       std::initializer_list<std::string_view> parts);
// The permissions that a file created now with 0666 gets: 0666 less the process's umask.
unsigned newFileMode();
// Waits until the file's content is on the disk.
void syncFile(const std::string& path);
// Copies the file to a destination that does not exist yet, never over one that does
// (FileAlreadyExists): the new file follows the umask and the folder's group (and, in a data
// folder, its sharing), whatever the source's mode, and appears whole or not at all.
void copyToNewFile(const std::string& source, const std::string& destination);
// Deletes a file; a read-only file is refused (PathFileAccessError), as on Windows.
void Kill(const std::string& path);
// Renames or moves a file or folder; the destination must not exist (FileAlreadyExists).
// Between file systems a file is copied and the original deleted. A file moved into a data
// folder takes its bits and group first, as with moveFile.
void Name(const std::string& from, const std::string& to);
// Moves a file over the destination, replacing it; into a data folder it takes the bits and
// group a file there has (data_folder.h) before it takes its name.
void moveFile(const std::string& from, const std::string& to);
// Gives the file (never through a link) the bits and group that a file at `place` has when
// `place` lies in a data folder (data_folder.h), before it is moved there; nothing otherwise,
// nor for anything but a regular file.
void fitForPlace(const std::string& file, const std::string& place);

// One folder: MkDir fails when it exists (PathFileAccessError) or its parent is missing
// (PathNotFound); RmDir fails when it is not empty (PathFileAccessError) or missing. New
// folders get 0777 less the umask; in a data folder its sharing's bits and group, whatever
// the umask, before they take their name.
void MkDir(const std::string& path);
void RmDir(const std::string& path);
// Creates the folder and every missing folder above it; false when it cannot.
bool makeFolders(const std::string& path);

bool fileExists(const std::string& path);    // a regular file
bool folderExists(const std::string& path);  // a folder

// Whole files as bytes. readBytes fails with FileNotFound; writeBytes replaces the file
// atomically (temporary file in the same folder, then rename), keeping the permissions of
// the file it replaces (a new file gets 0666 less the umask); in a data folder no more than
// its sharing allows, with the folder's group.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);
// As writeBytes, but the file is its owner's only (0600) from the moment it takes its name,
// whatever the umask and whatever mode the file it replaces had.
void writePrivateBytes(const std::string& path, std::string_view bytes);

// Text files in the ANSI code page (Windows-1252) or the OEM code page (CP850), as lines
// in UTF-8. Reading accepts CR LF and LF; writing ends every line with CR LF.
enum class CodePage { Ansi, Oem };
std::vector<std::string> readLines(const std::string& path, CodePage codePage = CodePage::Ansi);
void writeLines(const std::string& path, const std::vector<std::string>& lines,
                CodePage codePage = CodePage::Ansi);

// A new empty file with a unique name "<prefix><random><suffix>" in the folder (the private
// temporary folder by default), created exclusively (O_EXCL) with mode 0600 (in a data folder
// with its sharing's bits and group, data_folder.h); its path. Elsewhere, outside data folders,
// it is a work file that the next start removes if its run was killed (leftovers.h).
std::string createTempFile(const std::string& prefix, const std::string& suffix = ".tmp",
                           const std::string& folder = {});
// The first free name "<prefix><number><suffix>" with the number written with `digits`
// digits, from `first` to `last`, created exclusively with mode 0600; "" when every number
// is taken. In a data folder as createTempFile.
std::string createNumberedFile(const std::string& folder, const std::string& prefix, int digits,
                               const std::string& suffix, int first, int last);

}  // namespace korva::platform::fs
