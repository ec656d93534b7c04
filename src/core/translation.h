#pragma once
// The program's texts in one given language, whatever language the window speaks: what
// formats texts for a caller that names its language (two front ends, two languages).

#include <QString>
#include <QTranslator>

#include <memory>

namespace daylo {

class Translation {
public:
    // The texts of `code` ("ja" and an unknown code: the source texts). One per code, kept
    // for the program's life.
    static const Translation& of(const QString& code);

    const QString& code() const { return code_; }
    // The text in this language; the source text where it has none.
    QString text(const char* context, const char* source, const char* disambiguation = nullptr, int n = -1) const;

    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

private:
    explicit Translation(const QString& code);

    QString code_;
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace daylo
