#include "shell/phrase_text.h"

#include "platform/line_breaks.h"
#include "shell/screen_kit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace solario {
namespace {

// Characters that may not begin a line: small kana, the long vowel mark, the iteration
// marks and closing punctuation.
bool StaysWithCharacterBefore(char32_t c) {
    static const std::u32string kinds =
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"ｧｨｩｪｫｯｬｭｮーｰ〜～ゝゞヽヾ々"
        U"、。，．,.・：；:;！？!?）〕］｝〉》」』】〙〗｠»)]}”’％%";
    return kinds.find(c) != std::u32string::npos;
}

// Characters that may not end a line: opening brackets and quotes.
bool StaysWithCharacterAfter(char32_t c) {
    static const std::u32string kinds = U"（〔［｛〈《「『【〘〖｟«([{“‘";
    return kinds.find(c) != std::u32string::npos;
}

// A phrase wider than a line, broken between characters where Japanese allows it.
void SplitWidePhrase(const QString& phrase, const QFontMetrics& metrics, int width, QString& line,
                     QStringList& lines) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, phrase);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        const QString piece = phrase.mid(start, end - start);
        const char32_t first = piece.toUcs4().value(0);
        const QString before = line;
        const char32_t last = before.isEmpty() ? 0 : before.toUcs4().constLast();
        const bool mayBreak =
            !before.isEmpty() && !StaysWithCharacterBefore(first) && !StaysWithCharacterAfter(last);
        if (mayBreak && metrics.horizontalAdvance(before + piece) > width) {
            lines.append(before);
            line = piece;
        } else {
            line += piece;
        }
        start = end;
    }
}

// The paragraph cut at the places a line may break: its phrases, in order.
QStringList Phrases(const QString& paragraph) {
    QStringList phrases;
    qsizetype start = 0;
    QList<qsizetype> breaks = LineBreakPositions(paragraph);
    breaks.append(paragraph.size());
    for (qsizetype end : breaks) {
        phrases.append(paragraph.mid(start, end - start));
        start = end;
    }
    return phrases;
}

} // namespace

QStringList PhraseLines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& phrase : Phrases(paragraph)) {
            if (metrics.horizontalAdvance(line + phrase) <= width) {
                line += phrase;
                continue;
            }
            if (!line.isEmpty()) {
                lines.append(line);
                line.clear();
            }
            if (metrics.horizontalAdvance(phrase) <= width)
                line = phrase;
            else
                SplitWidePhrase(phrase, metrics, width, line, lines);
        }
        lines.append(line);
    }
    return lines;
}

PhraseLabel::PhraseLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void PhraseLabel::SetMinimumLines(int lines) {
    minimumLines_ = std::max(lines, 1);
    updateGeometry();
}

void PhraseLabel::SetHeightFromOwnWidth(bool own) {
    ownWidth_ = own;
    updateGeometry();
}

int PhraseLabel::TextWidth(int width) const {
    const QMargins m = contentsMargins();
    return std::max(width - m.left() - m.right() - 2 * margin(), 1);
}

int PhraseLabel::HeightOf(int lines) const {
    const QMargins m = contentsMargins();
    return std::max(lines, minimumLines_) * fontMetrics().lineSpacing() + m.top() + m.bottom() +
           2 * margin();
}

int PhraseLabel::OwnLines() const {
    // Until it is shown the label has no width of its own yet: the lines it needs then
    // would be those of a sliver, and would make the window tall for nothing.
    return isVisible() ? int(Lines().size()) : minimumLines_;
}

QStringList PhraseLabel::Lines() const {
    return PhraseLines(text(), fontMetrics(), TextWidth(width()));
}

bool PhraseLabel::hasHeightForWidth() const {
    return !ownWidth_;
}

int PhraseLabel::heightForWidth(int width) const {
    return HeightOf(int(PhraseLines(text(), fontMetrics(), TextWidth(width)).size()));
}

QSize PhraseLabel::sizeHint() const {
    const int width = QLabel::sizeHint().width();
    return {width, ownWidth_ ? HeightOf(OwnLines()) : heightForWidth(width)};
}

QSize PhraseLabel::minimumSizeHint() const {
    if (ownWidth_)
        return {QLabel::minimumSizeHint().width(), HeightOf(OwnLines())};
    // As narrow as the widest phrase allows, but not narrower than one character.
    int widest = fontMetrics().horizontalAdvance(QStringLiteral("国"));
    for (const QString& paragraph : text().split(u'\n'))
        for (const QString& phrase : Phrases(paragraph))
            widest = std::max(widest, fontMetrics().horizontalAdvance(phrase));
    // As short as its paragraphs each on one line: the layout asks the height for the
    // width it gives.
    const QMargins m = contentsMargins();
    const int width =
        std::min(widest, QLabel::sizeHint().width()) + m.left() + m.right() + 2 * margin();
    return {width, HeightOf(int(text().count(u'\n')) + 1)};
}

void PhraseLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QStringList lines = PhraseLines(text(), fontMetrics(), room.width());
    const int spacing = fontMetrics().lineSpacing();
    const int height = int(lines.size()) * spacing;
    const Qt::Alignment align = alignment();
    int top = room.top();
    if (align & Qt::AlignBottom)
        top = room.bottom() + 1 - height;
    else if (align & Qt::AlignVCenter)
        top = room.top() + (room.height() - height) / 2;
    const int horizontal = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    for (qsizetype i = 0; i < lines.size(); ++i)
        style()->drawItemText(&painter,
                              QRect(room.left(), top + int(i) * spacing, room.width(), spacing),
                              horizontal, palette(), isEnabled(), lines[i], foregroundRole());
}

void PhraseLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // A label that sizes itself by its own width asks again when its lines change.
    const int lines = OwnLines();
    if (ownWidth_ && lines != shownLines_)
        updateGeometry();
    shownLines_ = lines;
}

void PhraseLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (ownWidth_)
        updateGeometry();
}

void PhraseLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

PhraseLabel* MakePhraseLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new PhraseLabel(QtLineBreaks(text), parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace solario
