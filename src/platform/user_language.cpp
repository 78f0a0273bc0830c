#include "platform/user_language.h"

#include <QLocale>
#include <QString>

namespace solario {

bool UserReadsJapanese() {
    // The variables in the order the C library reads them for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("ja"));
    }
    return QLocale::system().language() == QLocale::Japanese;
}

} // namespace solario
