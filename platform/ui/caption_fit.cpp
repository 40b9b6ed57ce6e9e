/*
 * Looks for captions too large for their widgets by walking a widget tree. Both clippedCaptions
 * overloads build a Checker, one with the form's widget-to-control map and the other with an empty
 * map, and let it visit the widgets below the top one. Each widget goes to the measuring method
 * for its Qt class, which works out the pixels needed and available. These pass through a single
 * report step that keeps only the misfits, and describe turns the collected list into text. The
 * map supplies the names and tells which tables are grids, so without it the grid headings are not
 * measured.
 */
#include "platform/ui/caption_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <map>

#include "platform/ui/caption_button.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {

// The text without the access-key marks ("&&" is one "&").
QString withoutMnemonic(const QString& s) {
    // A mark is skipped and the character after it is copied unseen, so "&Abrir" gives "Abrir" and
    // "A && B" gives "A & B". A single "&" at the very end has nothing to mark and stays.
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
        }
        out += s[i];
    }
    return out;
}

// The text without a leader of dots after it (" . . . ."): a leader fills whatever room the
// control leaves, and its end is clipped on purpose.
QString withoutLeader(const QString& s) {
    // Four dots or more make a leader, so the three of an ellipsis are measured with the text.
    // "Total . . . ." is cut back to "Total", while a text that is nothing but dots is kept whole
    // because its match starts at 0.
    static const QRegularExpression leader("(\\s*\\.){4,}\\s*$");
    QString out = s;
    const auto m = leader.match(out);
    if (m.hasMatch() && m.capturedStart() > 0) out.truncate(m.capturedStart());
    return out;
}

