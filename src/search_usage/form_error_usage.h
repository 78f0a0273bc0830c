#pragma once

#include "search_usage/usage_reports.h"
#include "shell/notice_screen.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QVBoxLayout;

namespace solario {

// The notices that end the search by usage: the three share one pattern and differ in
// which cautions, references and conditions they show.
class UsageNotice : public NoticeScreen {
    Q_OBJECT

public:
    UsageNotice(AppState& state, Platform& platform, UsageNoticeKind kind,
                const QString& objectName);

    void Form_Load();
    void DispatchFunctionKey(int keyCode) override;

    QGroupBox* Frame1;
    QLabel* Label_shunkou_nen_from;
    QLabel* Label_shunkou_nen_to;
    QLabel* Label_sekou_bui;
    QLabel* Label_use;
    QListWidget* List1 = nullptr;        // Form_Error_2 only
    QLabel* Label_maker_name = nullptr;  // Form_Error_2 only
    QLabel* Label_shohin_name = nullptr; // Form_Error_2 only

public slots:
    void Command_ReportOut_Click() override;

private:
    QGroupBox* BuildConditions();
    void BuildNamesAndFilters(QGridLayout& f1);
    void BuildInsulationReference(QVBoxLayout& page);

    UsageNoticeKind kind_;
};

// No asbestos-containing general name fits the years, part and usage.
class Form_Error_1 : public UsageNotice {
    Q_OBJECT
public:
    Form_Error_1(AppState& s, Platform& p)
        : UsageNotice(s, p, UsageNoticeKind::NothingFound, QStringLiteral("Form_Error_1")) {}
};

// Insulation was chosen: no asbestos-containing material of detached houses is held.
class Form_Error_1_1 : public UsageNotice {
    Q_OBJECT
public:
    Form_Error_1_1(AppState& s, Platform& p)
        : UsageNotice(s, p, UsageNoticeKind::Insulation, QStringLiteral("Form_Error_1_1")) {}
};

// The ticked names with the filters match no product.
class Form_Error_2 : public UsageNotice {
    Q_OBJECT
public:
    Form_Error_2(AppState& s, Platform& p)
        : UsageNotice(s, p, UsageNoticeKind::NoProduct, QStringLiteral("Form_Error_2")) {}
};

// The notice of that kind, loaded.
std::unique_ptr<UsageNotice> MakeUsageNotice(AppState& s, Platform& platform, UsageNoticeKind kind);

} // namespace solario
