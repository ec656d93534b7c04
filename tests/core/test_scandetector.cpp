// A reader's keys told from a person's by their times alone: the keys of each case come at
// the times written beside them, as a test clock would give them.

#include "core/scandetector.h"

#include <gtest/gtest.h>

#include <vector>

using namespace daylo;

namespace {

struct Key {
    const char* text;  // nullptr: Enter; "" : another key (Backspace)
    qint64 at;
};

struct ScanCase {
    const char* what;
    std::vector<Key> keys;
    const char* scanned;  // what the last Enter gives; nullptr: no scan
};

const ScanCase kCases[] = {
    {"a badge reader", {{"0", 1000}, {"0", 1008}, {"1", 1016}, {nullptr, 1024}}, "001"},
    {"a job sheet's barcode", {{"N", 0}, {"A", 5}, {"1", 9}, {"4", 14}, {"0", 19}, {nullptr, 25}}, "NA140"},
    {"gaps of exactly 30 ms", {{"1", 0}, {"2", 30}, {"3", 60}, {nullptr, 90}}, "123"},
    {"a person typing", {{"a", 0}, {"b", 140}, {"c", 310}, {nullptr, 480}}, nullptr},
    {"a quick hand's pair", {{"a", 0}, {"b", 18}, {nullptr, 35}}, nullptr},
    {"one gap of 31 ms", {{"1", 0}, {"2", 31}, {"3", 50}, {nullptr, 60}}, nullptr},
    {"Enter pressed by hand after a scan's keys", {{"0", 0}, {"0", 8}, {"1", 16}, {nullptr, 400}}, nullptr},
    {"typing, then a scan into the same field",
     {{"x", 0}, {"y", 200}, {"0", 900}, {"0", 905}, {"2", 910}, {nullptr, 915}},
     "002"},
    {"another key inside the keys", {{"0", 0}, {"0", 8}, {"", 12}, {"1", 16}, {nullptr, 24}}, nullptr},
    {"Enter alone", {{nullptr, 10}}, nullptr},
    {"a clock that went back", {{"0", 100}, {"0", 90}, {"1", 95}, {nullptr, 100}}, nullptr},
    {"Enter stamped before the last key", {{"0", 1000}, {"0", 1008}, {"1", 1016}, {nullptr, 1010}}, nullptr},
};

class Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scan, ReaderSpeedIsAScanAndAPersonsIsNot)
{
    ScanDetector detector;
    std::optional<QString> last;
    for (const Key& k : GetParam().keys) {
        if (!k.text)
            last = detector.finishAt(k.at);
        else if (*k.text == '\0')
            detector.reset();
        else
            detector.addCharacter(QString::fromLatin1(k.text), k.at);
    }
    const char* expected = GetParam().scanned;
    ASSERT_EQ(last.has_value(), expected != nullptr) << GetParam().what;
    if (expected) {
        EXPECT_EQ(*last, QString::fromLatin1(expected)) << GetParam().what;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyTimes, Scan, ::testing::ValuesIn(kCases));

TEST(ScanDetector, SaysWhereARunBeginsAndForgetsItAfterEnter)
{
    ScanDetector detector;
    EXPECT_TRUE(detector.addCharacter("a", 0));
    EXPECT_FALSE(detector.addCharacter("b", 10));
    EXPECT_TRUE(detector.addCharacter("c", 100));  // a pause: a new run
    EXPECT_EQ(detector.run(), "c");
    EXPECT_FALSE(detector.finishAt(105).has_value());
    EXPECT_TRUE(detector.run().isEmpty());
    // After an Enter the next key begins a run however soon it comes.
    EXPECT_TRUE(detector.addCharacter("d", 110));
}

}  // namespace
