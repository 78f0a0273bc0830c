/*
 * Finds, opens and checks the material database, and reads what it says about itself.
 * LocateDatabase picks the file by precedence: the command line, then the user's and the system's
 * data folders, then the program folder. OpenDatabaseFile then refuses missing or non-file paths,
 * opens the file read-only and keeps it only if CheckMaterialTables passes; that check needs every
 * table present with every column, and each product ID held once. The metadata readers return
 * empty text when the metadata table or key is absent, and DataInUseText joins them with the
 * AppState fields for display.
 */
#include "data/database.h"

#include "data/field_catalogue.h"
#include "platform/statement.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace solario {

// Empty when Qt knows no writable data location; LocateDatabase then skips the user folder because
// it is empty.
QString DefaultUserDataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#ifdef Q_OS_WIN
    return data.isEmpty() ? QString() : data + QStringLiteral("/Solario");
#else
    return data.isEmpty() ? QString() : data + QStringLiteral("/solario");
#endif
}

// On Windows this comes from PROGRAMDATA and is empty when that variable is unset; elsewhere the
// path is fixed.
QString DefaultSystemDataFolder() {
#ifdef Q_OS_WIN
    const QString data = qEnvironmentVariable("PROGRAMDATA");
    return data.isEmpty() ? QString() : QDir::fromNativeSeparators(data) + QStringLiteral("/Solario");
#else
    return QStringLiteral("/var/lib/solario");
#endif
}

// A command-line path is returned without checking that it exists, so OpenDatabaseFile reports it.
// For example, with no argument, a user folder lacking the file and a system folder holding it,
// the cleaned system path comes back with DatabasePlace::System.
DatabaseLocation LocateDatabase(const QString& commandLine, const QString& userFolder,
                                const QString& systemFolder, const QString& programFolder) {
    if (!commandLine.isEmpty())
        return {QFileInfo(commandLine).absoluteFilePath(), DatabasePlace::CommandLine};
    const std::pair<QString, DatabasePlace> folders[] = {{userFolder, DatabasePlace::User},
                                                         {systemFolder, DatabasePlace::System}};
    for (const auto& [folder, place] : folders) {
        const QString path = QDir(folder).filePath(kDatabaseFileName);
        // Whatever lies there is the user's choice, and a pipe or a folder is refused
        // when opened rather than passed over in silence.
        if (!folder.isEmpty() && QFileInfo::exists(path))
            return {QDir::cleanPath(path), place};
    }
    // This is the last resort and is returned unchecked, so a missing bundled file also fails
    // later, in OpenDatabaseFile.
    return {QDir::cleanPath(QDir(programFolder).filePath(kDatabaseFileName)),
            DatabasePlace::Program};
}

QString PlaceName(DatabasePlace place, bool japanese) {
    switch (place) {
    case DatabasePlace::CommandLine:
        return japanese ? QStringLiteral("起動時に指定したファイル")
                        : QStringLiteral("given on the command line");
    case DatabasePlace::User:
        return japanese ? QStringLiteral("利用者のデータフォルダ")
                        : QStringLiteral("the user's data folder");
    case DatabasePlace::System:
        return japanese ? QStringLiteral("このコンピュータ共通のデータフォルダ")
                        : QStringLiteral("the system's data folder");
    // Covers Program and any other value, so every place gets a name.
    default:
        return japanese ? QStringLiteral("プログラムのフォルダ")
                        : QStringLiteral("the program's folder");
    }
}

Status OpenDatabaseFile(const QString& file, std::unique_ptr<Connection>& connection,
                        QString& connectionString) {
    const QString path = QDir::toNativeSeparators(file);
    // Set before any check, so the caller holds the path's connection string even when the open
    // fails.
    connectionString =
        QStringLiteral("Provider=SQLite3;Data Source=") + path + QStringLiteral(";Mode=Read;");
    if (!connection)
        connection = std::make_unique<Connection>();
    const QFileInfo info(file);
    // A dangling symbolic link is not reported as missing; it goes on to the file test below.
    if (!info.exists() && !info.isSymLink())
        return Failure{QStringLiteral("データベースファイルがありません。\r") + path};
    // Opening a pipe would wait for ever, and a device is no database.
    if (!info.isFile())
        return Failure{QStringLiteral("データベースがファイルではありません（フォルダ、名前付きパイプ、"
                                      "装置などは開きません）。\r") +
                       path};
    if (Status s = connection->OpenReadOnly(path); !s)
        return s;
    // A file that opens but lacks what the searches read is refused now, not by every
    // search later.
    if (Status s = CheckMaterialTables(*connection); !s) {
        // Closed so that a rejected file is not left open. The path follows the reason after a
        // carriage return, as in the other messages.
        connection->Close();
        return Failure{s.error() + u'\r' + path};
    }
    return {};
}

namespace {

// The columns the table has, by exact name; empty when there is no such table.
Result<QStringList> TableColumns(sqlite3* db, const QString& table) {
    Statement st;
    // The table name is bound. An unknown table gives no rows, so the caller sees an empty list
    // rather than an error.
    if (Status s = Prepare(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), st); !s)
        return Failure{s.error()};
    BindText(st.stmt, 1, table);
    QStringList columns;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW)
        columns.append(ColumnValue(st.stmt, 0).ToText());
    // A step that ends in anything other than SQLITE_DONE is an engine failure, not a shorter
    // list.
    if (rc != SQLITE_DONE)
        return Failure{EngineText(db)};
    return columns;
}

