/*
 * Keeps one Language object that owns the program's and Qt's translators for the current code.
 * setCode maps an unknown request to Japanese and removes and frees the old translators. It then
 * loads the new pair from the program's resources and Qt's translations folder and emits
 * changed(). whenLanguageChanges hooks callers onto that signal.
 */
#include "core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace daylo {

Language& Language::instance()
{
    static Language language;
    return language;
}

const QList<LanguageChoice>& Language::choices()
{
    static const QList<LanguageChoice> list = {
        {QStringLiteral("ja"), QStringLiteral("日本語")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("vi"), QStringLiteral("Tiếng Việt")},
        {QStringLiteral("zh_CN"), QStringLiteral("中文")},
    };
    return list;
}

bool Language::setCode(const QString& requested)
{
    QString code = kSource;
    for (const LanguageChoice& c : choices()) {
        if (c.code == requested)
            code = c.code;
    }
    // The first call loads even when Japanese is already the code, so Qt's Japanese dialog texts
    // get installed at start.
    if (code == code_ && loadedOnce_)
        return true;
    loadedOnce_ = true;
    // Each translator is removed from the application before reset destroys it.
    for (auto* t : {program_.get(), qt_.get()}) {
        if (t)
            QCoreApplication::removeTranslator(t);
    }
    program_.reset();
    qt_.reset();
    bool loaded = true;
    if (code != kSource) {
        program_ = std::make_unique<QTranslator>();
        loaded = program_->load(QStringLiteral(":/i18n/daylo_") + code);
        if (loaded)
            QCoreApplication::installTranslator(program_.get());
        // Qt's own dialogs and buttons, where Qt has them in that language.
        qt_ = std::make_unique<QTranslator>();
        if (qt_->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt_.get());
    } else {
        // The program's own texts are Japanese already; Qt's dialogs need theirs.
        qt_ = std::make_unique<QTranslator>();
        if (qt_->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt_.get());
    }
    code_ = code;
    emit changed();
    // Only the program's own translations decide the result. A Qt file that fails to load is
    // passed over, and Japanese always returns true.
    return loaded;
}

void whenLanguageChanges(QObject* owner, const std::function<void()>& apply)
{
    apply();
    QObject::connect(&Language::instance(), &Language::changed, owner, apply);
}

}  // namespace daylo
