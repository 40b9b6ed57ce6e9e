/*
 * Two guards change process-wide state, the application's font and the program folder, until they
 * are destroyed; the check measures a form under whatever is set at that moment. So the guards
 * must outlive the check.
 */
#include "testing/captions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>

#include "platform/fs/folders.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_services.h"
#include "testing/support.h"

namespace korva::testing {

ProgramFont::ProgramFont() { platform::ui::installProgramFont(); }
ProgramFont::~ProgramFont() { QApplication::setFont(QFont()); }

// The initializer reads the old folder before the body replaces it, so nested objects restore
// correctly in reverse order.
ProgramFolder::ProgramFolder(const std::string& p_strCarpeta)
    : m_strAnterior(platform::fs::programFolder()) {
    platform::fs::setProgramFolder(p_strCarpeta.empty() ? stageDir() : p_strCarpeta);
}
ProgramFolder::~ProgramFolder() { platform::fs::setProgramFolder(m_strAnterior); }

void expectCaptionsWhole(const platform::ui::Form& p_frm, const std::string& p_strPantalla) {
    platform::ui::DoEvents();
    if (const char* carpeta = std::getenv("KORVA_CAPTURAS"); carpeta && p_frm.window()) {
        // Counts across calls, so a window checked twice gets two pictures, such as 1_x.png and
        // 2_x.png.
        static int n = 0;
        p_frm.window()->grab().save(QString::fromStdString(
            std::string(carpeta) + "/" + std::to_string(++n) + "_" + p_strPantalla + ".png"));
    }
    const auto cortados = platform::ui::clippedCaptions(p_frm);
    EXPECT_TRUE(cortados.empty()) << p_strPantalla << "\n" << platform::ui::describe(cortados);
}

}  // namespace korva::testing
