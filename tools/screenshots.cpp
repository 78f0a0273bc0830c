// Shows the screens over an installation folder and saves a picture of the whole
// desktop after each step, for looking at what was built (run it under Xvfb, with
// QT_FONT_DPI=144 for a high-resolution screen). With --windows each picture holds just
// the program's windows (the user guide's pictures).
//   screenshots [--windows] INSTALLATION_DIR OUTPUT_DIR
#include "data/query_builders.h"
#include "data/report_data.h"
#include "data/report_writing.h"
#include "data/search_conditions.h"
#include "detail/detail_report.h"
#include "detail/form_detail.h"
#include "reports/report_engine.h"
#include "reports/report_layout.h"
#include "result_list/form_list.h"
#include "result_list/list_model.h"
#include "result_list/list_report.h"
#include "search_name/form_error_3.h"
#include "search_name/form_search_n.h"
#include "search_name/no_hit_report.h"
#include "search_usage/form_error_usage.h"
#include "search_usage/form_search_d.h"
#include "search_usage/form_search_d2.h"
#include "search_usage/uctl_rs_nextpage.h"
#include "search_usage/usage_reports.h"
#include "shell/application.h"
#include "shell/form_explan.h"
#include "shell/form_menu.h"
#include "shell/print_report.h"
#include "shell/qt_platform.h"
#include <QCheckBox>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

// 20 rounds of event processing with 25 ms pauses, about half a second. This lets paints, layouts
// and timers queued by the previous step take effect before the screen is grabbed.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(25);
    }
}

// Set from --windows in main and read by Shoot.
bool g_windowsOnly = false;

