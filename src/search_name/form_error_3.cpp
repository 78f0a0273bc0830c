/*
 * Shows the notice for a name search that found nothing, built on NoticeScreen. It has a frame
 * repeating the conditions as they were kept, the things to check again, and the shared cautions
 * below. After construction, Form_Load must be called to fill the labels from AppState and the
 * notice sentence. Keys F1 to F6 and Escape map to printing, the two documents, the three
 * information buttons and closing. Printing fills DataReport_Error_3 through
 * WriteNameSearchNotice, which reads the same kept conditions.
 */
#include "search_name/form_error_3.h"

#include "data/search_conditions.h"
#include "reports/report_layout.h"
#include "search_name/no_hit_report.h"
#include "shell/print_report.h"
#include "shell/screen_kit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace solario {

Form_Error_3::Form_Error_3(AppState& state, Platform& platform)
    : NoticeScreen(state, platform, QStringLiteral("【ソラリオ】【建材名称等からの検索】"),
                   QStringLiteral("Form_Error_3")) {
    QVBoxLayout& page = Page();
    page.addWidget(BuildConditions());
    page.addLayout(BuildCautions(QString()));
    page.addStretch();
    KeepLaidOutWidth(11400);

    // The tab chain runs print, close, then the three information buttons, and focus starts on
    // print.
    setTabOrder(Command_ReportOut, CommandExit);
    setTabOrder(CommandExit, Command_kenzai_info);
    setTabOrder(Command_kenzai_info, Command_shiyou_bui);
    setTabOrder(Command_shiyou_bui, Command_ryutu_kikan);
    Command_ReportOut->setFocus(); // first in tab order
}

// The input, repeated, and what to check again.
QGroupBox* Form_Error_3::BuildConditions() {
    Frame1 = new QGroupBox(QStringLiteral("入力内容確認"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    // Every label made here is parented to Frame1 and given its object name.
    auto label = [this](const char* name, const QString& text) {
        return MakeLabel(Frame1, QString::fromLatin1(name), text);
    };
    f1->addWidget(label("Label1", QStringLiteral("あなたの入力した内容は下記のとおりです")), 0, 0,
                  1, 2);
    // The years: "start 年 ～ end 年".
    Label_shunkou_nen_from = label("Label_shunkou_nen_from", QString());
    Label_shunkou_nen_to = label("Label_shunkou_nen_to", QString());
    auto* years = new QHBoxLayout;
    years->addWidget(Label_shunkou_nen_from);
    years->addWidget(label("Label18", QStringLiteral("年")));
    years->addWidget(label("Label17", QStringLiteral("～")));
    years->addWidget(Label_shunkou_nen_to);
    years->addWidget(label("Label15", QStringLiteral("年")));
    years->addStretch();
    f1->addWidget(label("Label2", QStringLiteral("竣工年・改修年 ：")), 1, 0);
    f1->addLayout(years, 1, 1);
    Label_kenzai = label("Label_kenzai", QString());
    Label_shohin_name = label("Label_shohin_name", QString());
    Label_kataban = label("Label_kataban", QString());
    Label_maker_name = label("Label_maker_name", QString());
    Label_nintei_no = label("Label_nintei_no", QString());
    // Each caption and the value label beside it take one grid row, captions in column 0 and
    // values in column 1.
    const std::pair<std::pair<const char*, QString>, QLabel*> rows[] = {
        {{"Label4", QStringLiteral("建材名（一般名） ：")}, Label_kenzai},
        {{"Label12", QStringLiteral("商品名     ：")}, Label_shohin_name},
        {{"Label5", QStringLiteral("型番・品番 ：")}, Label_kataban},
        {{"Label11", QStringLiteral("メーカー名 ：")}, Label_maker_name},
        {{"Label3", QStringLiteral("不燃材料等認定番号 ：")}, Label_nintei_no}};
    // Row 0 holds the opening sentence and row 1 the years. The five conditions take rows 2 to 6,
    // so the line lands in row 7, the reminder in 8 and the questions in 9.
    int row = 2;
    for (const auto& [caption, value] : rows) {
        f1->addWidget(label(caption.first, caption.second), row, 0);
        // A long condition wraps rather than widen the notice.
        value->setWordWrap(true);
        f1->addWidget(value, row++, 1);
    }
    // Only the value column stretches, so captions keep their widths and values take the spare
    // room.
    f1->setColumnStretch(1, 1);
    f1->setContentsMargins(Twips(*this, 240), Twips(*this, 120), Twips(*this, 240),
                           Twips(*this, 120));
    auto* line = new QFrame(Frame1);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    f1->addWidget(line, row++, 0, 1, 2);
    f1->addWidget(label("Label13", QStringLiteral("入力条件にお間違いがないか再確認して下さい。")),
                  row++, 0, 1, 2);
    // The three questions sit in their own two-column grid, indented, under the reminder.
    auto* questions = new QGridLayout;
    questions->setContentsMargins(Twips(*this, 240), 0, 0, 0);
    questions->addWidget(
        label("Label14", QStringLiteral("１．商品名、型番・品番は正しく入力されていますか？")), 0, 0);
    questions->addWidget(label("Label6", QStringLiteral("２．メーカー名は正しく入力されていますか？")),
                         0, 1);
    questions->addWidget(
        label("Label16", QStringLiteral("３．不燃材料等認定番号に誤りはありませんか？")), 1, 0);
    f1->addLayout(questions, row, 0, 1, 2);
    return Frame1;
}

void Form_Error_3::Form_Load() {
    Label_info->setText(QtLineBreaks(kNoHitSentence));
    // The values are those kept by the name search screen when it built its condition. The
    // certification shows there as kind-number, with 指定なし for a missing part, and the route's
    // unasked fields are empty.
    Label_shunkou_nen_from->setText(s_.CondStartYear);
    Label_shunkou_nen_to->setText(s_.CondEndYear);
    Label_kenzai->setText(s_.CondKenzaiName);
    Label_shohin_name->setText(s_.CondShohin);
    Label_kataban->setText(s_.CondKataban);
    Label_maker_name->setText(s_.CondMaker);
    Label_nintei_no->setText(s_.CondNintei);
}

void Form_Error_3::DispatchFunctionKey(int keyCode) {
    // F1 prints, F2 and F3 open the two documents, F4 to F6 open the information screens, and
    // Escape closes.
    RunKeyHandler<Form_Error_3>(*this, keyCode,
                                {{kKeyF1, &Form_Error_3::Command_ReportOut_Click},
                                 {kKeyF2, &Form_Error_3::OpenKenzaiNameListDoc},
                                 {kKeyF3, &Form_Error_3::OpenNinteiNoDoc},
                                 {kKeyF4, &Form_Error_3::Command_kenzai_info_Click},
                                 {kKeyF5, &Form_Error_3::Command_shiyou_bui_Click},
                                 {kKeyF6, &Form_Error_3::Command_ryutu_kikan_Click},
                                 {kKeyEscape, &Form_Error_3::CommandExit_Click}});
}

void Form_Error_3::Command_ReportOut_Click() {
    // The progress argument is not used; the notice data comes from the kept conditions in s_.
    PrintReport(s_, p_, this, DataReport_Error_3(), [this](const Progress&) {
        return WriteNameSearchNotice(s_);
    });
}


// Both document slots open a document whose reference is held in AppState.
void Form_Error_3::OpenKenzaiNameListDoc() {
    OpenDocumentOf(s_.DocNameList);
}
void Form_Error_3::OpenNinteiNoDoc() {
    OpenDocumentOf(s_.DocNinteiNo);
}

} // namespace solario
