#pragma once
// What a worker has entered but not registered yet, kept on the tablet at each change so a
// crash costs nothing typed: a start soon after finds it again.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace daylo {

struct EntryDraft {
    QString workerId;
    QDate reportDate;
    QString jobNumber, customer, jobTitle, orderId;
    QString workKind, workContent, notes;
    // The selectors' items; -1 where none is chosen.
    int startHour = -1, startMinute = -1, endHour = -1, endMinute = -1;
    int durationHours = -1, durationMinutes = -1;
    // The row being corrected (its dialy_id), empty for a new entry.
    QString correcting;
    QDateTime savedAt;

    friend bool operator==(const EntryDraft&, const EntryDraft&) = default;
};

// The draft as the file holds it ("key=value" lines, the values percent-encoded), and back.
QByteArray draftBytes(const EntryDraft& draft);
// Nothing from bytes without a worker, a date or the time it was kept.
std::optional<EntryDraft> parseDraft(const QByteArray& bytes);

// Reads the draft at `path`; nothing when there is none or it cannot be one.
std::optional<EntryDraft> readDraft(const QString& path);
// Writes it whole or not at all; false (with the reason) when it could not.
bool writeDraft(const QString& path, const EntryDraft& draft, QString* error = nullptr);
// Removes it: a normal close or a logout leaves nothing to restore.
void removeDraft(const QString& path);

}  // namespace daylo
