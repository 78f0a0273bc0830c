/*
 * Builds the three notices that end the search by usage when nothing suitable is found, all from
 * one UsageNotice class whose kind picks the layout. MakeUsageNotice constructs the matching
 * subclass and calls Form_Load, so the caller gets widgets already filled from the condition
 * copies in the application state. The constructor lays out the conditions frame, then either the
 * insulation reference or the cautions. Form_Load must come after the constructor because it
 * writes into the labels made there. Function keys and the print command switch on the same kind
 * to pick their handlers and report layouts.
 */
#include "search_usage/form_error_usage.h"

#include "reports/report_layout.h"
#include "shell/print_report.h"
#include "shell/phrase_text.h"
#include "shell/screen_kit.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace solario {
std::unique_ptr<UsageNotice> MakeUsageNotice(AppState& s, Platform& platform,
                                             UsageNoticeKind kind) {
    std::unique_ptr<UsageNotice> notice;
    switch (kind) {
    case UsageNoticeKind::NothingFound:
        notice = std::make_unique<Form_Error_1>(s, platform);
        break;
    case UsageNoticeKind::Insulation:
        notice = std::make_unique<Form_Error_1_1>(s, platform);
        break;
    case UsageNoticeKind::NoProduct:
        notice = std::make_unique<Form_Error_2>(s, platform);
        break;
    }
    // Form_Load runs here, so each notice returned already shows the stored conditions.
    notice->Form_Load();
    return notice;
}

UsageNotice::UsageNotice(AppState& state, Platform& platform, UsageNoticeKind kind,
                         const QString& objectName)
    : NoticeScreen(state, platform, QStringLiteral("【ソラリオ】【使用状態からの検索】"),
                   objectName),
      kind_(kind) {
    // One line as it stands; the notice without products says it on two lines, set when
    // it loads.
    if (kind != UsageNoticeKind::NoProduct)
        Label_info->setText(QString(kNoHitSentence).remove(u'\r'));
    // The conditions frame comes first. The insulation notice follows it with reference materials
    // and no cautions. The no-product notice passes an empty string instead of the re-check
    // sentence, because its own re-check lines sit inside the conditions frame.
    QVBoxLayout& page = Page();
    page.addWidget(BuildConditions());
    if (kind == UsageNoticeKind::Insulation)
        BuildInsulationReference(page);
    else
        page.addLayout(BuildCautions(
            kind == UsageNoticeKind::NoProduct
                ? QString()
                : QStringLiteral("いまいちど、入力内容にお間違いがないかご確認ください。")));
    // The stretch keeps the sections packed at the top when the window grows.
    page.addStretch();
    KeepLaidOutWidth(11400);
    CommandExit->setFocus();
}

