#pragma once

#include <QLabel>
#include <QStringList>

class QFontMetrics;

namespace solario {

// The lines a text takes in the given width: lines break between phrases (Japanese
// breaks inside a word such as スレート or 品番 otherwise), and at the text's own line
// breaks. A phrase wider than a whole line is broken between characters, but never
// before a small kana, a long vowel mark or closing punctuation, which belong to the
// character before them.
QStringList PhraseLines(const QString& text, const QFontMetrics& metrics, int width);

// A label of plain text that wraps between phrases, and is as tall as its lines need:
// nothing of it is ever cut. text() stays the text as set.
class PhraseLabel : public QLabel {
public:
    explicit PhraseLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Keeps room for this many lines, so that rows stand still while texts change.
    void SetMinimumLines(int lines);
    // The label takes its height from its current width instead of asking the layout for
    // a height for each width (a grid gives such a label too little).
    void SetHeightFromOwnWidth(bool own);
    // The lines as they show at the label's width.
    QStringList Lines() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int OwnLines() const;
    int TextWidth(int width) const;
    int HeightOf(int lines) const;
    int minimumLines_ = 1;
    bool ownWidth_ = false;
    int shownLines_ = 0;
};

// A phrase-wrapped label of plain text; a caption's line breaks become Qt's.
PhraseLabel* MakePhraseLabel(QWidget* parent, const QString& objectName, const QString& text);

} // namespace solario
