#include "platform/ui/qt_services.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/internal/activation.h"
#include "platform/ui/internal/window_frames.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/save_folder.h"
#include "platform/ui/title_bar.h"

namespace korva::platform::ui {

namespace {
// "Texto (*.txt)|*.txt|Todos|*.*" -> {"Texto (*.txt) (*.txt)", "Todos (*.*)"}.
QStringList qtFilters(const std::string& filter) {
    QStringList parts = q(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out;
}

// The places beside the files of a save dialog: the home folder, the documents folder and
// the folder the dialog opened in, each named by its own name, in a panel wide enough to show
// them whole (Qt's entry for the whole computer is named in Qt's own words, which the narrow
// panel cut short).
void placesOf(QFileDialog& dialog, const QString& folder) {
    QList<QUrl> urls;
    for (const QString& f : {QDir::homePath(), q(documentsFolder()), folder}) {
        const QUrl u = QUrl::fromLocalFile(f);
        if (!f.isEmpty() && !urls.contains(u)) urls << u;
    }
    dialog.setSidebarUrls(urls);
    auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!side || !side->model()) return;
    const QFontMetrics fm(side->font());
    int widest = 0;
    for (int i = 0; i < side->model()->rowCount(); ++i)
        widest =
            std::max(widest, fm.horizontalAdvance(side->model()->index(i, 0).data().toString()));
    side->setMinimumWidth(widest + side->iconSize().width() + 4 * fm.averageCharWidth());
}

class QtMessageService : public MessageService {
public:
    int32_t showMessage(const MessageBoxRequest& r) override {
        QMessageBox box(dialogOwner());
        box.setWindowTitle(q(r.title));
        box.setText(q(r.text));
        switch (r.icon()) {
            case vbCritical:
                box.setIcon(QMessageBox::Critical);
                break;
            case vbQuestion:
                box.setIcon(QMessageBox::Question);
                break;
            case vbExclamation:
                box.setIcon(QMessageBox::Warning);
                break;
            case vbInformation:
                box.setIcon(QMessageBox::Information);
                break;
            default:
                box.setIcon(QMessageBox::NoIcon);
                break;
        }
        struct B {
            int32_t result;
            std::string caption;
            QMessageBox::ButtonRole role;
        };
        const ButtonCaptions& c = buttonCaptions();
        const std::vector<std::vector<B>> kSets = {
            {{vbOK, c.ok, QMessageBox::AcceptRole}},
            {{vbOK, c.ok, QMessageBox::AcceptRole}, {vbCancel, c.cancel, QMessageBox::RejectRole}},
            {{vbAbort, c.abort, QMessageBox::RejectRole},
             {vbRetry, c.retry, QMessageBox::AcceptRole},
             {vbIgnore, c.ignore, QMessageBox::AcceptRole}},
            {{vbYes, c.yes, QMessageBox::YesRole},
             {vbNo, c.no, QMessageBox::NoRole},
             {vbCancel, c.cancel, QMessageBox::RejectRole}},
            {{vbYes, c.yes, QMessageBox::YesRole}, {vbNo, c.no, QMessageBox::NoRole}},
            {{vbRetry, c.retry, QMessageBox::AcceptRole},
             {vbCancel, c.cancel, QMessageBox::RejectRole}},
        };
        const auto& set = kSets[r.buttons() > 5 ? 0 : r.buttons()];
        std::vector<std::pair<QPushButton*, int32_t>> made;
        for (const auto& b : set) made.emplace_back(box.addButton(q(b.caption), b.role), b.result);
        size_t def = static_cast<size_t>(r.defaultButton() >> 8);
        if (def < made.size()) box.setDefaultButton(made[def].first);
        // The box is wide enough for its title.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
            grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                          QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        if (boxesInFront()) keepInFront(&box);
        ownByOutsideOwner(&box);
        box.exec();
        for (auto& [button, result] : made)
            if (box.clickedButton() == button) return result;
        // Closed without a button: Cancel where there is one, else the only button.
        for (auto& [button, result] : made)
            if (result == vbCancel) return result;
        return made.front().second;
    }

