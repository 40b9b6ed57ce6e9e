#pragma once
// The backgrounds of a PDF document's pages, one copy each per document (inside
// platform/print). The pages' own drawing is written by QPdfWriter without their backgrounds;
// each background is drawn once, at the place and on the page layout it has, into a one-page
// PDF of its own; when the document is finished (qpdf) every background becomes one form
// XObject that each page using it draws first.
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/print/backgrounds.h"

namespace korva::platform::print {

class PdfBackgrounds {
public:
    PdfBackgrounds();
    ~PdfBackgrounds();
    PdfBackgrounds(const PdfBackgrounds&) = delete;
    PdfBackgrounds& operator=(const PdfBackgrounds&) = delete;

    // Page `page` (from 0) of a document written with `layout` at `resolution` dots per inch
    // has `background` drawn over `target` (in the writer's dots) before anything else; false
    // when its PDF cannot be written.
    bool add(int page, const std::shared_ptr<const Background>& background, const QRectF& target,
             const QPageLayout& layout, int resolution);
    bool empty() const { return m_pages.empty(); }

    // Writes `output`: the pages of `foreground` (the pages' own drawing) with their
    // backgrounds laid under. False when it could not be written whole.
    bool write(const QString& foreground, const QString& output);

private:
    QTemporaryDir m_folder;
    // A background as drawn: the drawing (kept, so that the key stays its own), where, and the
    // page's orientation and size.
    using Key = std::tuple<std::shared_ptr<const Background>, double, double, double, double, int,
                           double, double>;
    std::map<Key, int> m_drawn;                // the index of its PDF
    std::vector<QString> m_files;              // the one-page PDF of each background drawn
    std::vector<std::pair<int, int>> m_pages;  // page, background
};

}  // namespace korva::platform::print
