#include "platform/trace/trace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#ifndef KORVA_SOURCE_ROOT
#define KORVA_SOURCE_ROOT ""
#endif

namespace korva::platform::trace {

namespace {

std::atomic<bool> g_setting{true};

std::mutex& lock() {
    static std::mutex m;
    return m;
}

// The category of a layer, made when the layer first writes; the map keeps each name alive
// for as long as its category.
const QLoggingCategory& category(const std::string& layer) {
    static std::map<std::string, std::unique_ptr<QLoggingCategory>> categories;
    auto& c = categories["korva." + layer];
    if (!c) {
        const auto it = categories.find("korva." + layer);
        c = std::make_unique<QLoggingCategory>(it->first.c_str());
    }
    return *c;
}

// The source file below the source tree: compilers name it by its full path or relative
// to the build folder ("../desk/x.cpp").
std::string_view relative(std::string_view file) {
    const std::string_view root = KORVA_SOURCE_ROOT;
    if (!root.empty() && file.size() > root.size() && file.substr(0, root.size()) == root &&
        file[root.size()] == '/')
        return file.substr(root.size() + 1);
    while (file.substr(0, 3) == "../" || file.substr(0, 2) == "./")
        file.remove_prefix(file[1] == '/' ? 2 : 3);
    return file;
}

// Appends the line under an exclusive lock of the file, which every process writing the log
// takes: the one whose line makes the file pass the limit renames it while it holds the lock,
// and a writer that opened the file before the rename sees that its file lost the name and
// opens the new one, so no line goes to a part already replaced.
void append(const std::string& path, const std::string& line) {
    // Every folder made on the way is the owner's only from the first moment (~/.local,
    // ~/.local/state, the state folder), never loosened by the umask.
    std::filesystem::path made;
    for (const auto& part : std::filesystem::path(path).parent_path()) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) break;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const bool locked = ::flock(fd, LOCK_EX) == 0;
        struct stat opened {
        }, named{};
        const bool current = ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
                             opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
        if (!current && locked && attempt < 2) {
            ::close(fd);
            continue;
        }
        const ssize_t written = ::write(fd, line.data(), line.size());
        static_cast<void>(written);  // a log that cannot be written is no failure of the program
        if (current && ::fstat(fd, &opened) == 0 && opened.st_size > kLogLimit)
            ::rename(path.c_str(), (path + ".1").c_str());
        ::close(fd);  // and the lock with it
        return;
    }
}

struct Mask {
    QRegularExpression pattern;
    QString replacement;
};

