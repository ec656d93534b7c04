/*
 * Supplies this program's version information as a table of translations and strings whose keys
 * follow the StringFileInfo path form, built from compiled-in values rather than read from a file.
 * getFileVersionInfo returns that table only when the given path resolves to this program.
 * fillVersionTexts looks up the first translation's strings and puts four of them into the
 * dialog's texts, keeping the placeholders where a string is missing or empty.
 */
#include "about/versioninfo.h"

#include "about/version.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace daylo {

QString translationKey(quint16 language, quint16 codePage)
{
    // Language 0x0409 with code page 0x04E4 gives "040904E4": each value is padded to four hex
    // digits and upper-cased.
    return QStringLiteral("%1%2")
        .arg(language, 4, 16, QChar(u'0'))
        .arg(codePage, 4, 16, QChar(u'0'))
        .toUpper();
}

VersionInfo builtInVersionInfo()
{
    VersionInfo info;
    // This translation and the key inside base must agree; if one changes alone, fillVersionTexts
    // finds none of the strings.
    info.translations.append({0x0409, 0x04E4});
    const QString base = QStringLiteral("\\StringFileInfo\\040904E4\\");
    info.strings.insert(base + QStringLiteral("FileVersion"), QStringLiteral(DAYLO_VERSION));
    info.strings.insert(base + QStringLiteral("ProductVersion"), QStringLiteral(DAYLO_VERSION));
    info.strings.insert(base + QStringLiteral("CompanyName"), QStringLiteral("Quorvel"));
    info.strings.insert(base + QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) 2026 Quorvel"));
    // The comment text is translated on each call, so a table rebuilt after a language change
    // carries the new language.
    info.strings.insert(base + QStringLiteral("Comments"),
                        QCoreApplication::translate(
                            "ProductInfo", "現場の作業日報をタブレットで入力し、事務所と同じデータベースに記録します。"));
    return info;
}

std::optional<VersionInfo> getFileVersionInfo(const QString& programPath)
{
    const QString own = QCoreApplication::applicationFilePath();
    // A path that does not exist has an empty canonical path, which differs from this program's,
    // so it also gives nullopt.
    if (own.isEmpty() || QFileInfo(programPath).canonicalFilePath() != QFileInfo(own).canonicalFilePath())
        return std::nullopt;
    return builtInVersionInfo();
}

VersionTexts fillVersionTexts(const std::optional<VersionInfo>& info)
{
    VersionTexts texts;
    // With no information or no translation, every label keeps its placeholder.
    if (!info || info->translations.isEmpty())
        return texts;
    const auto [language, codePage] = info->translations.front();
    const QString base = QStringLiteral("\\StringFileInfo\\") + translationKey(language, codePage) + u'\\';
    // Only four of these keys reach a label; a match on any other key is skipped.
    static const char* const keys[] = {"CompanyName",     "FileDescription", "FileVersion",
                                       "InternalName",    "LegalCopyright",  "LegalTrademarks",
                                       "OriginalFilename", "ProductName",    "ProductVersion",
                                       "Comments",        "SpecialBuild",    "PrivateBuild",
                                       "Sample-Number"};
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        const auto it = info->strings.constFind(base + name);
        // A missing or empty string leaves the placeholder in place.
        if (it == info->strings.constEnd() || it->isEmpty())
            continue;
        if (name == u"ProductVersion")
            texts.versionLabel = name.leftJustified(16) + QStringLiteral(" : ") + *it;
        else if (name == u"CompanyName")
            texts.companyLabel = *it;
        else if (name == u"LegalCopyright")
            texts.copyrightLabel = *it;
        else if (name == u"Comments")
            texts.commentsLabel = *it;
    }
    return texts;
}

}  // namespace daylo
