#pragma once
// Starting programs and opening documents. A program is started from its path with an
// argument vector: no shell, no search of PATH. Documents and addresses are opened with
// the desktop's program for them (xdg-open), through a replaceable handler.
#include <functional>
#include <string>
#include <vector>

namespace korva::platform::fs {

// A started program.
class Process {
public:
    Process() = default;
    ~Process();  // a running child is not stopped, only forgotten
    Process(Process&& o) noexcept;
    Process& operator=(Process&& o) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts `program` (a path; a name without "/" is taken from the current folder) with
    // `arguments` (argv[1..]); `workingFolder` empty keeps ours. False when it cannot be
    // started, with the reason in error().
    bool start(const std::string& program, const std::vector<std::string>& arguments = {},
               const std::string& workingFolder = {});
    // Whether the program still runs (reaps it when it has ended).
    bool running();
    // Waits for the end without a time limit; the exit code (128 + signal when a signal
    // ended it, -1 when nothing was started).
    int wait();

    int pid() const { return m_pid; }
    int exitCode() const { return m_exitCode; }
    const std::string& error() const { return m_error; }

private:
    void record(int status);
    int m_pid = -1;
    int m_exitCode = -1;
    std::string m_error;
};

// A variable that every program started from here gets in its environment over ours: set
// or replaced by a value, left out by an empty one. Our own environment is not changed, so a
// thread that reads it meanwhile sees what it saw.
void setChildEnvironment(const std::string& name, const std::string& value);

// Starts a program and waits for its end: its exit code, -1 when it could not be started.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments = {},
               const std::string& workingFolder = {});

// Whether a target may be opened: an "https:", "http:" or "mailto:" address, or the path
// of an existing file or folder.
bool isOpenableTarget(const std::string& target);

// Opens a document or address with the desktop's program for it, without waiting. Anything
// but an openable target is refused (false); so is a target the handler cannot open.
bool openDocument(const std::string& target);

// What opens an accepted target (an address, or an absolute path). The default starts
// /usr/bin/xdg-open; tests install their own. An empty function restores the default.
using OpenHandler = std::function<bool(const std::string& target)>;
void setOpenHandler(OpenHandler handler);

}  // namespace korva::platform::fs
