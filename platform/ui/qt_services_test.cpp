// The Qt message service shows the standard buttons in the program's language.
#include "platform/ui/qt_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

// Checks the message, input and file boxes by answering them from inside their own blocking calls.
// A box test first queues a QTimer::singleShot, then opens the box; the callback runs when the
// event loop turns, finds the visible dialog among the top-level widgets, notes what it shows and
// closes it. The notes come back through a shared_ptr and are compared once the call has returned.
// Button captions and Qt's translations outlast a single test, so what one test sets must be put
// back for the next.
class QtServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Widgets need a QApplication, so it comes before the services and any box.
        korva::testing::ensureQtApp();
        installQtServices();
    }
    void TearDown() override {
        setButtonCaptions(ButtonCaptions{});
        korva::testing::sink();
    }
};

TEST_F(QtServicesTest, BoxButtonsFollowTheCaptionsSet) {
    struct Caso {
        int32_t style;
        QStringList esperados;
        // Has to equal one of the captions shown; otherwise the callback clicks nothing and the
        // box stays open.
        QString pulsar;
        int32_t respuesta;
    };
    ButtonCaptions euskara;
    euskara.ok = "Onartu";
    euskara.cancel = "Ezeztatu";
    euskara.yes = "Bai";
    euskara.no = "Ez";
    setButtonCaptions(euskara);
    const Caso casos[] = {
        {vbOKOnly, {"Onartu"}, "Onartu", vbOK},
        {vbYesNo, {"Bai", "Ez"}, "Ez", vbNo},
        {vbYesNoCancel, {"Bai", "Ez", "Ezeztatu"}, "Bai", vbYes},
        {vbOKCancel, {"Onartu", "Ezeztatu"}, "Ezeztatu", vbCancel},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.style);
        auto vistos = std::make_shared<QStringList>();
        // The shot fires once, so the box must be visible within 50 ms. Both captures are copies,
        // leaving the callback no reference to the loop's variables.
        QTimer::singleShot(50, [vistos, c] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                // topLevelWidgets() lists hidden widgets too, so a box that is not on screen is
                // passed over.
                if (!box || !box->isVisible()) continue;
                QAbstractButton* elegido = nullptr;
                for (QAbstractButton* b : box->buttons()) {
                    vistos->append(b->text());
                    if (b->text() == c.pulsar) elegido = b;
                }
                // Clicked only after the loop, so that every caption is noted before the box
                // closes.
                if (elegido) elegido->click();
            }
        });
        EXPECT_EQ(MsgBox("¿Seguro?", c.style, "Prueba"), c.respuesta);
        // Sorted copies make the comparison independent of the order in which the box returns its
        // buttons.
        QStringList ordenados = *vistos, esperados = c.esperados;
        ordenados.sort();
        esperados.sort();
        EXPECT_EQ(ordenados, esperados);
    }
}

TEST_F(QtServicesTest, InputBoxesUseTheCaptionsToo) {
    ButtonCaptions euskara;
    euskara.ok = "Onartu";
    euskara.cancel = "Ezeztatu";
    setButtonCaptions(euskara);
    auto vistos = std::make_shared<QStringList>();
    QTimer::singleShot(50, [vistos] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            *vistos << dialog->okButtonText() << dialog->cancelButtonText();
            // The text goes in before accept(), which ends the dialog; "idatzia" is then the
            // call's result.
            dialog->setTextValue("idatzia");
            dialog->accept();
        }
    });
    EXPECT_EQ(InputBoxEx("Izena", "Proba"), std::optional<std::string>("idatzia"));
    EXPECT_EQ(*vistos, (QStringList{"Onartu", "Ezeztatu"}));
}

// A box with a short text and a long title is wide enough for its title.
TEST_F(QtServicesTest, ABoxIsWideEnoughForItsTitle) {
    const QString titulo = "Seleccionar el fichero de copia de seguridad para restaurar";
    auto anchos = std::make_shared<std::vector<int>>();
    QTimer::singleShot(50, [anchos] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            anchos->push_back(box->width());
            box->buttons().front()->click();
        }
    });
    MsgBox("Sí", vbOKOnly, titulo.toStdString());
    // Exactly one box must have been measured; this also keeps front() off an empty vector.
    ASSERT_EQ(anchos->size(), 1u);
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    EXPECT_GT(anchos->front(), QFontMetrics(negrita).horizontalAdvance(titulo));
}

TEST_F(QtServicesTest, QtsOwnSpanishTranslationIsAvailable) {
    EXPECT_TRUE(useQtTranslations("es"));
    // The failed "xx" keeps the Spanish installed just before, which is why the next lookup still
    // gives "&Abrir".
    EXPECT_FALSE(useQtTranslations("xx"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Abrir");
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), "Carpeta");
}

// A save dialog in Basque speaks Basque in its body too, not only in the title it is given.
TEST_F(QtServicesTest, TheFileDialogSpeaksBasque) {
    ASSERT_TRUE(useQtTranslations("eu"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "Fitxategi-&izena:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Utzi");
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"), "Aldatze-data");
    // The Spanish test gets "&Abrir" for this same key, so "&Ireki" shows our Basque text winning
    // over Qt's Spanish.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Ireki");
    // The type column of a folder, as the dialog's file list asks for it.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), "Karpeta");
    auto textos = std::make_shared<QStringList>();
    QTimer::singleShot(0, [textos] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            *textos << dialog->labelText(QFileDialog::FileName)
                    << dialog->labelText(QFileDialog::LookIn)
                    << dialog->labelText(QFileDialog::Accept);
            // Rejecting ends the call without a file, hence the nullopt expected below.
            dialog->reject();
        }
    });
    FileDialogRequest r;
    r.mode = FileDialogRequest::Save;
    r.title = "Gorde PDF gisa";
    r.filter = "PDF dokumentua|*.pdf";
    EXPECT_EQ(FileDialog(r), std::nullopt);
    EXPECT_EQ(*textos, (QStringList{"Fitxategi-&izena:", "Begiratu hemen:", "&Gorde"}));
    // TearDown resets only the captions, so the Basque translation is replaced here.
    useQtTranslations("es");
}

}  // namespace
}  // namespace korva::platform::ui