// True when a unique index over the product ID alone keeps every ID once.
bool IdIsUnique(sqlite3* db) {
    Statement st;
    // Counts the indexes that are unique and not partial and that cover exactly one column, named
    // ID. A unique index over ID together with another column does not count.
    const QString sql = QStringLiteral(
        "SELECT count(*) FROM pragma_index_list(?1) AS l WHERE l.\"unique\" = 1 AND l.partial = 0 "
        "AND (SELECT count(*) FROM pragma_index_info(l.name)) = 1 "
        "AND (SELECT name FROM pragma_index_info(l.name)) = 'ID'");
    // If the statement cannot be prepared, the result is false, and CheckMaterialTables then scans
    // the table for duplicate IDs instead.
    if (!Prepare(db, sql, st))
        return false;
    BindText(st.stmt, 1, kMaterialTable);
    return sqlite3_step(st.stmt) == SQLITE_ROW && sqlite3_column_int64(st.stmt, 0) > 0;
}

} // namespace

Status CheckMaterialTables(Connection& connection) {
    sqlite3* db = connection.Handle();
    // The tables are checked in this order, and only the first problem found is returned.
    for (const QString& table : {kMaterialTable, kContainingTable, kNonContainingTable}) {
        const Result<QStringList> columns = TableColumns(db, table);
        if (!columns)
            return Failure{columns.error()};
        if (columns.value().isEmpty())
            return Failure{QStringLiteral("表「") + table + QStringLiteral("」がありません。")};
        QStringList missing;
        // Column names are compared without regard to case, and extra columns are allowed. Two
        // missing columns A and B give one message listing 「A」「B」.
        for (const QString& column : MaterialTableColumns(table))
            if (!columns.value().contains(column, Qt::CaseInsensitive))
                missing.append(column);
        if (!missing.isEmpty())
            return Failure{QStringLiteral("表「") + table + QStringLiteral("」に列「") +
                           missing.join(QStringLiteral("」「")) +
                           QStringLiteral("」がありません。")};
    }
    // The full record is found by its ID: two products under one ID would show one of
    // them for the other.
    if (!IdIsUnique(db)) {
        // Without such an index, the table itself is searched for one duplicated ID. NULL IDs are
        // ignored, and LIMIT 1 reports only the first duplicate with its row count; no row means
        // the check passes.
        Statement st;
        if (Status s = Prepare(db,
                               QStringLiteral("SELECT ID, count(*) FROM \"") + kMaterialTable +
                                   QStringLiteral("\" WHERE ID IS NOT NULL GROUP BY ID "
                                                  "HAVING count(*) > 1 LIMIT 1"),
                               st);
            !s)
            return s;
        if (sqlite3_step(st.stmt) == SQLITE_ROW)
            return Failure{QStringLiteral("表「") + kMaterialTable + QStringLiteral("」の ID「") +
                           ColumnValue(st.stmt, 0).ToText() + QStringLiteral("」が ") +
                           QString::number(sqlite3_column_int64(st.stmt, 1)) +
                           QStringLiteral(" 行にあります。ID は製品ごとに一つにしてください。")};
    }
    return {};
}

namespace {

// The value the metadata table holds for the key; empty without the table or the row.
QString MetadataValue(Connection& connection, const QString& key) {
    Recordset rs;
    const QString sql = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                       "AND name = '") +
                        kMetadataTable + u'\'';
    // sqlite_master is checked first, so a database without the metadata table gives empty text
    // instead of a failed statement.
    if (!rs.Open(sql, connection) || rs.Field(0).ToInteger() == 0)
        return QString();
    Recordset value;
    // A missing key gives empty text through RecordCount; otherwise the first row's value is
    // returned.
    if (!value.Open(QStringLiteral("SELECT value FROM ") + kMetadataTable +
                        QStringLiteral(" WHERE key = '") + key + u'\'',
                    connection) ||
        value.RecordCount() == 0)
        return QString();
    return value.ValueText(0, 0);
}

} // namespace

bool IsSampleDatabase(Connection& connection) {
    // Compared exactly, without the trimming that the edition and the import date get.
    return MetadataValue(connection, kMetadataKind) == kSampleKind;
}

QString DatabaseEdition(Connection& connection) {
    return MetadataValue(connection, kMetadataEdition).trimmed();
}

QString DatabaseImportDate(Connection& connection) {
    return MetadataValue(connection, kMetadataImported).trimmed();
}

QString DataInUseText(const AppState& s, Connection& connection) {
    // Lines are separated by carriage returns. The import date appears only when the database
    // holds one, and the sample note comes last, only while SampleData is set.
    QString text = QStringLiteral("版：") + s.DataVersion + QStringLiteral("\rファイル：") +
                   QDir::toNativeSeparators(s.DatabasePath) + QStringLiteral("\r場所：") +
                   PlaceName(s.DatabaseFoundIn);
    if (const QString imported = DatabaseImportDate(connection); !imported.isEmpty())
        text += QStringLiteral("\r取り込んだ日：") + imported;
    if (s.SampleData)
        text += u'\r' + kSamplePageNote;
    return text;
}

// The pointer is reset whether or not it held a connection; Close is called only on one that
// exists.
void CloseDatabase(std::unique_ptr<Connection>& connection) {
    if (connection)
        connection->Close();
    connection.reset();
}

} // namespace solario
