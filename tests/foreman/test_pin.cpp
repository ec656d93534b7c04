// Foremen's PINs: only a salted PBKDF2-HMAC-SHA256 is kept, five wrong ones lock that
// foreman out on that tablet for five minutes of the clock, and a PIN can be changed and reset.

#include "foremanfixture.h"
#include "foreman/foremantables.h"
#include "foreman/pin.h"
#include "foreman/roles.h"

#include <QFile>

using namespace daylo;

namespace {

// Tests the PIN store. The key derivation is checked against fixed vectors, hashPin against its
// fresh salt and round count, and isValidPin against its rule of four to eight ASCII digits. Then
// the ForemanPins fixture, which sets up two foremen, checks the lockout that a PinLockout keeps
// for each foreman on one tablet, the changing and resetting of a PIN, and that no typed PIN
// reaches the database file or the log. Another foreman, or another PinLockout, is not touched by
// a lockout. The five minutes follow the fixture's clock_, which the tests move by hand.
TEST(PinHashing, MatchesTheLibrarysPublishedVectors)
{
    // PBKDF2-HMAC-SHA256 test vectors (RFC 7914, section 11, and the common extension of
    // RFC 6070's cases to SHA-256), computed independently of this program.
    struct Case {
        // secret and salt are raw byte strings, length is the wanted output size in bytes, and hex
        // is the expected output written in hex.
        const char *secret, *salt;
        int iterations, length;
        const char* hex;
    } cases[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secret);
        // toHex gives lowercase hex, the same form as the expected texts.
        EXPECT_EQ(pbkdf2Sha256(c.secret, c.salt, c.iterations, c.length).toHex(), QByteArray(c.hex));
    }
}

TEST(PinHashing, ASaltOfItsOwnAndManyRounds)
{
    const PinHash a = hashPin(QStringLiteral("2468")), b = hashPin(QStringLiteral("2468"));
    // The round count must be at least 100000.
    EXPECT_GE(a.iterations, 100000);
    EXPECT_EQ(a.salt.size(), kPinSaltBytes);
    // Two hashes of the same PIN must differ by their salts alone.
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    // The stored hash is exactly the derivation of the PIN with the stored salt and round count,
    // which is what allows a check to recompute it.
    EXPECT_EQ(a.hash, pbkdf2Sha256("2468", a.salt, a.iterations, kPinHashBytes));
    EXPECT_TRUE(pinMatches(a, QStringLiteral("2468")));
    EXPECT_TRUE(pinMatches(b, QStringLiteral("2468")));
    EXPECT_FALSE(pinMatches(a, QStringLiteral("2469")));
    // A PIN with an extra digit added to the right one does not match.
    EXPECT_FALSE(pinMatches(a, QStringLiteral("24680")));
    // A default PinHash, with no salt and no hash, matches no PIN.
    EXPECT_FALSE(pinMatches(PinHash{}, QStringLiteral("2468")));
}

