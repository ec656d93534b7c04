#pragma once
// The program's version information: a table of translations and keyed texts, filled from
// the build's version, and the texts the product dialog shows from it.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace daylo {

struct VersionInfo {
    QList<QPair<quint16, quint16>> translations;  // language, code page
    QHash<QString, QString> strings;              // "\StringFileInfo\040904E4\ProductVersion" -> "1.0.1.0"
};

// The version information of a program file: this program's own table for its own file,
// nothing for any other file.
std::optional<VersionInfo> getFileVersionInfo(const QString& programPath);
// The table compiled into this program.
VersionInfo builtInVersionInfo();

// What the dialog's labels show; the design texts where the information has nothing.
struct VersionTexts {
    QString versionLabel = QStringLiteral("verlabel");
    QString companyLabel = QStringLiteral("verlabel");
    QString commentsLabel = QStringLiteral("officelabel");
    QString copyrightLabel = QStringLiteral("verlabel");
};
VersionTexts fillVersionTexts(const std::optional<VersionInfo>& info);

// "040904E4": language then code page, four upper-case hexadecimal digits each.
QString translationKey(quint16 language, quint16 codePage);

}  // namespace daylo
