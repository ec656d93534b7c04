// The entry kept against a crash: every field comes back as typed, a file that is not a
// draft gives none, and the file is written whole.

#include "entry/entrydraft.h"
#include "testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace daylo;

namespace {

// A draft with every field set and awkward contents: a tab, '=', '%', '&', both line ends, an
// emoji and milliseconds in savedAt. The round trip therefore covers characters a line-based
// key=value file could confuse.
EntryDraft sample()
{
    EntryDraft d;
    d.workerId = QStringLiteral("005");
    d.reportDate = QDate(2015, 5, 6);
    d.jobNumber = QStringLiteral("NA140618A");
    d.customer = QStringLiteral("テスト2株式会社");
    d.jobTitle = QStringLiteral("金堂初層\t内部塗装工事");
    d.orderId = QStringLiteral("2");
    d.workKind = QStringLiteral("施工=50%");
    d.workContent = QStringLiteral("a&b");
    d.notes = QStringLiteral("一行目\n二行目 key=value\r\n%41 😀");
    d.startHour = 8;
    d.startMinute = 30;
    d.endHour = 17;
    d.endMinute = 0;
    d.savedAt = QDateTime(QDate(2015, 5, 7), QTime(10, 0, 1, 250));
    d.correcting = QStringLiteral("41");
    return d;
}

TEST(EntryDraft, EveryFieldComesBackAsTyped)
{
    const EntryDraft d = sample();
    const auto back = parseDraft(draftBytes(d));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);
    // sample() never sets durationHours, so it must come back as -1, the value for no choice.
    EXPECT_EQ(back->durationHours, -1) << "an empty selector came back chosen";
}

TEST(EntryDraft, WhatIsNoDraftGivesNone)
{
    const QByteArray whole = draftBytes(sample());
    // Returns the draft's bytes with the line of one key removed. It relies on each field having
    // its own "key=" line.
    const auto without = [&whole](const char* key) {
        QList<QByteArray> lines = whole.split('\n');
        lines.removeIf([key](const QByteArray& l) { return l.startsWith(QByteArray(key) + '='); });
        return lines.join('\n');
    };
    // Each of these makes the whole draft unreadable: empty bytes, text that is no draft, a
    // missing worker, date or saved time, or an impossible date.
    const QByteArray cases[] = {QByteArray(), "garbage", without("worker"), without("date"), without("saved"),
                                QByteArray(whole).replace("date=2015-05-06", "date=2015-13-40")};
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(parseDraft(bytes).has_value()) << bytes.toStdString();
    // A selector's number out of range, empty or missing counts as none chosen, never as 0.
    const QByteArray odd[] = {QByteArray(whole).replace("startHour=8", "startHour=250"),
                              QByteArray(whole).replace("startHour=8", "startHour="), without("startHour")};
    // A bad selector number only resets that field to -1. The rest still loads, as endHour 17
    // shows.
    for (const QByteArray& bytes : odd) {
        const auto draft = parseDraft(bytes);
        ASSERT_TRUE(draft.has_value());
        EXPECT_EQ(draft->startHour, -1) << bytes.toStdString();
        EXPECT_EQ(draft->endHour, 17);
    }
}

class EntryDraftFile : public test::TempEnvironment {};

TEST_F(EntryDraftFile, IsWrittenWholeReadBackAndRemoved)
{
    const QString file = path(QStringLiteral("entry_draft.conf"));
    EXPECT_FALSE(readDraft(file).has_value());
    ASSERT_TRUE(writeDraft(file, sample()));
    ASSERT_TRUE(readDraft(file).has_value());
    EXPECT_EQ(*readDraft(file), sample());
    // Hidden files are listed too, so this also shows that writing left nothing beside the draft.
    EXPECT_EQ(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("entry_draft.conf")}));
    removeDraft(file);
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