// The widest line of a text.
int textWidth(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// Lives for one call: walk fills the clipped list, which the caller then reads. The controls in
// the map are not owned and must outlive the walk.
class Checker {
public:
    explicit Checker(std::map<const QWidget*, Control*> controls)
        : m_controls(std::move(controls)) {}

    void walk(const QWidget& top) {
        for (const QWidget* w : top.findChildren<QWidget*>()) {
            // Visibility is asked relative to the window, so a window not yet shown can be checked
            // too, while a control hidden by itself or by its parent stays out.
            if (!w->isVisibleTo(top.window()) || w->width() <= 0) continue;
            check(*w);
        }
    }

    std::vector<ClippedCaption> clipped;

private:
    std::string nameOf(const QWidget& w) const {
        auto it = m_controls.find(&w);
        // Without an entry of its own the widget is an inner part or a stranger: it takes the
        // nearest known ancestor's name plus its Qt class, and with no such ancestor its object
        // name or, if that is empty, its class.
        if (it == m_controls.end()) {
            // A part of a control: named after the nearest control above it.
            for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget()) {
                auto up = m_controls.find(p);
                if (up != m_controls.end())
                    return label(*up->second) + "/" + w.metaObject()->className();
            }
            return w.objectName().isEmpty() ? w.metaObject()->className() : utf8(w.objectName());
        }
        return label(*it->second);
    }
    static std::string label(const Control& c) {
        std::string s = c.Name();
        if (c.arrayIndex() >= 0) s += "(" + std::to_string(c.arrayIndex()) + ")";
        return s;
    }
    void report(const QWidget& w, const QString& text, int needed, int available) {
        // An exact fit counts as shown: 40 pixels needed in 40 is no misfit, 41 is.
        if (needed <= available) return;
        clipped.push_back({nameOf(w), utf8(text), needed, available});
    }

    void check(const QWidget& w) {
        // Widgets of other classes match nothing and are passed over without a report.
        if (auto* b = qobject_cast<const QPushButton*>(&w)) return button(*b);
        if (auto* c = qobject_cast<const QCheckBox*>(&w))
            return box(*c, QStyle::SE_CheckBoxContents);
        if (auto* r = qobject_cast<const QRadioButton*>(&w))
            return box(*r, QStyle::SE_RadioButtonContents);
        if (auto* l = qobject_cast<const QLabel*>(&w)) return labelText(*l);
        if (auto* g = qobject_cast<const QGroupBox*>(&w)) return group(*g);
        if (auto* t = qobject_cast<const QTreeWidget*>(&w)) return tree(*t);
        if (auto* t = qobject_cast<const QTableWidget*>(&w)) return table(*t);
    }

    // A text broken into lines at its words: each word must fit the width, and the lines
    // the height (a last line whose descent is cut still reads whole).
    void wrapped(const QWidget& w, const QString& text, const QFontMetrics& fm, const QRect& room,
                 int alignment) {
        int widest = 0;
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
        // Width and height are reported separately, so a caption that fails both appears twice in
        // the list, once with widths and once with heights.
        report(w, text, widest, room.width());
        // The rectangle is as wide as the room but practically endless in height, so that the
        // result tells how tall the broken text wants to be. If it comes to 30 pixels and the
        // descent is 3, then 27 must fit.
        const QRect lines = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                            Qt::TextWordWrap | alignment, text);
        report(w, text, lines.height() - fm.descent(), room.height());
    }

    void button(const QPushButton& b) {
        const QString text = withoutMnemonic(b.text());
        if (text.isEmpty()) return;
        // CaptionButton declares no Q_OBJECT, so qobject_cast could not tell it from a plain
        // QPushButton. With an icon it is measured on one line, like the others.
        if (auto* c = dynamic_cast<const CaptionButton*>(&b); c && b.icon().isNull())
            return wrapped(b, text, b.fontMetrics(), c->captionRect(), Qt::AlignCenter);
        QStyleOptionButton opt;
        opt.initFrom(&b);
        opt.text = b.text();
        const QRect contents = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
        report(b, text, textWidth(b.fontMetrics(), text), contents.width());
    }

    void box(const QAbstractButton& b, QStyle::SubElement element) {
        const QString text = withoutMnemonic(b.text());
        if (text.isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(&b);
        opt.text = b.text();
        const QRect contents = b.style()->subElementRect(element, &opt, &b);
        // The style's contents may reach past the widget, where nothing is drawn. QRect's right
        // edge is inclusive, hence the 1 taken off and added back: contents from 20 to 75 in a
        // widget 60 wide end at 59 and leave 40 pixels.
        const int right = std::min(contents.right(), b.width() - 1);
        report(b, text, textWidth(b.fontMetrics(), text), right - contents.left() + 1);
    }

    void labelText(const QLabel& l) {
        const QString text = withoutLeader(l.text());
        // Rich text is left out because its markup would be measured as if it were words.
        if (text.trimmed().isEmpty() || l.textFormat() == Qt::RichText) return;
        const QRect room =
            l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
        const QFontMetrics fm = l.fontMetrics();
        if (!l.wordWrap()) {
            report(l, text, textWidth(fm, text), room.width());
            return;
        }
        wrapped(l, text, fm, room, static_cast<int>(l.alignment()));
    }

    void group(const QGroupBox& g) {
        const QString text = withoutMnemonic(g.title());
        if (text.isEmpty()) return;
        QStyleOptionGroupBox opt;
        opt.initFrom(&g);
        opt.text = g.title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.lineWidth = 1;
        const QRect label =
            g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
        // The title starts where the style puts it and must end inside the frame.
        report(g, text, label.left() + textWidth(g.fontMetrics(), text), g.width() - label.left());
    }

    void tree(const QTreeWidget& t) {
        const QHeaderView* h = t.header();
        if (!h || h->isHidden()) return;
        const QTreeWidgetItem* header = t.headerItem();
        const int margin = t.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < t.columnCount(); ++c) {
            const int size = h->sectionSize(c);
            const QString text = header->text(c);
            if (h->isSectionHidden(c) || size <= 0 || text.isEmpty()) continue;
            // The text has a margin on each side, and an icon adds its own width and one more
            // margin: 50 pixels of text with margins of 4 need 58, or 78 with an icon of 16.
            int needed = h->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (!header->icon(c).isNull())
                needed += t.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, h) + margin;
            report(t, text, needed, size);
        }
    }

    void table(const QTableWidget& t) {
        int fixed = 0;
        auto it = m_controls.find(&t);
        // Only a FlexGrid known to the map has heading rows; for other tables the count stays 0
        // and the loop below does nothing.
        if (it != m_controls.end())
            if (auto* grid = dynamic_cast<FlexGrid*>(it->second)) fixed = grid->FixedRows();
        // Qt's item delegate insets the text by this metric plus one pixel on each side: with a
        // metric of 2, a column of 60 leaves 54.
        const int margin = t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1;
        for (int r = 0; r < fixed && r < t.rowCount(); ++r) {
            for (int c = 0; c < t.columnCount(); ++c) {
                const QTableWidgetItem* item = t.item(r, c);
                const int size = t.columnWidth(c);
                if (!item || t.isColumnHidden(c) || size <= 0 || item->text().isEmpty()) continue;
                const QFontMetrics fm(item->font());
                // Headings wrap at their words (the grid draws its cells so).
                wrapped(t, item->text(), fm, QRect(0, 0, size - 2 * margin, t.rowHeight(r)),
                        Qt::AlignLeft);
            }
        }
    }

    std::map<const QWidget*, Control*> m_controls;
};

std::map<const QWidget*, Control*> controlsOf(const Form& form) {
    std::map<const QWidget*, Control*> m;
    // Controls without a widget cannot clip anything and would all share the null key, so they are
    // left out.
    for (Control* c : form.Controls())
        if (c && c->widget()) m[c->widget()] = c;
    return m;
}

}  // namespace

std::vector<ClippedCaption> clippedCaptions(const Form& form) {
    Checker checker(controlsOf(form));
    if (form.window()) checker.walk(*form.window());
    return checker.clipped;
}

std::vector<ClippedCaption> clippedCaptions(const QWidget& top) {
    Checker checker({});
    checker.walk(top);
    return checker.clipped;
}

std::string describe(const std::vector<ClippedCaption>& clipped) {
    std::string out;
    for (const auto& c : clipped)
        out += c.control + ": '" + c.text + "' needs " + std::to_string(c.needed) + " px, has " +
               std::to_string(c.available) + " px\n";
    return out;
}

}  // namespace korva::platform::ui
