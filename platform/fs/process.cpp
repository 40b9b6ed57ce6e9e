/*
 * Starts programs with posix_spawn, collects how they ended, and hands documents and addresses to
 * the desktop's opener. Process::start checks its texts, builds the argument and environment
 * arrays and keeps the pid; running() and wait() later reap that pid through record(), which
 * stores the exit code and sets the pid back to -1. The children's variables, behind a mutex, and
 * the open handler are shared by the whole process. openDocument passes on only what
 * isOpenableTarget accepts, and its default opener is itself a Process, reaped on a detached
 * thread.
 */
#include "platform/fs/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/fs/path_check.h"
#include "platform/text/text.h"

extern char** environ;

namespace korva::platform::fs {

namespace {
std::mutex& childEnvironmentMutex() {
    // Made on first use, so a static initialiser in another file may already call
    // setChildEnvironment.
    static std::mutex m;
    return m;
}
// Name → value for the children; an empty value leaves the name out.
std::map<std::string, std::string>& childEnvironment() {
    static std::map<std::string, std::string> variables;
    return variables;
}

// Our environment with the children's variables over it, as "NAME=value" texts.
std::vector<std::string> environmentForChild() {
    // Held until the list is complete, so a start sees one consistent set of variables. The result
    // is a copy and needs no lock afterwards.
    std::lock_guard lock(childEnvironmentMutex());
    const auto& extra = childEnvironment();
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        const std::string name(entry.substr(0, entry.find('=')));
        // An overridden name is dropped here, or the child would get it twice. With B=ours and
        // C=kept inherited and extra holding A=1 and an empty B, the result is C=kept, A=1.
        if (!extra.count(name)) out.emplace_back(entry);
    }
    for (const auto& [name, value] : extra)
        if (!value.empty()) out.push_back(name + "=" + value);
    return out;
}
}  // namespace

void setChildEnvironment(const std::string& name, const std::string& value) {
    std::lock_guard lock(childEnvironmentMutex());
    // An empty value is stored, not erased: the entry itself is what hides the inherited variable.
    childEnvironment()[name] = value;
}

Process::~Process() = default;

// The source's pid becomes -1 so that one object alone reaps the child.
Process::Process(Process&& o) noexcept
    : m_pid(std::exchange(o.m_pid, -1)), m_exitCode(o.m_exitCode), m_error(std::move(o.m_error)) {}

Process& Process::operator=(Process&& o) noexcept {
    if (this != &o) {
        m_pid = std::exchange(o.m_pid, -1);
        m_exitCode = o.m_exitCode;
        m_error = std::move(o.m_error);
    }
    return *this;
}

bool Process::start(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder) {
    // Reset before any check, so after a failed start wait() returns -1 at once instead of an
    // earlier program's result.
    m_pid = -1;
    m_exitCode = -1;
    m_error.clear();
    // Relative to our own folder even when the program starts in another one.
    std::error_code ec;
    // The name "sh" with /tmp as current folder becomes /tmp/sh. Only the path to run is made
    // absolute; argv[0] stays as the caller gave it.
    std::string path = std::filesystem::absolute(program, ec).string();
    if (ec || program.empty()) {
        m_error = "bad program path";
        return false;
    }
    // The child would get each text only up to a NUL, another path or argument than given.
    bool nul = holdsNul(program) || holdsNul(workingFolder);
    for (const auto& a : arguments) nul = nul || holdsNul(a);
    if (nul) {
        m_error = "a NUL in the program path, its folder or an argument";
        return false;
    }
    // The pointers refer to the caller's strings, which outlive the spawn. The casts only satisfy
    // the C signature, and the null pointer marks the end of the array.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Must stay alive and unchanged until the spawn, as envp points into its strings.
    const std::vector<std::string> environment = environmentForChild();
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of folder happens in the child, so our own current folder and our other threads
    // are not affected.
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = -1;
    // The error number is the return value, not errno.
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_error = std::strerror(rc);
        return false;
    }
    m_pid = pid;
    return true;
}

// An exit with 3 gives 3; an end by SIGKILL (9) gives 137, as shells report it. The pid is dropped
// because the system may give a reaped number to another process.
void Process::record(int status) {
    if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_exitCode = 128 + WTERMSIG(status);
    m_pid = -1;
}

bool Process::running() {
    if (m_pid < 0) return false;
    int status = 0;
    pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    // With WNOHANG, 0 means the child has not ended. An error means there is nothing left to reap:
    // the pid is forgotten and the exit code stays -1.
    if (r == 0) return true;
    if (r == m_pid)
        record(status);
    else
        m_pid = -1;
    return false;
}

int Process::wait() {
    if (m_pid < 0) return m_exitCode;
    int status = 0;
    pid_t r;
    // A signal handled by this thread can interrupt the wait; giving up then would lose the
    // child's exit code.
    do {
        r = ::waitpid(m_pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r == m_pid)
        record(status);
    else
        m_pid = -1;
    return m_exitCode;
}

int runAndWait(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingFolder) {
    Process p;
    if (!p.start(program, arguments, workingFolder)) return -1;
    return p.wait();
}

namespace {
bool isAddress(const std::string& target) {
    std::string lower = text::LCase(target);
    for (const char* scheme : {"https:", "http:", "mailto:"})
        if (lower.starts_with(scheme)) return true;
    return false;
}

// "name:" at the start, as an address has its scheme.
bool hasScheme(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' ||
                            s[i] == '-' || s[i] == '.'))
        ++i;
    return i > 0 && i < s.size() && s[i] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

bool hasControlCharacters(const std::string& s) {
    // Unsigned, or the UTF-8 bytes of a letter such as "ñ" could be negative and count as below
    // 0x20.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

bool openWithXdgOpen(const std::string& target) {
    Process p;
    if (!p.start("/usr/bin/xdg-open", {target})) return false;
    // xdg-open may stay until the program it started ends; reap it aside.
    std::thread([child = std::move(p)]() mutable { child.wait(); }).detach();
    // True says that the opener was started, not that it could show the target.
    return true;
}

OpenHandler& handlerSlot() {
    static OpenHandler slot;
    return slot;
}
}  // namespace

bool isOpenableTarget(const std::string& target) {
    if (target.empty() || hasControlCharacters(target)) return false;
    if (isAddress(target)) return true;
    struct stat st {};
    // A relative name such as "a:b" is refused even when the file exists, because it reads as a
    // scheme; "./a:b" is accepted.
    return !hasScheme(target) && ::stat(target.c_str(), &st) == 0;
}

bool openDocument(const std::string& raw) {
    std::string target = text::Trim(raw);
    if (!isOpenableTarget(target)) return false;
    if (!isAddress(target)) {
        // An absolute path, so that no name is ever read as an option of the opener.
        std::error_code ec;
        target = std::filesystem::absolute(target, ec).string();
        if (ec) return false;
    }
    const OpenHandler& h = handlerSlot();
    // An empty slot selects the default opener.
    return h ? h(target) : openWithXdgOpen(target);
}

void setOpenHandler(OpenHandler handler) { handlerSlot() = std::move(handler); }

}  // namespace korva::platform::fs