    std::optional<std::string> showFileDialog(const FileDialogRequest& r) override {
        const bool save = r.mode == FileDialogRequest::Save;
        // A save dialog opens where the user saved last, proposing the caller's file name.
        const QString folder = save ? q(saveDialogFolder(r.initialFolder)) : q(r.initialFolder);
        QFileDialog dialog(dialogOwner(), q(r.title), folder);
        // Qt's own dialog, whose texts follow the program's language (a desktop's dialog
        // would speak the desktop's).
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QStringList filters = qtFilters(r.filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
                dialog.selectNameFilter(filters[r.filterIndex - 1]);
        }
        if (!r.fileName.empty()) {
            const QString name = q(r.fileName);
            dialog.selectFile(save ? folder + QLatin1Char('/') + QFileInfo(name).fileName() : name);
        }
        if (save) placesOf(dialog, folder);
        dialog.resize(std::max(dialog.sizeHint().width(), titleBarWidth(dialog.windowTitle())),
                      dialog.sizeHint().height());
        if (r.mode == FileDialogRequest::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            if (!r.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        }
        ownByOutsideOwner(&dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const std::string chosen = utf8(dialog.selectedFiles().front());
        if (save) rememberSaveFolder(chosen);
        return chosen;
    }

    std::optional<std::string> showFolderDialog(const FolderDialogRequest& r) override {
        QString folder =
            QFileDialog::getExistingDirectory(dialogOwner(), q(r.title), q(r.initialFolder));
        if (folder.isEmpty()) return std::nullopt;
        return utf8(folder);
    }

    std::optional<std::string> showInputBox(const InputBoxRequest& r) override {
        QInputDialog dialog(dialogOwner());
        dialog.setWindowTitle(q(r.title));
        dialog.setLabelText(q(r.prompt));
        dialog.setTextValue(q(r.defaultText));
        dialog.setOkButtonText(q(buttonCaptions().ok));
        dialog.setCancelButtonText(q(buttonCaptions().cancel));
        ownByOutsideOwner(&dialog);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return utf8(dialog.textValue());
    }
};
}  // namespace

namespace {

// Texts of Qt's dialogs in a language: a context, Qt's English text and ours.
struct OwnText {
    const char* context;
    const char* source;
    const char* text;
};

// Qt ships no Basque: the texts of its file dialog (and of the buttons it shares with other
// dialogs) are ours, over Qt's Spanish for everything else.
const OwnText kBasqueTexts[] = {
    {"QFileDialog", "Look in:", "Begiratu hemen:"},
    {"QFileDialog", "File &name:", "Fitxategi-&izena:"},
    {"QFileDialog", "File name", "Fitxategi-izena"},
    {"QFileDialog", "Files of type:", "Fitxategi mota:"},
    {"QFileDialog", "Directory:", "Karpeta:"},
    {"QFileDialog", "&Open", "&Ireki"},
    {"QFileDialog", "&Save", "&Gorde"},
    {"QFileDialog", "&Choose", "&Aukeratu"},
    {"QFileDialog", "Open", "Ireki"},
    {"QFileDialog", "Save As", "Gorde honela"},
    {"QFileDialog", "Back", "Atzera"},
    {"QFileDialog", "Go back", "Joan atzera"},
    {"QFileDialog", "Forward", "Aurrera"},
    {"QFileDialog", "Go forward", "Joan aurrera"},
    {"QFileDialog", "Parent Directory", "Goiko karpeta"},
    {"QFileDialog", "Go to the parent directory", "Joan goiko karpetara"},
    {"QFileDialog", "Create New Folder", "Sortu karpeta berria"},
    {"QFileDialog", "Create a New Folder", "Sortu karpeta berria"},
    {"QFileDialog", "List View", "Zerrenda"},
    {"QFileDialog", "Change to list view mode", "Aldatu zerrenda ikuspegira"},
    {"QFileDialog", "Detail View", "Xehetasunak"},
    {"QFileDialog", "Change to detail view mode", "Aldatu xehetasunen ikuspegira"},
    {"QFileDialog", "Sidebar", "Alboko barra"},
    {"QFileDialog", "List of places and bookmarks", "Lekuen eta laster-marken zerrenda"},
    {"QFileDialog", "Files", "Fitxategiak"},
    {"QFileDialog", "New Folder", "Karpeta berria"},
    {"QFileDialog", "&New Folder", "&Karpeta berria"},
    {"QFileDialog", "&Rename", "&Izena aldatu"},
    {"QFileDialog", "&Delete", "&Ezabatu"},
    {"QFileDialog", "Show &hidden files", "Erakutsi fitxategi &ezkutuak"},
    {"QFileDialog", "Delete", "Ezabatu"},
    {"QFileDialog", "All Files (*)", "Fitxategi guztiak (*)"},
    {"QFileDialog", "My Computer", "Nire ordenagailua"},
    {"QFileDialog", "Computer", "Ordenagailua"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 badago lehendik.\nOrdeztu nahi duzu?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nEz da fitxategia aurkitu.\nEgiaztatu fitxategiaren izena zuzena dela."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nEz da karpeta aurkitu.\nEgiaztatu karpetaren izena zuzena dela."},
    {"QFileDialog", "Are you sure you want to delete '%1'?",
     "Ziur zaude '%1' ezabatu nahi duzula?"},
    {"QFileDialog", "Could not delete directory.", "Ezin izan da karpeta ezabatu."},
    {"QFileDialog", "Recent Places", "Azken lekuak"},
    {"QAbstractFileIconProvider", "Folder", "Karpeta"},
    {"QAbstractFileIconProvider", "File", "Fitxategia"},
    {"QAbstractFileIconProvider", "Drive", "Unitatea"},
    {"QAbstractFileIconProvider", "Shortcut", "Lasterbidea"},
    {"QAbstractFileIconProvider", "Unknown", "Ezezaguna"},
    {"QFileSystemModel", "Name", "Izena"},
    {"QFileSystemModel", "Size", "Tamaina"},
    {"QFileSystemModel", "Type", "Mota"},
    {"QFileSystemModel", "Kind", "Mota"},
    {"QFileSystemModel", "Date Modified", "Aldatze-data"},
    {"QFileSystemModel", "My Computer", "Nire ordenagailua"},
    {"QFileSystemModel", "Computer", "Ordenagailua"},
    {"QFileSystemModel", "%1 KB", "%1 KB"},
    {"QFileSystemModel", "%1 bytes", "%1 byte"},
    {"QPlatformTheme", "OK", "Ados"},
    {"QPlatformTheme", "Save", "Gorde"},
    {"QPlatformTheme", "Open", "Ireki"},
    {"QPlatformTheme", "Cancel", "Utzi"},
    {"QPlatformTheme", "&Yes", "&Bai"},
    {"QPlatformTheme", "&No", "&Ez"},
    {"QPlatformTheme", "Close", "Itxi"},
};

// What Qt's Spanish leaves in English: the kinds of entry in the file dialog's list.
const OwnText kSpanishTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QAbstractFileIconProvider", "File", "Fichero"},
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
};

// Our texts, asked before the translators installed earlier.
class OwnTextsTranslator : public QTranslator {
public:
    template <size_t N>
    explicit OwnTextsTranslator(const OwnText (&texts)[N]) : m_begin(texts), m_end(texts + N) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (!context || !sourceText) return {};
        for (const OwnText* t = m_begin; t != m_end; ++t)
            if (std::strcmp(t->context, context) == 0 && std::strcmp(t->source, sourceText) == 0)
                return QString::fromUtf8(t->text);
        return {};
    }

private:
    const OwnText* m_begin;
    const OwnText* m_end;
};

// The translators installed last, removed when others replace them.
std::vector<QTranslator*>& installedTranslators() {
    static std::vector<QTranslator*> installed;
    return installed;
}

void replaceTranslators(std::vector<std::unique_ptr<QTranslator>> next) {
    for (QTranslator* t : installedTranslators()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installedTranslators().clear();
    for (auto& t : next) {
        QCoreApplication::installTranslator(t.get());
        installedTranslators().push_back(t.release());
    }
}

std::unique_ptr<QTranslator> qtTranslation(const std::string& locale) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString("qtbase_") + q(locale),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

}  // namespace

bool useQtTranslations(const std::string& locale) {
    std::vector<std::unique_ptr<QTranslator>> next;
    // Installed last, asked first: ours, then Qt's.
    if (auto shipped = qtTranslation(locale)) {
        next.push_back(std::move(shipped));
        if (locale == "es") next.push_back(std::make_unique<OwnTextsTranslator>(kSpanishTexts));
    } else if (locale == "eu") {
        if (auto spanish = qtTranslation("es")) next.push_back(std::move(spanish));
        next.push_back(std::make_unique<OwnTextsTranslator>(kBasqueTexts));
    } else {
        return false;
    }
    replaceTranslators(std::move(next));
    return true;
}

void installQtServices() {
    setMessageService(std::make_shared<QtMessageService>());
    installActivationRules();
    installProgramFont();
}

bool installProgramIcon(const std::string& file) {
    // The window system is given the icon at each of its sizes with every window shown: the
    // sizes of a title bar, a task bar and a window switcher, drawn from the picture once,
    // here. An icon kept as the picture would be drawn again, at the larger sizes that Qt
    // gives the window system for a picture that scales, for every window.
    const QIcon picture(q(file));
    QIcon icon;
    for (const int side : {16, 24, 32, 48}) {
        const QPixmap drawn = picture.pixmap(QSize(side, side));
        if (drawn.isNull()) return false;
        icon.addPixmap(drawn);
    }
    QApplication::setWindowIcon(icon);
    return true;
}

void installProgramFont() {
    // The windows are laid out in twips for the system's dialog font, a sans serif of 8 points
    // about a tenth narrower than Arial's metrics, which Liberation Sans keeps: condensed to
    // that width, every caption fits the room its layout gives it.
    QFont font("Liberation Sans");
    font.setPointSize(8);
    font.setStretch(88);
    QApplication::setFont(font);
}

}  // namespace korva::platform::ui
