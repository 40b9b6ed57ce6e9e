#pragma once
// Between the programs and the module "korva_pdf.so" that writes their PDF documents with
// qpdf (pdf_module.cpp; inside platform/print): the module is opened at the first document
// (pdf_assembly.cpp), so that a start loads neither qpdf nor the libraries of cryptography
// and images that it brings. The module gives one function, kNewPdfAssembly, which makes
// the writer of one document; the program deletes it.
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/print/pdf_assembly.h"

namespace korva::platform::print {

// The writer of one document, as PdfAssembly describes it.
class PdfAssemblyModule {
public:
    virtual ~PdfAssemblyModule() = default;
    virtual bool open() = 0;
    virtual int addForm(const QString& pdf) = 0;
    virtual bool addPiece(const QString& piece, const std::vector<int32_t>& layers) = 0;
    virtual bool finish() = 0;
};

// The module's file name, and the name and type of its function.
inline constexpr const char* kPdfModule = "korva_pdf.so";
inline constexpr const char* kNewPdfAssembly = "korva_new_pdf_assembly";
using NewPdfAssembly = PdfAssemblyModule*(const QString& output);

}  // namespace korva::platform::print
