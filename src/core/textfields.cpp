/*
 * Text helpers used across the program: fields of ";"-terminated rows, search-and-replace, line
 * splitting, note cleaning and strict integer parsing, all stateless and callable in any order.
 * Two classes complete it: a scope guard that switches the calling thread to the C locale while it
 * lives, and the error type.
 */
#include "core/textfields.h"

#include <clocale>
#include <locale.h>

namespace daylo {

QString fieldOf(const QString& text, int n)
{
    if (n <= 0)
        return {};
    qsizetype start = 0;
    // Walks from terminator to terminator: for "a;;b;" n=2 gives the empty field and n=3 gives
    // "b"; for "a;b" n=2 finds no second ';' and gives empty.
    for (int count = 1;; ++count) {
        const qsizetype end = text.indexOf(u';', start);
        if (end < 0)
            return {};
        if (count == n)
            return text.mid(start, end - start);
        start = end + 1;
    }
}

QString tokenOf(const QString& text, int n)
{
    // The appended ';' terminates the last piece, so "a;b" with n=2 gives "b" here.
    return fieldOf(text + u';', n);
}

QString splitPart(const QString& text, QChar separator, int n)
{
    if (n <= 0)
        return {};
    qsizetype start = 0;
    for (int count = 1;; ++count) {
        const qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            return {};
        if (count == n)
            return text.mid(start, end - start);
        start = end + 1;
    }
}

QString replaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    // A single-character search first: much faster, and most values hold no line break.
    if (!text.contains(search.front()))
        return text;
    qsizetype hit = text.indexOf(search);
    if (hit < 0)
        return text;  // shared, not copied: the common case of a value without the search text
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    // The search resumes in text after each match, never in result, so "aa" with "a" replaced by
    // "aa" gives "aaaa".
    for (; hit >= 0; hit = text.indexOf(search, start)) {
        result += QStringView(text).mid(start, hit - start);
        result += replacement;
        start = hit + search.size();
    }
    result += QStringView(text).mid(start);
    return result;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // A CR followed at once by LF is one break, so "a\r\r\nb" gives "a", "" and "b".
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString storedNoteText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;  // one line break, however it was written
        } else if (c == u'\t') {
            out += u' ';
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) ||
                   (c >= 0x2066 && c <= 0x2069)) {
            continue;
        } else {
            out += QChar(c);
        }
    }
    return out;
}

KeyValue splitKeyValue(const QString& line)
{
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {QString(), line};
    return {line.left(eq), line.mid(eq + 1)};
}

int toIntDef(const QString& text, int fallback)
{
    if (text.isEmpty())
        return fallback;
    qsizetype i = 0;
    if (text[0] == u'+' || text[0] == u'-')
        i = 1;
    if (i == text.size())
        return fallback;
    // Every character is checked first, so toInt is left to reject only an out-of-range value such
    // as "2147483648".
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return fallback;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

namespace {
locale_t cLocale()
{
    // A function-local static, created once on first use and kept for the whole run; every guard
    // shares it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}
}  // namespace

// uselocale switches only the calling thread and returns the locale it replaced, which the
// destructor puts back, so nested guards unwind in reverse order.
CNumericLocale::CNumericLocale() : previous_(uselocale(cLocale())) {}

CNumericLocale::~CNumericLocale()
{
    uselocale(static_cast<locale_t>(previous_));
}

// utf8_ can be built from message_ because message_ is declared first and so initialised first;
// what() points into utf8_ for as long as the error lives.
AppError::AppError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

}  // namespace daylo
