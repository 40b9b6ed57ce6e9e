#pragma once
// Between the programs and the module "korva_pdf.so" that writes their PDF documents with
// qpdf (pdf_module.cpp; inside platform/print): the module is opened at the first document
// (pdf_assembly.cpp), so that a start loads neither qpdf nor the libraries of cryptography
// and images that it brings. The module gives two functions: kNewPdfAssembly, which makes the
// writer of one document, and kNewPdfSource, which makes what documents copy from a PDF file;
// the program deletes what they make.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/print/pdf_assembly.h"

namespace korva::platform::print {

// A PDF file that documents copy from, as PdfSource describes it: read once, at its first
// use, whatever the number of documents that copy from it; its uses, on any thread, go one at
// a time.
class PdfSourceModule {
public:
    virtual ~PdfSourceModule() = default;
};

// The writer of one document, as PdfAssembly describes it. The sources it takes are the
// module's own.
class PdfAssemblyModule {
public:
    virtual ~PdfAssemblyModule() = default;
    virtual bool open() = 0;
    virtual int addForm(PdfSourceModule& pdf) = 0;
    virtual bool addPages(PdfSourceModule& piece, size_t first,
                          const std::vector<int32_t>& layers) = 0;
    virtual bool finish() = 0;
};

// The module's file name, and the names and types of its functions.
inline constexpr const char* kPdfModule = "korva_pdf.so";
inline constexpr const char* kNewPdfAssembly = "korva_new_pdf_assembly";
inline constexpr const char* kNewPdfSource = "korva_new_pdf_source";
// `title`: the document's title; empty, that of its first piece.
using NewPdfAssembly = PdfAssemblyModule*(const QString& output, const QString& title);
using NewPdfSource = PdfSourceModule*(const QString& pdf);

}  // namespace korva::platform::print
