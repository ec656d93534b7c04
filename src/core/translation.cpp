/*
 * Serves one language's texts from its compiled translation in the resources, loaded on first
 * request, and falls back to the source text where a translation is missing.
 */
#include "core/translation.h"

#include <QMutex>

#include <map>

namespace daylo {

Translation::Translation(const QString& code) : code_(code)
{
    auto translator = std::make_unique<QTranslator>();
    // On a failed load translator_ stays null, so text() gives source texts for this code.
    if (translator->load(QStringLiteral(":/i18n/daylo_") + code))
        translator_ = std::move(translator);
}

const Translation& Translation::of(const QString& code)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<Translation>> loaded;
    const QMutexLocker lock(&mutex);
    std::unique_ptr<Translation>& t = loaded[code];
    // The constructor is private, hence new rather than make_unique; the map owns each Translation
    // for the program's life, so returned references stay valid.
    if (!t)
        t.reset(new Translation(code));
    return *t;
}

QString Translation::text(const char* context, const char* source, const char* disambiguation, int n) const
{
    if (translator_) {
        const QString translated = translator_->translate(context, source, disambiguation, n);
        if (!translated.isEmpty())
            return translated;
    }
    // Reached when there is no translator or it returned an empty text.
    QString s = QString::fromUtf8(source);
    // As QCoreApplication::translate does for an untranslated plural: %n is the number.
    if (n >= 0)
        s.replace(QStringLiteral("%n"), QString::number(n));
    return s;
}

}  // namespace daylo
