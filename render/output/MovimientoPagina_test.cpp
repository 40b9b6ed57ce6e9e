// The print preview and the document viewer show their pictures (paging buttons, move pad)
// whether they run in the main program's folder or in the print program's, MODIMP/ beneath it.
#include "render/output/MovimientoPagina.h"

#include <gtest/gtest.h>

#include <string>

#include "render/documents/F_DOC_KVO.h"
#include "render/output/F_PREVIEW.h"
#include "testing/captions.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

// The paging buttons carry a picture and no text; the arrows and their highlights a picture.
void expectPictures(const ui::Form& ventana, std::initializer_list<int32_t> botones, bool flechas) {
    for (int32_t i : botones) {
        SCOPED_TRACE(i);
        auto* boton = dynamic_cast<ui::CommandButton*>(&ventana.control("cmdPaginacion", i));
        ASSERT_NE(boton, nullptr);
        EXPECT_FALSE(boton->Picture().empty());
        EXPECT_EQ(boton->Caption(), "");
    }
    if (!flechas) return;
    for (const char* nombre : {"imgMover", "imgAzul"})
        for (int32_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(nombre) + std::to_string(i));
            auto* imagen = dynamic_cast<ui::Image*>(&ventana.control(nombre, i));
            ASSERT_NE(imagen, nullptr);
            EXPECT_FALSE(imagen->Picture().empty());
        }
}

TEST(MovimientoPagina, ThePreviewAndTheViewerFindTheirPicturesInEitherProgramsFolder) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    for (const std::string& carpeta :
         {korva::testing::stageDir(), korva::testing::stageDir() + "/MODIMP"}) {
        SCOPED_TRACE(carpeta);
        korva::testing::ProgramFolder programa(carpeta);
        EXPECT_NE(movimiento_pagina::strImagen("preview_primera.svg"), "");
        EXPECT_EQ(movimiento_pagina::strImagen("no_existe.svg"), "");
        F_PREVIEW preview;
        expectPictures(preview, {0, 1, 2, 3, 4, 6}, true);
        F_DOC_KVO visor;
        expectPictures(visor, {0, 1, 2, 3, 4, 6}, true);
    }
}

}  // namespace
}  // namespace korva
