#pragma once
// Unix groups and accounts that a test program makes for itself (as the superuser) and removes
// again: the accounts have neither a home nor a login shell.
#include <sys/types.h>

#include <string>
#include <vector>

namespace korva::testing {

// An account made for a test.
struct Account {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// What a test program made; `remove` takes it all away again.
class Accounts {
public:
    // Makes the group `name`; false when it could not be made (`error` says so).
    bool addGroup(const std::string& name);
    // Makes the account `name` of the primary group `group` and, unless `otherGroups` is
    // empty, of those groups too (a comma-separated list) in the group database, and fills
    // `account` with its ids; false when it could not be made (`error` says so).
    bool addAccount(Account& account, const std::string& name, const std::string& group,
                    const std::string& otherGroups = {});
    // Removes every account made, then every group.
    void remove();
    // Why the last group or account could not be made.
    const std::string& error() const { return m_error; }

private:
    std::vector<std::string> m_groups, m_accounts;
    std::string m_error;
};

}  // namespace korva::testing
