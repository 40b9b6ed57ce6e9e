// korvadb OUTPUT FILE.sql...
// Builds the database file OUTPUT from SQL files, in one transaction: first the tables and
// their rows (every file but the ones below, in the order given), then the stored queries:
// "NAME.view.sql" holds the SELECT of the view NAME, "NAME.query.sql" the text of the
// parameter query NAME. The file is built beside OUTPUT and renamed over it only when every
// statement ran, so a failed build leaves no half-made database.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {

namespace fs = std::filesystem;
namespace db = korva::platform::db;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The stored query a file holds: its name, or "" for a file of tables and rows.
std::string queryName(const fs::path& file, bool& isView) {
    std::string name = file.filename().string();
    for (const char* suffix : {".view.sql", ".query.sql"}) {
        if (endsWith(name, suffix)) {
            isView = std::string(suffix) == ".view.sql";
            return name.substr(0, name.size() - std::string(suffix).size());
        }
    }
    return {};
}

void removeFile(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(file.string() + ".ldb", ec);
}

void build(const fs::path& out, const std::vector<fs::path>& files) {
    std::vector<fs::path> tables, queries;
    for (const auto& f : files) {
        bool isView = false;
        (queryName(f, isView).empty() ? tables : queries).push_back(f);
    }
    auto database = db::CreateDatabase(out.string());
    db::Transaction transaction(*database);
    database->Execute("PRAGMA defer_foreign_keys = ON");
    fs::path current;
    try {
        for (const auto& f : tables) {
            current = f;
            database->Execute(readText(f));
        }
        for (const auto& f : queries) {
            current = f;
            bool isView = false;
            std::string name = queryName(f, isView);
            std::string text = readText(f);
            while (!text.empty() &&
                   (text.back() == ';' || std::isspace(static_cast<unsigned char>(text.back()))))
                text.pop_back();
            if (isView) {
                database->Execute("CREATE VIEW [" + name + "] AS " + text);
            } else {
                database->CreateQueryDef(name, text);
            }
        }
        current.clear();
        transaction.commit();
    } catch (...) {
        if (!current.empty()) std::cerr << current.string() << ": ";
        throw;
    }
    database->Close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: korvadb OUTPUT [FILE.sql...]\n";
        return 2;
    }
    fs::path out = argv[1];
    fs::path work = out.string() + ".new";
    std::vector<fs::path> files(argv + 2, argv + argc);
    try {
        if (out.has_parent_path()) fs::create_directories(out.parent_path());
        removeFile(work);
        build(work, files);
        fs::rename(work, out);
        removeFile(work);
    } catch (const korva::platform::RuntimeError& e) {
        std::cerr << "error " << e.number() << ": " << e.description() << "\n";
        removeFile(work);
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        removeFile(work);
        return 1;
    }
    return 0;
}
