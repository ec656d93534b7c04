#pragma once
// Text utilities shared by every layer: fields of ";"-terminated record rows,
// parts of time texts, line splitting, and the program's common error type.

#include <QString>
#include <QStringList>

#include <exception>

namespace daylo {

// The n-th ";"-terminated field (1-based). An unterminated last piece never counts.
QString fieldOf(const QString& text, int n);
// Like fieldOf, but the unterminated last piece counts as a token.
QString tokenOf(const QString& text, int n);
// The n-th part terminated by `separator` (1-based); the last unterminated piece never counts.
QString splitPart(const QString& text, QChar separator, int n);
// Every occurrence of `search` replaced; replacements are not searched again.
QString replaceAll(const QString& text, const QString& search, const QString& replacement);

// Lines of a text whose lines end with CR LF, CR alone or LF alone. A final line end
// does not start another line, so "a\r\nb\r\n" has two lines and "" has none.
QStringList splitLines(const QString& text);

// A note as it is stored, whatever it came from (the keys, a paste, a scan, a phrase, a
// draft): every line break as CR LF, a tab as a space, and no other control character (a
// NUL cuts the text short in many readers) and no direction override, embedding or isolate
// (they make a text read otherwise than it is stored).
QString storedNoteText(const QString& text);

// Splits "key=value" at the first "=". Without "=" the key is empty and the value is
// the whole line, so such a line matches no key.
struct KeyValue {
    QString key;
    QString value;
};
KeyValue splitKeyValue(const QString& line);

// Strict decimal integer: optional sign and digits only (no spaces, no fraction).
// Anything else, or a value outside int, gives `fallback`.
int toIntDef(const QString& text, int fallback = 0);

// For its lifetime the calling thread formats and reads numbers in the C locale ("1.5"),
// whatever LC_NUMERIC the process got from the environment: printf/strtod follow the
// process locale, while the separators a control shows come from QLocale on purpose.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    void* previous_;  // locale_t
};

// The one error type of the program. `what()` is the text shown to the user.
class AppError : public std::exception {
public:
    explicit AppError(QString message);
    const char* what() const noexcept override { return utf8_.constData(); }
    const QString& message() const { return message_; }

private:
    QString message_;
    QByteArray utf8_;
};

}  // namespace daylo
