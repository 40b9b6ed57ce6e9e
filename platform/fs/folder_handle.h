#pragma once
// A folder opened once and then used through its handle, never by its name again: whoever
// renames it or puts a link in its place meanwhile changes nothing of where its files are
// written or deleted. For the work folders a program makes in a folder that others may
// write (a network installation's shared folder): each is opened without following a link
// (O_DIRECTORY | O_NOFOLLOW), and every file of it is made, replaced and deleted relative
// to that handle (openat, renameat, unlinkat), a link in it being deleted as the link it is
// and never written through.
#include <cstdint>
#include <string>
#include <vector>

namespace korva::platform::fs {

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& o) noexcept;
    FolderHandle& operator=(FolderHandle&& o) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder at `path` (following links: the caller's own folder). False when it
    // is missing or no folder.
    bool open(const std::string& path);
    // Opens the folder `name` of `parent`, made first when `create` and missing (the owner's
    // only with `ownerOnly`, else with the mode of data_folder.h). False when it is missing,
    // a link or no folder: the name may then lead somewhere else, and nothing is opened.
    bool openChild(const FolderHandle& parent, const std::string& name, bool create,
                   bool ownerOnly = false);
    bool isOpen() const { return m_fd >= 0; }
    void close();
    // A second handle on the very same folder, for what goes on using it after this one goes
    // (a database opened through it); a closed one when this one is.
    FolderHandle duplicate() const;
    int fd() const { return m_fd; }
    // The path the folder was opened under, for messages and for names shown to the user.
    const std::string& path() const { return m_path; }
    // The path joined with a name, as shown to the user.
    std::string pathOf(const std::string& name) const;

    // Whether an entry of that name is there (a link counts, as itself); whether it is a
    // plain file; its size in bytes (-1 when no plain file).
    bool exists(const std::string& name) const;
    bool isFile(const std::string& name) const;
    int64_t size(const std::string& name) const;
    // The names of the folder's entries, "." and ".." left out, in no particular order.
    std::vector<std::string> names() const;

    // Puts a copy of the file at `source` under `name`: written under a hidden temporary
    // name ".<name>.<random>" of this folder, made to reach the disk, and only then given its
    // name, so the name holds the whole copy or nothing. With `replace` an entry of that
    // name is replaced (a link as a link); without it, false when the name is taken. In a
    // data folder the copy gets the mode of a new file there (data_folder.h), whatever the
    // source's; elsewhere the source's. A run-time failure otherwise.
    bool copyIn(const std::string& source, const std::string& name, bool replace);
    // Makes the file `name` exclusively, never through a link: it appears under its name only
    // with the mode of a new file there (data_folder.h: its sharing's bits and group in a data
    // folder, else 0666 less the umask). The open descriptor, for reading and writing; -1 with
    // errno set (EEXIST when the name is taken).
    int createFile(const std::string& name);
    // Makes an empty file as createFile does under a hidden name ".<name>.<random>" of its
    // own; that name. A run-time failure when it cannot be made.
    std::string createHidden(const std::string& name);
    // Gives the entry `from` the name `to` when no entry has it, never replacing one; false
    // when the name is taken (`from` then stays), a run-time failure otherwise.
    bool rename(const std::string& from, const std::string& to);

    // Puts a copy of the file at `source` under `name` as a new file of this folder: made as
    // createFile makes it (its mode that of a new file there, whatever the source's), written
    // under a hidden name and made to reach the disk first, and given the name only when no
    // entry has it. False when the name is taken; a run-time failure otherwise.
    bool copyInAsNew(const std::string& source, const std::string& name);

    // Copies the plain file `name` of this folder to `destination` (a path of the caller's
    // own), never reading through a link; replaces the destination as a whole.
    void copyOut(const std::string& name, const std::string& destination) const;
    // Deletes the entry (a link as a link, a folder with everything in it); false when
    // there is none.
    bool remove(const std::string& name);
    // Deletes every entry, folders too when `folders`; how many went.
    int32_t empty(bool folders);
    // Removes the (emptied) folder from `parent` under `name`, only while that name still
    // is this very folder; closes the handle. False when the name leads elsewhere now.
    bool removeFrom(const FolderHandle& parent, const std::string& name);

private:
    int m_fd = -1;
    std::string m_path;
};

}  // namespace korva::platform::fs
