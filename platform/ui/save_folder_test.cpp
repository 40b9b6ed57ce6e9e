// The save dialogs open in the folder the user saved into last, the first time in the user's
// documents folder, and propose the caller's file name there.
#include "platform/ui/save_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QListView>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/ui/messagebox.h"
#include "platform/ui/qt_services.h"
#include "platform/ui/qt_text.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using korva::testing::ScopedEnv;
using korva::testing::TempDir;

// A home folder of its own, with its settings and the Windows folder inside it.
struct Casa {
    TempDir dir;
    ScopedEnv home{"HOME", dir.str()};
    ScopedEnv config{"XDG_CONFIG_HOME", dir.str() + "/.config"};
    ScopedEnv windir{"KORVA_WINDIR", dir.str() + "/windows"};
    ScopedEnv docs{"XDG_DOCUMENTS_DIR", std::nullopt};
    Casa() { std::filesystem::create_directories(dir.str() + "/windows"); }
};

TEST(CarpetaDeGuardar, TheDocumentsFolderComesFromTheUsersFolderSettingsElseTheEnvironment) {
    Casa casa;
    const std::string home = casa.dir.str();
    EXPECT_EQ(documentsFolder(), home);
    // Named nowhere: the desktop's default folder, while it is there.
    std::filesystem::create_directories(home + "/Documents");
    EXPECT_EQ(documentsFolder(), home + "/Documents");
    std::filesystem::remove(home + "/Documents");
    // A documents folder named where there is none.
    casa.dir.write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumentuak\"\n");
    EXPECT_EQ(documentsFolder(), home);
    {
        ScopedEnv entorno("XDG_DOCUMENTS_DIR", home + "/Otra");
        std::filesystem::create_directories(home + "/Otra");
        EXPECT_EQ(documentsFolder(), home + "/Otra");
    }
    std::filesystem::create_directories(home + "/Dokumentuak");
    EXPECT_EQ(documentsFolder(), home + "/Dokumentuak");
    // Before any save the caller's folder, unless it is the home folder.
    EXPECT_EQ(saveDialogFolder(home + "/Otra"), home + "/Otra");
    EXPECT_EQ(saveDialogFolder(home), home + "/Dokumentuak");
    EXPECT_EQ(saveDialogFolder(home + "/no-existe"), home + "/Dokumentuak");
    // Then the folder saved into, while it is there.
    std::filesystem::create_directories(home + "/PDF ñ");
    rememberSaveFolder(home + "/PDF ñ/Lista.pdf");
    EXPECT_EQ(lastSaveFolder(), home + "/PDF ñ");
    EXPECT_EQ(saveDialogFolder(home + "/Otra"), home + "/PDF ñ");
    std::filesystem::remove(home + "/PDF ñ");
    EXPECT_EQ(saveDialogFolder(home + "/Otra"), home + "/Otra");
}

// What the save dialog showed: its folder, the file name proposed, its places and whether
// the panel of places shows each whole.
struct Visto {
    QString carpeta, nombre;
    QList<QUrl> lugares;
    bool lugaresEnteros = false;
};

// Accepts the dialog shown next with `p_elegido` as its file, noting what it showed.
void responder(const std::shared_ptr<Visto>& p_visto, const QString& p_elegido) {
    QTimer::singleShot(0, [p_visto, p_elegido] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible()) continue;
            p_visto->carpeta = d->directory().absolutePath();
            p_visto->nombre = d->selectedFiles().value(0);
            p_visto->lugares = d->sidebarUrls();
            if (auto* lado = d->findChild<QListView*>(QStringLiteral("sidebar"))) {
                const QFontMetrics fm(lado->font());
                p_visto->lugaresEnteros = lado->model()->rowCount() > 0;
                for (int i = 0; i < lado->model()->rowCount(); ++i)
                    p_visto->lugaresEnteros =
                        p_visto->lugaresEnteros &&
                        fm.horizontalAdvance(lado->model()->index(i, 0).data().toString()) <
                            lado->width();
            }
            d->selectFile(p_elegido);
            QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
        }
    });
}

// The file that remembers the folder is its owner's alone from the moment it is made, in
// the user's settings folder or in a Windows folder elsewhere, and one an earlier version
// left readable becomes so at the next save.
TEST(CarpetaDeGuardar, TheRememberedFolderIsReadableByItsOwnerOnly) {
    Casa casa;
    const mode_t previa = ::umask(022);
    std::filesystem::create_directories(casa.dir.str() + "/Documentos");
    struct Caso {
        const char* what;
        std::optional<std::string> windir;
        bool earlier;
    };
    const Caso kCasos[] = {
        {"a Windows folder of its own", casa.dir.str() + "/windows", false},
        {"the settings folder", std::nullopt, false},
        {"over an earlier version's file", casa.dir.str() + "/windows", true},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.what);
        ScopedEnv windir("KORVA_WINDIR", c.windir);
        const std::string file =
            (c.windir ? *c.windir : casa.dir.str() + "/.config/korva") + "/save_folder.txt";
        std::filesystem::remove(file);
        if (c.earlier) {
            casa.dir.write("windows/save_folder.txt", casa.dir.str());
            ::chmod(file.c_str(), 0644);
        }
        rememberSaveFolder(casa.dir.str() + "/Documentos/Copia.KVO");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(lastSaveFolder(), casa.dir.str() + "/Documentos");
    }
    ::umask(previa);
}

TEST(CarpetaDeGuardar, TheSaveDialogOpensWhereTheUserSavedLast) {
    korva::testing::ensureQtApp();
    installQtServices();
    Casa casa;
    const QString home = q(casa.dir.str());
    QDir().mkpath(home + "/Documentos/Copias");
    casa.dir.write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
    FileDialogRequest r;
    r.mode = FileDialogRequest::Save;
    r.title = "Guardar como PDF";
    r.initialFolder = casa.dir.str();
    r.fileName = casa.dir.str() + "/Hoja de presentación por Internet.pdf";
    r.filter = "Documento PDF|*.pdf";
    auto primero = std::make_shared<Visto>();
    responder(primero, home + "/Documentos/Copias/Hoja.pdf");
    EXPECT_EQ(FileDialog(r), utf8(home + "/Documentos/Copias/Hoja.pdf"));
    EXPECT_EQ(primero->carpeta, home + "/Documentos");
    EXPECT_EQ(primero->nombre, home + "/Documentos/Hoja de presentación por Internet.pdf");
    // The places are folders of the user's, each shown whole; no entry for the whole computer.
    EXPECT_EQ(primero->lugares,
              (QList<QUrl>{QUrl::fromLocalFile(home), QUrl::fromLocalFile(home + "/Documentos")}));
    EXPECT_TRUE(primero->lugaresEnteros);
    r.fileName = casa.dir.str() + "/Lista de declarantes.pdf";
    auto segundo = std::make_shared<Visto>();
    responder(segundo, home + "/Documentos/Copias/Lista.pdf");
    FileDialog(r);
    EXPECT_EQ(segundo->carpeta, home + "/Documentos/Copias");
    EXPECT_EQ(segundo->nombre, home + "/Documentos/Copias/Lista de declarantes.pdf");
    korva::testing::sink();
}

}  // namespace
}  // namespace korva::platform::ui
