#pragma once
// The language the window speaks: Japanese (the source texts), English, Vietnamese or
// Simplified Chinese. Switching loads the program's translations and Qt's own for that
// language, and everything registered with whenLanguageChanges() is shown again at once.

#include <QList>
#include <QObject>
#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>

namespace daylo {

struct LanguageChoice {
    QString code;        // "ja", "en", "vi", "zh_CN": the name stored in the tablet's files
    QString nativeName;  // as its readers write it: 日本語, English, Tiếng Việt, 中文
};

class Language : public QObject {
    Q_OBJECT

public:
    static Language& instance();
    static const QList<LanguageChoice>& choices();
    static inline const QString kSource = QStringLiteral("ja");

    QString code() const { return code_; }
    bool isSource() const { return code_ == kSource; }
    // Switches to `code` (an unknown code switches to Japanese); false when the program's
    // translations for it could not be loaded.
    bool setCode(const QString& code);

signals:
    void changed();

private:
    Language() = default;
    QString code_ = kSource;
    bool loadedOnce_ = false;
    std::unique_ptr<QTranslator> program_, qt_;
};

// Runs `apply` now and again after each change of language, while `owner` lives: the
// texts it sets follow the worker's language without rebuilding anything.
void whenLanguageChanges(QObject* owner, const std::function<void()>& apply);

}  // namespace daylo
