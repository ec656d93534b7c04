/*
 * Turns an EntryDraft into "key=value" lines and back, and reads, writes and removes the draft
 * file through the local-file helpers. Two tables of member pointers pair each saved field with
 * its key, and draftBytes and parseDraft both walk them. File keys and struct fields therefore
 * stay matched in that one place.
 */
#include "entry/entrydraft.h"

#include "core/localfile.h"

#include <QFile>
#include <QHash>
#include <QList>

namespace daylo {

namespace {

constexpr qint64 kMaxDraftBytes = 256 * 1024;

struct TextField {
    const char* key;
    QString EntryDraft::*field;
};
// A member added to EntryDraft is neither written nor read unless it gets a row here; the key
// strings are the file format, so renaming one loses that value from drafts already kept.
const TextField kTexts[] = {
    {"worker", &EntryDraft::workerId},  {"job", &EntryDraft::jobNumber},   {"customer", &EntryDraft::customer},
    {"jobTitle", &EntryDraft::jobTitle}, {"orderId", &EntryDraft::orderId}, {"kind", &EntryDraft::workKind},
    {"content", &EntryDraft::workContent}, {"notes", &EntryDraft::notes}, {"correcting", &EntryDraft::correcting},
};
struct NumberField {
    const char* key;
    int EntryDraft::*field;
};
const NumberField kNumbers[] = {
    {"startHour", &EntryDraft::startHour},         {"startMinute", &EntryDraft::startMinute},
    {"endHour", &EntryDraft::endHour},             {"endMinute", &EntryDraft::endMinute},
    {"durationHours", &EntryDraft::durationHours}, {"durationMinutes", &EntryDraft::durationMinutes},
};

}  // namespace

QByteArray draftBytes(const EntryDraft& draft)
{
    QByteArray out;
    const auto line = [&out](const char* key, const QString& value) {
        // Percent-encoding escapes '=', '\n' and every other reserved byte of the value, so each
        // value stays on one line and the first '=' always ends the key.
        out += QByteArray(key) + '=' + value.toUtf8().toPercentEncoding() + '\n';
    };
    for (const TextField& t : kTexts)
        line(t.key, draft.*(t.field));
    for (const NumberField& n : kNumbers)
        line(n.key, QString::number(draft.*(n.field)));
    line("date", draft.reportDate.toString(Qt::ISODate));
    line("saved", draft.savedAt.toUTC().toString(Qt::ISODateWithMs));
    return out;
}

std::optional<EntryDraft> parseDraft(const QByteArray& bytes)
{
    QHash<QByteArray, QString> values;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // equals > 0 skips blank lines and lines without a key; a repeated key keeps its last
        // value.
        if (equals > 0)
            values.insert(line.left(equals), QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(equals + 1))));
    }
    EntryDraft draft;
    for (const TextField& t : kTexts)
        draft.*(t.field) = values.value(t.key);
    for (const NumberField& n : kNumbers) {
        bool ok = false;
        const int v = values.value(n.key).toInt(&ok);
        // A missing, unparsable or out-of-range number reads as -1 (none chosen), the same value
        // draftBytes writes for an empty selector.
        draft.*(n.field) = ok && v >= 0 && v < 100 ? v : -1;
    }
    draft.reportDate = QDate::fromString(values.value("date"), Qt::ISODate);
    draft.savedAt = QDateTime::fromString(values.value("saved"), Qt::ISODateWithMs);
    if (draft.workerId.isEmpty() || !draft.reportDate.isValid() || !draft.savedAt.isValid())
        return std::nullopt;
    return draft;
}

std::optional<EntryDraft> readDraft(const QString& path)
{
    const LocalFile file = readLocalFile(path, kMaxDraftBytes);
    if (file.state != LocalFileState::Read)
        return std::nullopt;
    return parseDraft(file.bytes);
}

bool writeDraft(const QString& path, const EntryDraft& draft, QString* error)
{
    return writeLocalFile(path, draftBytes(draft), error);
}

void removeDraft(const QString& path)
{
    QFile::remove(path);
}

}  // namespace daylo