// The input, repeated. The caption labels carry each screen's own names.
QGroupBox* UsageNotice::BuildConditions() {
    // The caption labels' object names differ per kind, and names[0] to names[4] are used as the
    // heading, the years caption, the first 年, the second 年 and the tilde. For example, the
    // insulation notice names its heading Label4 and its tilde Label11.
    const QStringList names = kind_ == UsageNoticeKind::Insulation
                                  ? QStringList{"Label4", "Label6", "Label8", "Label9", "Label11"}
                              : kind_ == UsageNoticeKind::NoProduct
                                  ? QStringList{"Label1", "Label2", "Label4", "Label17", "Label16"}
                                  : QStringList{"Label1", "Label2", "Label4", "Label12", "Label11"};
    Frame1 = new QGroupBox(QStringLiteral("入力内容確認"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    // Column 1 takes all spare width, so the value labels grow while the captions stay narrow.
    f1->setColumnStretch(1, 1);
    f1->addWidget(
        MakeLabel(Frame1, names[0], QStringLiteral("あなたの入力した内容は下記のとおりです")), 0, 0,
        1, 2);
    // The years row reads from, 年, ～, to, 年. The two value labels start empty until Form_Load
    // fills them.
    auto* years = new QHBoxLayout;
    Label_shunkou_nen_from = MakeLabel(Frame1, QStringLiteral("Label_shunkou_nen_from"), QString());
    Label_shunkou_nen_to = MakeLabel(Frame1, QStringLiteral("Label_shunkou_nen_to"), QString());
    years->addWidget(Label_shunkou_nen_from);
    years->addWidget(MakeLabel(Frame1, names[2], QStringLiteral("年")));
    years->addWidget(MakeLabel(Frame1, names[4], QStringLiteral("～")));
    years->addWidget(Label_shunkou_nen_to);
    years->addWidget(MakeLabel(Frame1, names[3], QStringLiteral("年")));
    years->addStretch();
    f1->addWidget(MakeLabel(Frame1, names[1], QStringLiteral("竣工年・改修年 ：")), 1, 0);
    f1->addLayout(years, 1, 1);
    Label_sekou_bui = MakeLabel(Frame1, QStringLiteral("Label_sekou_bui"), QString());
    Label_use = MakeLabel(Frame1, QStringLiteral("Label_use"), QString());
    f1->addWidget(MakeLabel(Frame1, QStringLiteral("Label3"), QStringLiteral("施工部位 ：")), 2, 0);
    f1->addWidget(Label_sekou_bui, 2, 1);
    f1->addWidget(MakeLabel(Frame1, QStringLiteral("Label5"), QStringLiteral("使われ方 ：")), 3, 0);
    f1->addWidget(Label_use, 3, 1);
    // Only the no-product notice adds rows 4 to 10 to the same grid.
    if (kind_ == UsageNoticeKind::NoProduct)
        BuildNamesAndFilters(*f1);
    return Frame1;
}

// The ticked names, the maker and product filters, and what to check again.
void UsageNotice::BuildNamesAndFilters(QGridLayout& f1) {
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    // The list is fixed at 900 twips high, so a long selection scrolls instead of stretching the
    // frame.
    List1->setFixedHeight(Twips(*this, 900));
    List1->setAccessibleName(QStringLiteral("石綿（アスベスト）含有建材一般名"));
    Label_maker_name = MakeLabel(Frame1, QStringLiteral("Label_maker_name"), QString());
    Label_shohin_name = MakeLabel(Frame1, QStringLiteral("Label_shohin_name"), QString());
    // Top alignment keeps the caption beside the list's first row.
    f1.addWidget(MakeLabel(Frame1, QStringLiteral("Label6"),
                           QStringLiteral("石綿（アスベスト）含有建材一般名 ：")),
                 4, 0, Qt::AlignTop);
    f1.addWidget(List1, 4, 1);
    f1.addWidget(MakeLabel(Frame1, QStringLiteral("Label11"), QStringLiteral("メーカー名 ：")), 5,
                 0);
    f1.addWidget(Label_maker_name, 5, 1);
    f1.addWidget(MakeLabel(Frame1, QStringLiteral("Label12"), QStringLiteral("商品名 ：")), 6, 0);
    f1.addWidget(Label_shohin_name, 6, 1);
    // A horizontal rule spanning both columns separates the values from the re-check advice.
    auto* line = new QFrame(Frame1);
    line->setFrameShape(QFrame::HLine);
    f1.addWidget(line, 7, 0, 1, 2);
    f1.addWidget(MakeLabel(Frame1, QStringLiteral("Label13"),
                           QStringLiteral("入力条件にお間違いがないか再確認して下さい。")),
                 8, 0, 1, 2);
    f1.addWidget(MakeLabel(Frame1, QStringLiteral("Label14"),
                           QStringLiteral("１．メーカー名は正しく入力されていますか？")),
                 9, 0, 1, 2);
    f1.addWidget(MakeLabel(Frame1, QStringLiteral("Label15"),
                           QStringLiteral("２．商品名は正しく入力されていますか？")),
                 10, 0, 1, 2);
}

// Insulation: the materials made without asbestos, for reference.
void UsageNotice::BuildInsulationReference(QVBoxLayout& page) {
    // These labels go on the page itself below the conditions frame, not inside Frame1.
    page.addWidget(MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("（参考情報）")));
    page.addWidget(MakeLabel(
        this, QStringLiteral("Label7"),
        QStringLiteral("以下の建材には製造段階で石綿（アスベスト）は使用されていません。")));
    page.addWidget(
        MakeLabel(this, QStringLiteral("Label2"),
                  QStringLiteral(
                      "人造鉱物組織の保温材、断熱材のロックウール、グラスウール\n"
                      "吹込み用繊維系断熱材のグラスウール、ロックウール、セルローズファイバー\n"
                      "発泡プラスチック保温材のポリステレンフォーム、ウレタンフォーム、フェノールフ"
                      "ォーム")));
}

void UsageNotice::Form_Load() {
    // The labels show the strings that the search screen's KeepConditions stored in the
    // application state.
    Label_shunkou_nen_from->setText(s_.CondStartYear);
    Label_shunkou_nen_to->setText(s_.CondEndYear);
    Label_sekou_bui->setText(s_.CondSekobui);
    Label_use->setText(s_.CondShiyoho);
    if (kind_ == UsageNoticeKind::NoProduct) {
        // The no-product notice replaces the constructor's single line with the sentence in Qt
        // line breaks, so it shows on two lines.
        Label_info->setText(QtLineBreaks(kNoHitSentence));
        List1->clear();
        // SelectedNames is read up to its first empty entry, and names after a blank are not
        // listed. For example, {A, B, "", C} lists A and B.
        for (const QString& name : s_.SelectedNames) {
            if (name.isEmpty())
                break;
            List1->addItem(name);
        }
        Label_maker_name->setText(s_.CondMaker);
        Label_shohin_name->setText(s_.CondShohin);
    }
}

void UsageNotice::DispatchFunctionKey(int keyCode) {
    // The insulation notice has no documents.
    if (kind_ == UsageNoticeKind::Insulation && keyCode >= kKeyF2 && keyCode <= kKeyF4)
        return;
    // F1 prints, F2 to F4 open the three documents (for the kinds that have them), and Escape
    // leaves.
    RunKeyHandler<UsageNotice>(*this, keyCode,
                               {{kKeyF1, &UsageNotice::Command_ReportOut_Click},
                                {kKeyF2, &UsageNotice::Command_kenzai_info_Click},
                                {kKeyF3, &UsageNotice::Command_shiyou_bui_Click},
                                {kKeyF4, &UsageNotice::Command_ryutu_kikan_Click},
                                {kKeyEscape, &UsageNotice::CommandExit_Click}});
}

void UsageNotice::Command_ReportOut_Click() {
    // The layout follows the kind, and WriteUsageNotice writes the data for that same kind, so
    // layout and data match.
    const ReportLayout& layout = kind_ == UsageNoticeKind::Insulation  ? DataReport_Error_1_1()
                                 : kind_ == UsageNoticeKind::NoProduct ? DataReport_Error_2()
                                                                       : DataReport_Error_1();
    // The writer lambda ignores its progress argument.
    PrintReport(s_, p_, this, layout, [this](const Progress&) { return WriteUsageNotice(s_, kind_); });
}

} // namespace solario
