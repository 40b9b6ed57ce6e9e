// The folder of the save dialogs: the one saved into last, kept in a file of the Windows
// folder, and the user's documents folder.
#include "platform/ui/save_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>

#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {
bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QString homeFolder() { return QDir::homePath(); }

// XDG_DOCUMENTS_DIR of user-dirs.dirs ("$HOME/Documentos" or an absolute path).
QString fromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const QString folder = config && *config ? QString::fromLocal8Bit(config)
                                             : homeFolder() + QStringLiteral("/.config");
    QFile file(folder + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    static const QRegularExpression line(
        QStringLiteral("^\\s*XDG_DOCUMENTS_DIR\\s*=\\s*\"([^\"]*)\"\\s*$"));
    while (!file.atEnd()) {
        const auto m = line.match(QString::fromUtf8(file.readLine()).trimmed());
        if (!m.hasMatch()) continue;
        QString path = m.captured(1);
        if (path.startsWith(QStringLiteral("$HOME"))) path = homeFolder() + path.mid(5);
        return path;
    }
    return {};
}

QString rememberedFile() { return q(fs::windowsFolder()) + QStringLiteral("/save_folder.txt"); }
}  // namespace

std::string documentsFolder() {
    const QString dirs = fromUserDirs();
    if (isFolder(dirs)) return utf8(QDir::cleanPath(dirs));
    const char* env = std::getenv("XDG_DOCUMENTS_DIR");
    if (env && isFolder(QString::fromLocal8Bit(env)))
        return utf8(QDir::cleanPath(QString::fromLocal8Bit(env)));
    // Named nowhere: the folder that the desktop's own default names, when it is there.
    const QString documents = homeFolder() + "/Documents";
    if (isFolder(documents)) return utf8(documents);
    return utf8(homeFolder());
}

std::string lastSaveFolder() {
    QFile file(rememberedFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString folder = QString::fromUtf8(file.readAll()).trimmed();
    return isFolder(folder) ? utf8(folder) : std::string();
}

void rememberSaveFolder(const std::string& chosenFile) {
    const QString folder = QFileInfo(q(chosenFile)).absolutePath();
    if (!isFolder(folder)) return;
    // Where the user keeps his files is his alone from the start, whatever the umask.
    try {
        fs::writePrivateBytes(utf8(rememberedFile()), utf8(folder));
    } catch (const std::exception&) {
        // Not kept: the next dialog opens in the documents folder.
    }
}

std::string saveDialogFolder(const std::string& proposed) {
    std::string folder = lastSaveFolder();
    if (!folder.empty()) return folder;
    // The home folder is what a caller proposes that knows no better.
    const QString p = q(proposed);
    if (isFolder(p) && QDir(p) != QDir(homeFolder())) return proposed;
    return documentsFolder();
}

}  // namespace korva::platform::ui
