/*
 * Draws the grid's column headings wrapped between phrases and keeps the heading row as tall as
 * the tallest visible heading. HeadingLines breaks a heading at its section's width, less the
 * padding and, on the sort column, the arrow's room. sectionSizeFromContents turns the line count
 * into a height, NeededHeight takes the largest over visible sections, and FitHeightToHeadings
 * applies it whenever a section is resized or the sort indicator moves. paintSection lets the
 * style draw the frame and arrow without text, then draws the wrapped lines itself, so what is
 * painted matches what was measured.
 */
#include "result_list/list_header.h"

#include "shell/phrase_text.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace solario {
namespace {

constexpr int kPadding = 4; // each side, inside the section's frame

} // namespace

WrappingHeader::WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setHighlightSections(false);
    setSectionsClickable(true);
    // A resize changes the text width directly, and a sort indicator change adds or removes the
    // arrow's room; either can change the line count, so the height is refitted.
    connect(this, &QHeaderView::sectionResized, this, [this] { FitHeightToHeadings(); });
    connect(this, &QHeaderView::sortIndicatorChanged, this, [this] { FitHeightToHeadings(); });
}

QString WrappingHeader::HeadingText(int logicalIndex) const {
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

int WrappingHeader::ArrowRoom() const {
    return style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this) + kPadding;
}

QStringList WrappingHeader::HeadingLines(int logicalIndex, int width) const {
    const int arrow =
        isSortIndicatorShown() && sortIndicatorSection() == logicalIndex ? ArrowRoom() : 0;
    // The floor of 1 keeps a very narrow column from passing a zero or negative width: a 6-pixel
    // column with padding 4 a side gives -2 before the floor.
    return PhraseLines(HeadingText(logicalIndex), fontMetrics(),
                       std::max(width - 2 * kPadding - arrow, 1));
}

QSize WrappingHeader::sectionSizeFromContents(int logicalIndex) const {
    const int width = sectionSize(logicalIndex);
    // The width is returned as it stands, so only the height follows the text: for example, 3
    // lines at a spacing of 15 give 3 × 15 + 8 = 53.
    return {width, int(HeadingLines(logicalIndex, width).size()) * fontMetrics().lineSpacing() +
                       2 * kPadding};
}

int WrappingHeader::NeededHeight() const {
    // The floor is one text line plus padding, so a header with no columns, or only hidden ones,
    // still keeps a row.
    int height = fontMetrics().height() + 2 * kPadding;
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i))
            height = std::max(height, sectionSizeFromContents(i).height());
    return height;
}

void WrappingHeader::FitHeightToHeadings() {
    const int needed = NeededHeight();
    // Setting only on a change avoids a relayout for every resize that leaves the height as it
    // was.
    if (height() != needed)
        setFixedHeight(needed);
}

void WrappingHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text.clear(); // drawn below, wrapped
    const bool marked = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    // Ascending order shows the style's SortDown mark and descending shows SortUp.
    if (marked)
        option.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                   ? QStyleOptionHeader::SortDown
                                   : QStyleOptionHeader::SortUp;
    // The style leaves the painter clipped to nothing when it had no clip before.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    // This uses the same width rule as sectionSizeFromContents, so the painted lines fit the
    // height that was measured for them.
    const QString text = HeadingLines(logicalIndex, rect.width()).join(u'\n');
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    // The arrow of the sort column keeps the right of the heading to itself.
    const int arrow = marked ? ArrowRoom() : 0;
    painter->drawText(rect.adjusted(kPadding, kPadding, -kPadding - arrow, -kPadding),
                      Qt::AlignCenter, text);
    painter->restore();
}

} // namespace solario
