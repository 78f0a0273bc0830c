/*
 * Loads the document paths from app.ini's PDF section into AppState, opens a named document only
 * when it resolves to a PDF inside the documents folder, finds the user guide, keeps per-user
 * choices (last folders, column widths) in QSettings under the organisation name, and builds
 * suggested file names. OpenDocument reads s.PdfFolder as LoadSettings set it, falling back to the
 * program folder when it is empty.
 */
#include "shell/settings.h"

#include "platform/ini_file.h"
#include "shell/message_boxes.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace solario {

Status LoadSettings(AppState& s) {
    const QString path = QDir(s.ProgramFolder).filePath(kSettingsFileName);
    const QFileInfo info(path);
    // A missing app.ini still counts as usable; only something that exists but is not a regular
    // file is refused.
    const bool usable = !info.exists() || info.isFile();
    const IniFile file(usable ? path : QString()); // read once
    // For example, "pdf" becomes "pdf\", "D:/manuals" becomes "D:/manuals/", and an empty value
    // becomes "\".
    s.PdfFolder = file.Value(QStringLiteral("PDF"), QStringLiteral("path"));
    // The folder ends with a separator; "\" as the installation wrote it, unless the
    // value already separates with "/".
    if (!s.PdfFolder.endsWith(u'\\') && !s.PdfFolder.endsWith(u'/'))
        s.PdfFolder += s.PdfFolder.contains(u'/') && !s.PdfFolder.contains(u'\\') ? u'/' : u'\\';
    // Each pair links a key of the PDF section to the AppState field it fills; every value is
    // prefixed with the folder.
    const std::pair<const char16_t*, QString*> documents[] = {
        {u"ご利用上の注意", &s.DocUsageNotes},
        {u"本DB登録建材情報", &s.DocRegisteredInfo},
        {u"動作環境", &s.DocEnvironment},
        {u"建材名（一般名）一覧", &s.DocNameList},
        {u"不燃材料認定番号", &s.DocNinteiNo},
        {u"施工部位とは", &s.DocPartsInfo},
        {u"製造期間と竣工（改修）年について", &s.DocPeriodInfo}};
    for (const auto& [key, target] : documents)
        *target = s.PdfFolder + file.Value(QStringLiteral("PDF"), QString::fromUtf16(key));
    // The failure is reported only after the fields have been filled from the empty path.
    if (!usable)
        return Failure{QStringLiteral("設定ファイルがファイルではないため、読みませんでした（フォルダ、"
                                      "名前付きパイプなどは開きません）。説明資料は開けません。\r") +
                       QDir::toNativeSeparators(path)};
    return {};
}

QString ResolveDocumentPath(const QString& programFolder, const QString& path) {
    QString p = path;
    // Backslashes become "/" first, so the relative-path test and cleanPath both see Qt
    // separators.
    p.replace(u'\\', u'/');
    if (p.isEmpty())
        return p;
    // With program folder "/opt/solario", "pdf\a.pdf" becomes "/opt/solario/pdf/a.pdf"; cleanPath
    // then removes "." and ".." segments.
    if (QDir::isRelativePath(p))
        p = QDir(programFolder).filePath(p);
    return QDir::cleanPath(p);
}

bool OpenDocument(const AppState& s, Platform& platform, const QString& path) {
    const QString file = ResolveDocumentPath(s.ProgramFolder, path);
    const QString shown = QDir::toNativeSeparators(file);
    const QFileInfo info(file);
    // An empty result falls here too, so an unset document path reports "not found".
    if (file.isEmpty() || !info.exists()) {
        ShowWarning(platform, QStringLiteral("資料が見つかりません。\r") + shown);
        return false;
    }
    // app.ini names the documents: whatever else it might name (a program, a desktop
    // entry, a file elsewhere) is never handed to the desktop.
    const QString folder = QFileInfo(s.PdfFolder.isEmpty()
                                         ? s.ProgramFolder
                                         : ResolveDocumentPath(s.ProgramFolder, s.PdfFolder))
                               .canonicalFilePath();
    // canonicalFilePath resolves links and ".."; it is empty for a folder that does not exist, and
    // the check below then refuses.
    const QString real = info.canonicalFilePath();
    // The suffix is checked on both the given name and the link target. The "/" added to the
    // folder keeps "/docs-old/x.pdf" from passing for folder "/docs".
    if (!info.isFile() || info.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0 ||
        QFileInfo(real).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0 ||
        folder.isEmpty() || !real.startsWith(folder + u'/')) {
        ShowWarning(platform, QStringLiteral("この資料は開けません。説明資料のフォルダにある PDF ファイル"
                                             "だけを開きます。\r") +
                                  shown);
        return false;
    }
    // The unresolved path is handed over, not the canonical one.
    if (!platform.OpenDocument(file)) {
        ShowWarning(platform, QStringLiteral("資料を開けませんでした。PDF を表示するアプリケーションが"
                                             "あるか確かめてください。\r") +
                                  shown);
        return false;
    }
    return true;
}