// The user and password of an address ("ftp://user:pass@host/..."): everything between the
// scheme and the last "@" before the host's end.
const QRegularExpression& credentials() {
    static const QRegularExpression re(QStringLiteral("\\b([a-z][a-z0-9+.-]*://)[^/?#\\s]*@"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const std::vector<Mask>& masks() {
    using RE = QRegularExpression;
    const auto options = RE::CaseInsensitiveOption | RE::UseUnicodePropertiesOption;
    static const std::vector<Mask> list = {
        // The user and password of an address written without a scheme
        // ("user:password@host"), as far as the last "@" before the host; a "mailto:" address
        // is no user of a host.
        {RE(QStringLiteral("(?<![\\w.+:/@-])(?!mailto:)[\\w.+-]+:[^/?#\\s]*@(?=[\\w\\[])"),
            options),
         QString()},
        // The credentials of an HTTP authorization ("Authorization: Basic <base64>"), whatever
        // their scheme, up to the end of the line.
        {RE(QStringLiteral("\\b((?:proxy-)?authorization\\s*[:=]\\s*"
                           "(?:(?:basic|bearer|digest|negotiate|ntlm|token)\\s+)?)[^\\r\\n]+"),
            options),
         QStringLiteral("\\1***")},
        // A password, key or PIN after its label, which may name what it is for in up to three
        // words ("clave de acceso", "password for korva", "contraseña del usuario korva"): the
        // whole value, up to the end of the line or the next field separator (";", "&", "|", a
        // tab), blanks and all.
        {RE(QStringLiteral("\\b(contraseña|contrasena|password|passwd|pwd|pass|pasahitza|"
                           "clave|pin|secret|token)("
                           "(?:\\s+(?:de la|del|de|para|of|for)\\s+\\w+(?:\\s+\\w+){0,2})?"
                           "[\"']?\\s*[:=]\\s*)[^;&|\\t\\r\\n]+"),
            options),
         QStringLiteral("\\1\\2***")},
        // A password named in a sentence ("la contraseña de korva es Sesamo.32", "la
        // contraseña nueva es …", "the password for user korva is …"): what follows the verb,
        // up to the end of the line or the next field separator, unless it says what the
        // password is like ("es incorrecta").
        {RE(QStringLiteral("\\b(contraseña|contrasena|password|passwd|clave|pin|secret)"
                           "((?:\\s+(?:nuev[ao]|antigu[ao]|actual|anterior|provisional|temporal))?"
                           "(?:\\s+(?:de la|del|de|para|of|for)\\s+\\w+(?:\\s+\\w+){0,2})?"
                           "\\s+(?:es|era|será|sería|is|was)\\s+)"
                           "(?!(?:incorrect[ao]|correct[ao]|obligatori[ao]|err[oó]ne[ao]|"
                           "inv[aá]lid[ao]|v[aá]lid[ao]|requerid[ao]|necesari[ao]|nuev[ao]|"
                           "vac[ií][ao]|distint[ao]|igual|demasiado|muy|wrong|incorrect|"
                           "invalid|valid|required|empty|too|not|no)\\b)[^;&|\\t\\r\\n]+"),
            options),
         QStringLiteral("\\1\\2***")},
        // The same in Basque, where the verb comes after the password ("korvaren pasahitza
        // Sesamo.32 da").
        {RE(QStringLiteral("\\b(pasahitza|pasahitzak|gakoa)(\\s+)"
                           "(?!(?:okerra|zuzena|beharrezkoa|derrigorrezkoa|hutsik|berria|"
                           "baliogabea|luzeegia|laburregia|ez)\\b)"
                           "[^\\s;&|]+(?:\\s+[^\\s;&|]+)*?(?=\\s+(?:da|zen|dira)\\b)"),
            options),
         QStringLiteral("\\1\\2***")},
        // and with the verb right after it ("pasahitza da Sesamo.55", "pasahitza berria da …").
        {RE(QStringLiteral("\\b(pasahitza|pasahitzak|gakoa)((?:\\s+berria)?\\s+(?:da|zen|dira)\\s+)"
                           "(?!(?:okerra|zuzena|beharrezkoa|derrigorrezkoa|hutsik|berria|"
                           "baliogabea|luzeegia|laburregia|ez)\\b)[^;&|\\t\\r\\n]+"),
            options),
         QStringLiteral("\\1\\2***")},
        // IBANs, in capitals or not, whole or in groups of four, the country and check digits
        // also apart ("ES 79 2100 …"), the groups parted by blanks, hyphens, dots or slashes.
        {RE(QStringLiteral("\\b[a-z]{2}[ ./-]?\\d{2}(?:[ ./-]?[a-z0-9]{4})"
                           "(?:[ ./-]?(?=[a-z]{0,3}\\d)[a-z0-9]{4}){2,6}"
                           "(?:[ ./-]?(?=[a-z]{0,2}\\d)[a-z0-9]{1,3})?\\b"),
            options),
         QStringLiteral("***")},
        // Bank accounts of 20 digits written in their four parts.
        {RE(QStringLiteral("\\b\\d{4}[ .-]\\d{4}[ .-]\\d{2}[ .-]?\\d{10}\\b")),
         QStringLiteral("***")},
        // Tax ids written with dots, blanks or hyphens: a NIF ("12.345.678-Z", "12 345 678 Z"),
        // a NIE ("X-1234567-L") or a CIF ("B-12.345.674"): seven or eight digits, whole or in
        // groups of thousands, with a letter before or after them.
        {RE(QStringLiteral(
                "\\b[a-z][ .-]?(?:\\d{7,8}|\\d{1,2}([ .])\\d{3}\\1\\d{3})(?:[ .-]?[a-z])?\\b"
                "|\\b(?:\\d{7,8}|\\d{1,2}([ .])\\d{3}\\2\\d{3})[ .-]?[a-z]\\b"),
            options),
         QStringLiteral("***")},
    };
    return list;
}

}  // namespace

bool enabled() {
    const char* v = std::getenv("KORVA_TRACE");
    if (v && *v) return std::string_view(v) != "0";
    return g_setting.load();
}

void setEnabled(bool on) { g_setting.store(on); }

std::string logFile() {
    std::filesystem::path state;
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        state = xdg;
    } else {
        const char* home = std::getenv("HOME");
        state = std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "state";
    }
    return (state / "korva" / "trace.log").string();
}

std::string olderLogFile() { return logFile() + ".1"; }

std::string layerOf(std::string_view file) {
    std::string_view rest = relative(file);
    const auto slash = rest.find('/');
    if (rest.substr(0, 1) != "/" && slash != std::string_view::npos)
        return std::string(rest.substr(0, slash));
    // Outside the source tree: the folder that holds the file.
    const std::filesystem::path p(rest);
    const std::string parent = p.parent_path().filename().string();
    return parent.empty() ? "other" : parent;
}

std::string sourceName(std::string_view file) { return std::string(relative(file)); }

std::string withoutCredentials(std::string_view text) {
    if (text.find("://") == std::string_view::npos) return std::string(text);
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(credentials(), QStringLiteral("\\1"));
    return s.toStdString();
}

std::string masked(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(credentials(), QStringLiteral("\\1"));
    for (const Mask& m : masks()) s.replace(m.pattern, m.replacement);
    const QByteArray b = s.toUtf8();
    // Tax ids (NIF, NIE, CIF) and any other word of letters and seven digits or more.
    std::string out;
    const std::string in(b.constData(), static_cast<size_t>(b.size()));
    for (size_t i = 0; i < in.size();) {
        const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        if (!word(in[i])) {
            out += in[i++];
            continue;
        }
        size_t end = i, digits = 0;
        for (; end < in.size() && word(in[end]); ++end)
            if (std::isdigit(static_cast<unsigned char>(in[end]))) ++digits;
        out += digits >= 7 ? std::string("***") : in.substr(i, end - i);
        i = end;
    }
    return out;
}

namespace {
thread_local HeldLines* t_held = nullptr;
}  // namespace

HeldLines::HeldLines() : m_previous(t_held) { t_held = this; }
HeldLines::~HeldLines() { t_held = m_previous; }

void HeldLines::release() {
    if (m_lines.empty()) return;
    std::lock_guard<std::mutex> guard(lock());
    append(logFile(), m_lines);
    m_lines.clear();
}

void write(std::string_view text, const std::source_location& where) {
    if (!enabled()) return;
    std::string body = masked(text);
    for (char& c : body)
        if (c == '\n' || c == '\r') c = ' ';
    std::lock_guard<std::mutex> guard(lock());
    const QLoggingCategory& cat = category(layerOf(where.file_name()));
    if (!cat.isInfoEnabled()) return;
    const QByteArray time =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    const std::string line = time.toStdString() + " [" + std::to_string(::getpid()) + "] " +
                             cat.categoryName() + " " + sourceName(where.file_name()) + ":" +
                             std::to_string(where.line()) + ": " + body + "\n";
    if (t_held) {
        t_held->m_lines += line;
        return;
    }
    append(logFile(), line);
}

}  // namespace korva::platform::trace
