/*
 * Runs the system's groupadd and useradd and notes each success, so that remove can undo it later.
 * The group must exist before an account names it, as -N keeps useradd from making one. A failure
 * returns false with its reason in m_error.
 */
#include "testing/accounts.h"

#include <pwd.h>

#include "platform/fs/process.h"

namespace korva::testing {

bool Accounts::addGroup(const std::string& name) {
    if (platform::fs::runAndWait("/usr/sbin/groupadd", {name}) != 0) {
        m_error = "groupadd " + name + " failed";
        return false;
    }
    m_groups.push_back(name);
    return true;
}

bool Accounts::addAccount(Account& account, const std::string& name, const std::string& group,
                          const std::string& otherGroups) {
    std::vector<std::string> arguments = {
        "-M", "-N", "-g", group, "-d", "/nonexistent", "-s", "/usr/sbin/nologin", name};
    if (!otherGroups.empty()) arguments.insert(arguments.begin(), {"-G", otherGroups});
    if (platform::fs::runAndWait("/usr/sbin/useradd", arguments) != 0) {
        m_error = "useradd " + name + " failed";
        return false;
    }
    // Noted before the lookup, so that remove deletes the account even when getpwnam does not find
    // it.
    m_accounts.push_back(name);
    const struct passwd* pw = ::getpwnam(name.c_str());
    if (!pw) {
        m_error = name + " unknown after useradd";
        return false;
    }
    account = {name, pw->pw_uid, pw->pw_gid};
    return true;
}

void Accounts::remove() {
    // Accounts go first: groupdel refuses a group that is still an account's primary one.
    for (const std::string& a : m_accounts) platform::fs::runAndWait("/usr/sbin/userdel", {a});
    for (const std::string& g : m_groups) platform::fs::runAndWait("/usr/sbin/groupdel", {g});
    m_accounts.clear();
    m_groups.clear();
}

}  // namespace korva::testing
