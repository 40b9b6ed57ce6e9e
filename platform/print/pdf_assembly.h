#pragma once
// A PDF document written as its pages come (inside platform/print), so that what is kept in
// memory does not grow with the pages. The pages' own drawing comes in pieces, PDF files of a
// few hundred pages each written by QPdfWriter, which may hold the pages of several documents
// (a printer's jobs); the document's pages of a piece are copied into it as soon as the piece is
// complete, and each page background, drawn once into a one-page PDF of its own, is one form
// XObject of the document that every page having it draws where it was drawn. A sheet of the
// document may gather several pages of a piece: what was drawn before its background, the
// background, what was drawn after it. Pieces and backgrounds are read once (PdfSource),
// whatever the number of documents that copy from them.
//
// The document is written under a hidden name beside its file (".<name>.<random>", named for
// the next start's clean-up should the program be killed meanwhile) and takes the file's name
// only when it is whole and on the disk: a document that is not finished, or a program killed
// half-way, leaves the file of that name as it was. The writing itself is done by the module
// that the first document opens (pdf_module.h).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korva::platform::print {

class PdfAssemblyModule;
class PdfSourceModule;

// A PDF file that documents copy from: a piece of their pages, or a page background drawn into a
// one-page PDF (PdfAssembly::addPages, addForm). The module reads it at its first use and keeps
// what it made of it (a background's form with its content compressed), whatever the number of
// documents that copy from it; its uses, on any thread, go one at a time. The file must stay
// while the object lives.
class PdfSource {
public:
    explicit PdfSource(const QString& pdf);
    ~PdfSource();
    PdfSource(const PdfSource&) = delete;
    PdfSource& operator=(const PdfSource&) = delete;

private:
    friend class PdfAssembly;
    std::unique_ptr<PdfSourceModule> m_module;  // null when the module is missing
};

class PdfAssembly {
public:
    // What lies on a sheet, in the order drawn: the next page of its piece, or a form's index.
    static constexpr int32_t kSheet = -2;  // begins the next sheet
    static constexpr int32_t kPage = -1;

    // `title`: the document's title; empty, that of its first piece.
    explicit PdfAssembly(const QString& output, const QString& title = {});
    // A document not finished leaves nothing: its hidden file goes.
    ~PdfAssembly();
    PdfAssembly(const PdfAssembly&) = delete;
    PdfAssembly& operator=(const PdfAssembly&) = delete;

    // Begins the document. One that cannot be begun (the module missing, a read-only file or
    // no regular file of that name, a folder that is missing or may not be written) is a
    // run-time failure whose description names the module or the file (pdfFailureTexts); no
    // file is touched then, nor made.
    void open();
    // The first page of a PDF file (a background drawn on a page of the document's size) as a
    // form XObject of the document, written now; its index, -1 when it cannot be read.
    int addForm(PdfSource& pdf);
    // Copies sheets of a piece: `layers` gives, sheet after sheet (each begun by kSheet), their
    // pages (kPage: the piece's pages in their order, from its page `first`, counted from 0) and
    // forms. False on failure.
    bool addPages(PdfSource& piece, size_t first, const std::vector<int32_t>& layers);
    // Writes the page tree, the catalog and the cross-reference table (the creator and the
    // other entries of the document's information are those of its first piece, and so is the
    // title unless the document has one of its own), waits until the document is on the disk
    // and gives it the file's name, with the permissions and group of the file it replaces (a
    // private file stays private), else those that its folder gives a file made there. False
    // when it could not be written whole: the file of that name stays as it was.
    bool finish();

private:
    void discard();
    std::string m_file;    // the file the document replaces (where a link of its name points)
    std::string m_hidden;  // the document being written
    QString m_title;
    std::unique_ptr<PdfAssemblyModule> m_module;
};

}  // namespace korva::platform::print