TEST(PinHashing, FourToEightDigits)
{
    // Only ASCII digits count: full-width digits, a leading space, a dot and a minus sign are
    // refused, as are three digits, nine digits and empty text.
    struct Case {
        const char16_t* pin;
        bool valid;
    } cases[] = {{u"1234", true},      {u"12345678", true}, {u"0000", true},  {u"123", false},
                 {u"123456789", false}, {u"12a4", false},   {u"１２３４", false}, {u"", false},
                 {u" 1234", false},     {u"12.4", false},   {u"-123", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isValidPin(QString::fromUtf16(c.pin)), c.valid) << QString::fromUtf16(c.pin).toStdString();
}

// Foreman 010 gets an eight-digit PIN and foreman 004 a four-digit one, both set by 000. check
// keeps only the result part of an answer.
class ForemanPins : public test::ForemanFile {
protected:
    void SetUp() override
    {
        test::ForemanFile::SetUp();
        ASSERT_FALSE(setForeman(db_, {QStringLiteral("010"), ForemanScope::department(1)}, kPin, QStringLiteral("000")));
        ASSERT_FALSE(setForeman(db_, {QStringLiteral("004"), ForemanScope::department(2)}, kOtherPin,
                                QStringLiteral("000")));
    }
    PinAnswer::Result check(PinLockout& lockout, const QString& user, const QString& pin)
    {
        return checkForemanPin(db_, lockout, user, pin).result;
    }
    const QString kPin = QStringLiteral("73915208");
    const QString kOtherPin = QStringLiteral("5555");
};

TEST_F(ForemanPins, FiveWrongPinsLockThatForemanOutOnThatTabletForFiveMinutes)
{
    using R = PinAnswer::Result;
    PinLockout tablet, otherTablet;
    // Four wrong tries each carry a message, and their triesLeft counts down 4, 3, 2, 1.
    for (int tries = 1; tries <= 4; ++tries) {
        const PinAnswer answer = checkForemanPin(db_, tablet, QStringLiteral("010"), QStringLiteral("0000"));
        EXPECT_EQ(answer.result, R::Wrong);
        EXPECT_EQ(answer.triesLeft, 5 - tries);
        EXPECT_FALSE(answer.message.isEmpty());
    }
    const PinAnswer fifth = checkForemanPin(db_, tablet, QStringLiteral("010"), QStringLiteral("0000"));
    EXPECT_EQ(fifth.result, R::LockedOut);
    // The fifth wrong try locks the foreman out for 300 seconds.
    EXPECT_EQ(fifth.secondsLocked, 300);
    EXPECT_EQ(check(tablet, QStringLiteral("010"), kPin), R::LockedOut);  // even the right one
    // Not another foreman, not another tablet.
    EXPECT_EQ(check(tablet, QStringLiteral("004"), kOtherPin), R::Accepted);
    EXPECT_EQ(check(otherTablet, QStringLiteral("010"), kPin), R::Accepted);

    // With the clock at 299 seconds past the start, 1 second of the lock remains. At 300 seconds
    // the same PIN is accepted, so the lock lasts exactly 300 seconds on this clock.
    clock_.set(test::testNow().addSecs(299));
    EXPECT_EQ(checkForemanPin(db_, tablet, QStringLiteral("010"), kPin).secondsLocked, 1);
    clock_.set(test::testNow().addSecs(300));
    EXPECT_EQ(check(tablet, QStringLiteral("010"), kPin), R::Accepted);
    // A right PIN starts the count again.
    EXPECT_EQ(checkForemanPin(db_, tablet, QStringLiteral("010"), QStringLiteral("1")).triesLeft, 4);
    EXPECT_EQ(check(tablet, QStringLiteral("001"), QStringLiteral("1234")), R::NotForeman);
}

TEST_F(ForemanPins, ChangedByTheForemanAndResetByTheAdministrator)
{
    using R = PinAnswer::Result;
    PinLockout tablet;
    // A change with the wrong current PIN is refused, so the answer is a message.
    EXPECT_TRUE(changeForemanPin(db_, tablet, QStringLiteral("010"), QStringLiteral("1111"), QStringLiteral("8642")));
    // The right current PIN with a two-digit new PIN gets the invalid-PIN message.
    EXPECT_EQ(changeForemanPin(db_, tablet, QStringLiteral("010"), kPin, QStringLiteral("86")), invalidPinMessage());
    // Both refused changes left the old PIN in place.
    EXPECT_EQ(check(tablet, QStringLiteral("010"), kPin), R::Accepted);
    EXPECT_FALSE(changeForemanPin(db_, tablet, QStringLiteral("010"), kPin, QStringLiteral("8642")));
    EXPECT_EQ(check(tablet, QStringLiteral("010"), QStringLiteral("8642")), R::Accepted);
    EXPECT_EQ(check(tablet, QStringLiteral("010"), kPin), R::Wrong);

    // Five wrong tries lock 010 out on this tablet, so the reset below is shown to work while the
    // lock holds.
    for (int i = 0; i < 5; ++i)
        check(tablet, QStringLiteral("010"), QStringLiteral("0000"));
    ASSERT_GT(tablet.secondsLocked(QStringLiteral("010")), 0);
    EXPECT_EQ(resetForemanPin(db_, tablet, QStringLiteral("010"), QStringLiteral("x"), QStringLiteral("000")),
              invalidPinMessage());
    // 001 is no foreman, so a reset for 001 is refused.
    EXPECT_TRUE(resetForemanPin(db_, tablet, QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("000")));
    EXPECT_FALSE(resetForemanPin(db_, tablet, QStringLiteral("010"), QStringLiteral("97531"), QStringLiteral("000")));
    // The new PIN is accepted at once, even though the clock has not moved, so the reset also
    // clears this tablet's lock.
    EXPECT_EQ(check(tablet, QStringLiteral("010"), QStringLiteral("97531")), R::Accepted);
    EXPECT_EQ(rows("select pin_set_by from daylo_roles where user_id='010'"), QStringList({"000"}));
    // The two-digit PIN stops setForeman before anything is stored, so 001 does not become a
    // foreman.
    EXPECT_EQ(setForeman(db_, {QStringLiteral("001"), ForemanScope::crew(1)}, QStringLiteral("12"), QString()),
              invalidPinMessage());
    EXPECT_FALSE(foremanOf(db_, QStringLiteral("001")));
}

TEST_F(ForemanPins, NeverInTheClearNorInALog)
{
    QStringList logged;
    // The handler has to be a lambda with no captures so that it converts to a plain function
    // pointer; it reaches the list through this static pointer instead.
    static QStringList* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
    PinLockout tablet;
    check(tablet, QStringLiteral("010"), QStringLiteral("31415926"));
    check(tablet, QStringLiteral("010"), kPin);
    EXPECT_FALSE(changeForemanPin(db_, tablet, QStringLiteral("010"), kPin, QStringLiteral("27182818")));
    // The previous handler is put back before the file is read, so the later steps log as usual.
    qInstallMessageHandler(previous);
    // The connection is closed first, so the bytes read are the file as the program left it.
    db_.close();
    const QByteArray file = test::readFile(dbPath_);
    // Each typed PIN is searched for as ASCII text, both in the file's bytes and in every logged
    // message.
    for (const char* pin : {"73915208", "31415926", "27182818"}) {
        EXPECT_FALSE(file.contains(pin)) << pin;
        EXPECT_FALSE(logged.join(u'\n').contains(QString::fromLatin1(pin))) << pin;
    }
    // The stored hash and salt must have lengths 64 and 32, and the round-count test comes back as
    // 1. The three columns come back joined by "|".
    EXPECT_EQ(rows("select length(pin_hash), length(pin_salt), pin_iterations>=100000 from daylo_roles where "
                   "user_id='010'"),
              QStringList({"64|32|1"}));
}

}  // namespace
