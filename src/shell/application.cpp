#include "shell/application.h"

#include "shell/contrast_style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QTranslator>

namespace solario {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/solario-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString QtTranslationFile(const QString& programFolder) {
    // Beside the program, Qt's deployment leaves its translations merged into qt_ja.qm (or
    // qtbase_ja.qm); an installed Qt keeps them in its own folder.
    for (const QString& folder : {QDir(programFolder).filePath(QStringLiteral("translations")),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        for (const QString& name : {QStringLiteral("qt_ja.qm"), QStringLiteral("qtbase_ja.qm")}) {
            const QString file = QDir(folder).filePath(name);
            if (QFileInfo(file).isFile())
                return file;
        }
    }
    return QString();
}

bool SetUpApplication(QApplication& app, const QString& programFolder) {
    // Screens are hidden while their children are open; the program ends only through
    // the menu.
    app.setQuitOnLastWindowClosed(false);
    QFont font = app.font();
    font.setFamilies({QStringLiteral("Meiryo UI"), QStringLiteral("Yu Gothic UI"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("MS UI Gothic")});
    font.setPointSize(10);
    app.setFont(font);
    // The desktop's style, with focus frames and box edges that show in any palette.
    if (!dynamic_cast<ContrastStyle*>(QApplication::style()))
        QApplication::setStyle(new ContrastStyle(QApplication::style()->name()));
    // The desktop matches the windows to the program's entry and icon by this name.
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    app.setWindowIcon(ProgramIcon());

    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    const QString file = QtTranslationFile(programFolder);
    auto* translator = new QTranslator(&app);
    if (!file.isEmpty() && translator->load(file)) {
        app.installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

} // namespace solario
