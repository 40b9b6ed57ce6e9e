#include "platform/ui/fitted_path.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <climits>

#include "platform/ui/controls.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {

// Whether the label shows the text whole: on its one line, or, for a label that breaks its
// text at the words, with every word as wide as a line at most and the lines in its height
// (a last line whose descent is cut still reads whole).
bool fits(const QLabel& l, const QFontMetrics& fm, const QRect& room, const QString& text) {
    if (!l.wordWrap()) return fm.horizontalAdvance(text) <= room.width();
    static const QRegularExpression blanks("\\s+");
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > room.width()) return false;
    const QRect lines = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                        Qt::TextWordWrap | l.alignment(), text);
    return lines.height() - fm.descent() <= room.height();
}

}  // namespace

std::string fittedPath(const Label& label, const std::string& path) {
    const auto* l = qobject_cast<const QLabel*>(label.widget());
    if (!l) return path;
    const QFontMetrics fm(l->font());
    const QRect room =
        l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QString whole = q(path);
    if (fits(*l, fm, room, whole)) return path;
    QStringList parts = whole.split('/');
    const QString ellipsis = QString::fromUtf8("…");
    while (parts.size() > 1) {
        parts.removeFirst();
        const QString shown = ellipsis + "/" + parts.join('/');
        if (fits(*l, fm, room, shown)) return utf8(shown);
    }
    return utf8(
        fm.elidedText(parts.isEmpty() ? whole : parts.last(), Qt::ElideMiddle, room.width()));
}

}  // namespace korva::platform::ui
