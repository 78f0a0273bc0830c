/*
 * Builds what every notice of an empty search shares. The constructor lays the banner and the
 * headline row (the info label beside the print and back buttons) on the page layout.
 * BuildCautions returns a section with the warning, the caution cases and three document buttons,
 * which the subclass places itself. Printing is left to each subclass, while back and the document
 * buttons are handled here. The three document buttons stay null, and their slots unconnected,
 * until BuildCautions is called.
 */
#include "shell/notice_screen.h"

#include "data/search_conditions.h"
#include "shell/phrase_text.h"
#include "shell/screen_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace solario {

NoticeScreen::NoticeScreen(AppState& state, Platform& platform, const QString& title,
                           const QString& objectName)
    : Screen(state, platform, title), page_(new QVBoxLayout(this)) {
    setObjectName(objectName);
    QLabel* banner = MakeBanner(this);
    banner->setFixedHeight(Twips(*this, 600));
    page_->addWidget(banner);
    auto* top = new QHBoxLayout;
    // The headline starts with no text; being a phrase label, it wraps between phrases instead of
    // inside a word.
    Label_info = MakePhraseLabel(this, QStringLiteral("Label_info"), QString());
    Label_info->setFont(ScaledFont(Label_info->font(), 1.3, true));
    Command_ReportOut =
        MakeButton(QStringLiteral("Command_ReportOut"), QStringLiteral("検索結果の印刷"));
    CommandExit = MakeButton(QStringLiteral("CommandExit"), QStringLiteral("戻る"));
    // Both buttons share one minimum size in twips, so they line up whatever their captions.
    for (QPushButton* b : {Command_ReportOut, CommandExit})
        b->setMinimumSize(Twips(*this, 1700), Twips(*this, 495));
    top->addWidget(Label_info, 1);
    top->addWidget(Command_ReportOut, 0, Qt::AlignTop);
    top->addWidget(CommandExit, 0, Qt::AlignTop);
    page_->addLayout(top);
    connect(Command_ReportOut, &QPushButton::clicked, this, &NoticeScreen::Command_ReportOut_Click);
    connect(CommandExit, &QPushButton::clicked, this, &NoticeScreen::CommandExit_Click);
    // Only these two buttons exist yet; the document buttons get their own key handler in
    // BuildCautions.
    InstallKeyHandler({Command_ReportOut, CommandExit});
}

QVBoxLayout* NoticeScreen::BuildCautions(const QString& afterCases) {
    // The warning runs across the whole notice, so that it never breaks inside a word;
    // the cases and the document buttons stand side by side below it.
    auto* section = new QVBoxLayout;
    auto* cautions = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    QLabel* warn = MakePhraseLabel(this, QStringLiteral("Label7"), kCautionHeadline);
    warn->setFont(ScaledFont(warn->font(), 1.0, true));
    section->addWidget(warn);
    section->addLayout(cautions);
    texts->addWidget(MakeLabel(this, QStringLiteral("Label8"), kCautionCases[0]));
    texts->addWidget(MakeLabel(this, QStringLiteral("Label9"), kCautionCases[1]));
    texts->addWidget(MakeLabel(this, QStringLiteral("Label10"), kCautionCases[2]));
    // An empty afterCases adds no line, so the cases column then holds exactly three labels.
    if (!afterCases.isEmpty())
        texts->addWidget(MakeLabel(this, QStringLiteral("Label6"), afterCases));
    texts->addStretch();
    cautions->addLayout(texts, 1);
    auto* documents = new QVBoxLayout;
    Command_kenzai_info = MakeButton(QStringLiteral("Command_kenzai_info"), kRegisteredInfoCaption);
    Command_shiyou_bui = MakeButton(QStringLiteral("Command_shiyou_bui"),
                                    QStringLiteral("施工部位・使われ方について"));
    Command_ryutu_kikan = MakeButton(QStringLiteral("Command_ryutu_kikan"),
                                     QStringLiteral("製造期間と竣工（改修）年について"));
    for (QPushButton* b : {Command_kenzai_info, Command_shiyou_bui, Command_ryutu_kikan}) {
        b->setMinimumWidth(Twips(*this, 3600));
        documents->addWidget(b);
    }
    // Only the first document button is given room for two lines of caption; the other two keep
    // their own height.
    Command_kenzai_info->setMinimumHeight(TwoLinesHeight(*this));
    cautions->addLayout(documents);
    connect(Command_kenzai_info, &QPushButton::clicked, this,
            &NoticeScreen::Command_kenzai_info_Click);
    connect(Command_shiyou_bui, &QPushButton::clicked, this,
            &NoticeScreen::Command_shiyou_bui_Click);
    connect(Command_ryutu_kikan, &QPushButton::clicked, this,
            &NoticeScreen::Command_ryutu_kikan_Click);
    InstallKeyHandler({Command_kenzai_info, Command_shiyou_bui, Command_ryutu_kikan});
    // The section has no parent layout yet, so the caller must add it somewhere, such as to
    // Page(), for it to show.
    return section;
}

void NoticeScreen::CommandExit_Click() {
    Unload();
}

void NoticeScreen::Command_kenzai_info_Click() {
    OpenDocumentOf(s_.DocRegisteredInfo);
}

void NoticeScreen::Command_shiyou_bui_Click() {
    OpenDocumentOf(s_.DocPartsInfo);
}

void NoticeScreen::Command_ryutu_kikan_Click() {
    OpenDocumentOf(s_.DocPeriodInfo);
}

} // namespace solario
