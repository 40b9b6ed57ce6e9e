#pragma once
// Files and folders that hold a user's data and that a program killed half-way may leave
// behind: copies readable by their owner only, and the removal of the private temporary
// folders of processes that are gone.
#include <sys/types.h>

#include <functional>
#include <string>

namespace korva::platform::fs {

// As FileCopy, but the copy is readable by its owner only (0600), whatever the source's
// mode: for a work copy that holds another file's data until it takes a place of its own.
void FileCopyPrivate(const std::string& source, const std::string& destination);

// Names a work file or folder that this process makes outside its private temporary folder
// and deletes, or gives its final name, before its work is done (the ".kvo-….tmp" beside a
// backup copy being written, the ".korva-envio-…" folder beside a filing file): the note is
// kept in the private temporary folder the process has made (none is made for it), and goes
// with it when the process ends. Should the process be killed meanwhile,
// removeAbandonedTempFolders removes what it named.
void noteWorkEntry(const std::string& path);
// The same for a work file known by its identity (the device and inode of the file that is
// to take that name): the clean-up removes the file under that name only while it is that
// same file, so the name may be noted before the file takes it, and a name that another
// process took meanwhile is never touched. Once the file has its name, noteWorkEntry names
// it as before.
void noteWorkFile(const std::string& path, dev_t device, ino_t inode);
// Withdraws what noteWorkEntry noted of a name that the process noted before it made the
// file, and then did not get (another process's file took it first): the clean-up leaves it
// to its owner.
void withdrawWorkEntry(const std::string& path);

// How a work file beside its final place is made (createTempFile with a folder), for tests:
// `namelessFiles` false makes it as on a file system that makes no file without a name
// (O_TMPFILE: FUSE, CIFS, older NFS); `betweenSteps`, when set, runs between the steps of
// making it with the file's path, where a test may end the process or take the name. The
// defaults are true and none.
void setWorkFileMakingForTests(bool namelessFiles,
                               std::function<void(const std::string&)> betweenSteps = {});

// What runs of this account killed meanwhile left, under $TMPDIR (else /tmp) and wherever
// they named work entries:
// - their private temporary folders (see tempFolder): only a folder whose process's lock can
//   be taken now, never one of a process that lives (nor one without its lock file), and
//   with it every work entry its process named (noteWorkEntry) that is still there under
//   that name and this account's (a folder with what it holds; a file with the hidden copies
//   ".<name>.<random>" being written to replace it);
// - the folders of PDF page backgrounds ("korva-pdf-" and six characters) of this account
//   that nothing has changed for kPdfFolderAgeSeconds: their run holds no lock, and no run leaves
//   its folder unchanged that long.
// How many private temporary folders and background folders went.
int removeAbandonedTempFolders();
// The age past which a background folder is left over.
inline constexpr int kPdfFolderAgeSeconds = 24 * 60 * 60;

}  // namespace korva::platform::fs