namespace {

// The user's own settings (not app.ini, which belongs to the installation).
const QString kOrganisation = QStringLiteral("Solario");

// For example, "pdf" gives the key "folders/pdf".
QString FolderKey(const QString& kind) {
    return QStringLiteral("folders/") + kind;
}

} // namespace

QString UserGuideFile(const QString& programFolder) {
    // The places are tried in order, beside the program first; the first regular file found is
    // returned with links resolved.
    for (const QString& place : {QStringLiteral("guide/index.html"),
                                 QStringLiteral("../../share/doc/solario/guide/index.html")}) {
        const QFileInfo file(QDir(programFolder).filePath(place));
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return QString();
}

QString LastUsedFolder(const QString& kind) {
    const QString folder =
        QSettings(kOrganisation, kOrganisation).value(FolderKey(kind)).toString();
    // A remembered folder is used only while it still exists.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RememberFolder(const QString& kind, const QString& folder) {
    QSettings(kOrganisation, kOrganisation).setValue(FolderKey(kind), folder);
}

namespace {

// A heading "A/B" is stored as "columns/<grid>/A%2FB", so a "/" does not open another settings
// group.
QString ColumnKey(const QString& grid, const QString& heading) {
    // A heading may hold "/" or "（"; the key holds it percent-encoded.
    return QStringLiteral("columns/") + grid + u'/' +
           QString::fromLatin1(heading.toUtf8().toPercentEncoding());
}

} // namespace

int RememberedColumnWidth(const QString& grid, const QString& heading) {
    const int width =
        QSettings(kOrganisation, kOrganisation).value(ColumnKey(grid, heading)).toInt();
    // A missing value reads as 0, and a negative one is also turned into 0.
    return width > 0 ? width : 0;
}

void RememberColumnWidth(const QString& grid, const QString& heading, int width) {
    QSettings(kOrganisation, kOrganisation).setValue(ColumnKey(grid, heading), width);
}

QString SuggestedFileName(const QString& stem, const QString& subject, const QString& extension,
                          const QDate& date) {
    constexpr qsizetype kLongest = 40;
    QString safe;
    for (const QChar c : subject) {
        // Runs of unsafe characters collapse into one "_": "a: b" becomes "a_b".
        const bool unsafe = QStringLiteral("\\/:*?\"<>|").contains(c) || c.isSpace() ||
                            c.category() == QChar::Other_Control ||
                            c.category() == QChar::Other_Format;
        if (!unsafe)
            safe += c;
        else if (!safe.endsWith(u'_'))
            safe += u'_';
    }
    // Nor may a name end in a dot on every desktop.
    while (!safe.isEmpty() && (safe.front() == u'_' || safe.front() == u'.'))
        safe.remove(0, 1);
    // The length counts UTF-16 units; if the 40th unit opens a surrogate pair, the cut is made at
    // 39 so that the pair stays whole.
    if (safe.size() > kLongest)
        safe.truncate(safe.at(kLongest - 1).isHighSurrogate() ? kLongest - 1 : kLongest);
    // Trailing "_" or "." is trimmed after the cut, because truncation can leave one at the end.
    while (!safe.isEmpty() && (safe.back() == u'_' || safe.back() == u'.'))
        safe.chop(1);
    QString name = stem;
    // An empty subject gives "stem_20261210.pdf", with no doubled underscore.
    if (!safe.isEmpty())
        name += u'_' + safe;
    return name + u'_' + date.toString(QStringLiteral("yyyyMMdd")) + u'.' + extension;
}

} // namespace solario