void Shoot(const QDir& out, const QString& name) {
    Settle();
    // Window id 0 grabs the whole primary screen.
    QPixmap desktop = QGuiApplication::primaryScreen()->grabWindow(0);
    if (g_windowsOnly) {
        QRect shown;
        // The union of the frames of all visible top-level widgets, clipped to the grab. If no
        // widget is visible the whole desktop is kept.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown |= w->frameGeometry();
        if (!shown.isEmpty())
            desktop = desktop.copy(shown.intersected(desktop.rect()));
    }
    desktop.save(out.filePath(name + QStringLiteral(".png")));
    // Each saved path goes to standard output, one per line.
    std::printf("%s\n", qUtf8Printable(out.filePath(name + QStringLiteral(".png"))));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll returns how many copies it dropped, so --windows may appear anywhere among the
    // arguments, even more than once.
    g_windowsOnly = args.removeAll(QStringLiteral("--windows")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: screenshots [--windows] INSTALLATION_DIR OUTPUT_DIR\n");
        // Exit code 2 when the two folders are not given.
        return 2;
    }
    const QDir out(args[1]);
    QDir().mkpath(out.path());
    // The instance lock file goes in a temporary folder that is removed when main returns.
    QTemporaryDir lock;

    solario::AppState s;
    s.ProgramFolder = args[0];
    solario::SetUpApplication(app, s.ProgramFolder);
    s.InstanceLockPath = lock.filePath(QStringLiteral("lock"));
    solario::QtPlatform platform(s.ProgramFolder);
    solario::Form_Menu menu(s, platform);
    int code = 0;
    // When the menu refuses to load, the process ends with the code Form_Load gave.
    if (!menu.Form_Load(&code))
        return code;
    menu.show();
    menu.Form_Activate();
    Shoot(out, QStringLiteral("menu"));

    // The tooltips are shown directly, without moving the mouse over the buttons.
    menu.MenuToolTip->ShowTipFor(menu.CommandSearchD);
    Shoot(out, QStringLiteral("menu_tooltip_usage"));
    menu.MenuToolTip->ShowTipFor(menu.CommandSearchN);
    Shoot(out, QStringLiteral("menu_tooltip_name"));

    menu.CommandHelp_Click();
    Shoot(out, QStringLiteral("menu_help"));
    // The help is closed after each help picture, so it does not appear in the next ones.
    platform.CloseAllHelp(&menu, s.HelpFile);

    menu.hide();
    solario::Form_Explan explan(s, platform);
    explan.show();
    explan.Form_Activate();
    Shoot(out, QStringLiteral("explan"));
    explan.CommandHelp_Click();
    Shoot(out, QStringLiteral("explan_help"));
    platform.CloseAllHelp(&explan, s.HelpFile);
    explan.hide();

    // The search by name, with a little typed into it.
    solario::Form_Search_N search(s, platform);
    // Form_Load runs before the fields are filled, so the typed values replace whatever the load
    // set.
    search.Form_Load();
    search.TextStartYear->setText(QStringLiteral("1983"));
    search.TextEndYear->setText(QStringLiteral("1990"));
    search.Text_Maker->setText(QStringLiteral("工業"));
    search.show();
    search.Form_Activate();
    Shoot(out, QStringLiteral("search_name"));
    search.hide();

    // The whole list, sorted by product name, one row ticked.
    s.MainRecordset = std::make_unique<solario::KeyedRecordset>();
    // The list form reads s.MainRecordset, so it is filled first with every product, using the
    // connection in s.MainConnection.
    if (!solario::OpenMaterialList(s, *s.MainConnection, *s.MainRecordset, QString()))
        return 1;
    s.SearchRouteTitle = solario::SearchRoute::ByName;
    solario::Form_List list(s, platform);
    list.Form_Load();
    list.show();
    list.Form_Activate();
    // Heading 2 is chosen and then sorted, and row 3 is ticked before the picture.
    list.ClickHeading(2);
    list.CommandSort_Click();
    list.ClickTickCell(3);
    Shoot(out, QStringLiteral("list"));
    list.hide();
    // The PDF is written only when the report data was written successfully, but its path is
    // printed either way.
    auto save = [&](const solario::ReportLayout& layout, const solario::Status& written) {
        if (written)
            solario::SaveReportPdf(solario::PrintedLayout(s, layout),
                                   solario::CommandRecordset(*s.DataEnvironment1, layout.command),
                                   out.filePath(layout.name + QStringLiteral(".pdf")));
        std::printf("%s\n", qUtf8Printable(out.filePath(layout.name + QStringLiteral(".pdf"))));
    };
    save(solario::DataReport_ListKenzai2(), solario::WriteListReport(s, s.MainRecordset.get()));
    // The preview as the print button shows it, pictured and then closed.
    QTimer::singleShot(2500, [&] {
        Shoot(out, QStringLiteral("preview"));
        if (QWidget* preview = QApplication::activeModalWidget())
            preview->close();
    });
    // If the layout fails, its error is printed and the run goes on without a preview picture.
    const auto laid = solario::ReportDocument::LayOut(
        solario::PrintedLayout(s, solario::DataReport_ListKenzai2()),
        *s.DataEnvironment1->rsCommand2);
    if (laid)
        platform.ShowReport(*laid.value(), &list);
    else
        std::printf("preview: %s\n", qUtf8Printable(laid.error()));

    // The record of the ticked product, at the top and one page down.
    const solario::Result<QStringList> record =
        solario::ReadMaterialRecord(s, *s.MainConnection, s.ListIds[2]);
    // An unreadable or empty record ends the run with code 1.
    if (!record || record.value().isEmpty())
        return 1;
    s.DetailValues = record.value();
    solario::Form_Detail detail(s, platform);
    detail.Form_Load();
    detail.show();
    detail.Form_Activate();
    Shoot(out, QStringLiteral("detail_top"));
    // Each PageDown sent through CheckKeyCode moves the detail form down one page.
    detail.CheckKeyCode(solario::kKeyPageDown);
    Shoot(out, QStringLiteral("detail_page2"));
    detail.CheckKeyCode(solario::kKeyPageDown);
    Shoot(out, QStringLiteral("detail_end"));
    detail.hide();
    save(solario::DataReport_DetailKenzai(), solario::WriteDetailReport(s));

    // The notice of a search that found nothing.
    s.CondStartYear = QStringLiteral("1983");
    s.CondEndYear = QString();
    s.CondMaker = QStringLiteral("工業");
    s.CondNintei = QStringLiteral("不燃-指定なし");
    solario::Form_Error_3 notice(s, platform);
    notice.Form_Load();
    notice.show();
    notice.Form_Activate();
    Shoot(out, QStringLiteral("notice_name"));
    notice.hide();
    save(solario::DataReport_Error_3(), solario::WriteNameSearchNotice(s));

    // The search by usage, then the names found for a room's ceiling as finish material.
    solario::Form_Search_D usage(s, platform);
    usage.Form_Load();
    usage.TextStartYear->setText(QStringLiteral("1975"));
    usage.TextEndYear->setText(QStringLiteral("1985"));
    // The fourth place box and the first use box are ticked before the picture.
    usage.Check_Sekobui[3]->setChecked(true);
    usage.Check_Shiyoho[0]->setChecked(true);
    usage.show();
    usage.Form_Activate();
    Shoot(out, QStringLiteral("search_usage"));
    usage.hide();
    // The usage condition is built directly from the same years, not read from the form. The
    // lookup fills the names that Form_Search_D2 shows.
    s.UsageWhere = solario::BuildUsageWhere(QStringLiteral("1975"), QStringLiteral("1985"));
    if (!solario::LookupGeneralNames(s, *s.MainConnection, s.UsageWhere,
                                     QStringLiteral("居室天井"), QStringLiteral("仕上げ材")))
        return 1;
    s.CondStartYear = QStringLiteral("1975");
    s.CondEndYear = QStringLiteral("1985");
    s.CondSekobui = QStringLiteral("居室天井");
    s.CondShiyoho = QStringLiteral("仕上げ材");
    solario::Form_Search_D2 select(s, platform);
    select.Form_Load();
    select.show();
    select.Form_Activate();
    // The second box on page one is ticked. Next is then clicked until it is disabled, which
    // reaches the last page.
    select.UCtl_RS_NextPage1->Check1[1]->click();
    Shoot(out, QStringLiteral("select_page1"));
    while (select.UCtl_RS_NextPage1->Cmd_Next->isEnabled())
        select.UCtl_RS_NextPage1->Cmd_Next->click();
    Shoot(out, QStringLiteral("select_last_page"));
    select.hide();
    save(solario::DataReport_SelectKenzai(), solario::WriteNameSelectReport(s));

    // QStringList::value gives an empty text for a missing index, so this also works with fewer
    // than two names. The third entry is empty.
    s.SelectedNames = QStringList{s.GeneralNames.value(0), s.GeneralNames.value(1), QString()};
    s.CondMaker = QStringLiteral("工業");
    s.CondShohin.clear();
    // Each pass shows one of three usage notices through the shared UsageNotice interface. Its
    // picture is named by the form's object name and saved with the report layout and notice kind
    // of the same index.
    for (int kind = 0; kind < 3; ++kind) {
        std::unique_ptr<solario::UsageNotice> n;
        if (kind == 0)
            n = std::make_unique<solario::Form_Error_1>(s, platform);
        else if (kind == 1)
            n = std::make_unique<solario::Form_Error_1_1>(s, platform);
        else
            n = std::make_unique<solario::Form_Error_2>(s, platform);
        n->Form_Load();
        n->show();
        n->Form_Activate();
        Shoot(out, n->objectName());
        n->hide();
        const solario::UsageNoticeKind k = kind == 0   ? solario::UsageNoticeKind::NothingFound
                                           : kind == 1 ? solario::UsageNoticeKind::Insulation
                                                       : solario::UsageNoticeKind::NoProduct;
        save(kind == 0   ? solario::DataReport_Error_1()
             : kind == 1 ? solario::DataReport_Error_1_1()
                         : solario::DataReport_Error_2(),
             solario::WriteUsageNotice(s, k));
    }
    // All pictures and reports are made without entering app.exec.
    return 0;
}
