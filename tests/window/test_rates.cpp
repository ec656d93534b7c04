// An office rate beyond what the program can hold: the window starts and logs in, the pay
// preview says what is wrong, and registering refuses with the message and stores nothing.

#include "windowfixture.h"

using namespace daylo;
using daylo::test::plainExec;

namespace {

class RatesOutOfRange : public daylo::test::WindowTest {};

TEST_F(RatesOutOfRange, StartAndLoginGoOnAndRegisteringIsRefused)
{
    const QString refused = QStringLiteral("単価または割増率が計算できる範囲を超えています。管理者に連絡してください。");
    struct Case {
        const char* what;
        const char* title;     // lines after the usual options: a later line wins
        const char* userRate;  // the w_gtanka column of user 001, as stored by the office
    } cases[] = {
        {"the base rate, start and end times", "[Base_Wtanka]=99999999999999999999\r\n", "1800"},
        {"the base rate, durations", "[Base_Wtanka]=99999999999999999999\r\n[Admin_Opt5]=True\r\n", "1800"},
        {"the user's rate", "[Admin_Opt3]=1\r\n", "99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeWindow();
        dialogs->clear();
        setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + QString::fromUtf8(c.title));
        plainExec(dbPath, QStringLiteral("update user_list set w_gtanka=%1 where user_id='001'").arg(c.userRate));
        writeConnectionFile(dbPath);
        start();
        ASSERT_TRUE(window->startUpCompleted());
        loginRow(2);  // 001
        EXPECT_EQ(page(), find<QWidget>("reportPage"));
        const bool duration = QByteArray(c.title).contains("Admin_Opt5");
        for (auto [edit, text] : {std::pair{find<QLineEdit>("jobEdit"), "J"}, std::pair{find<QLineEdit>("kindEdit"), "K"},
                                  std::pair{find<QLineEdit>("contentEdit"), "C"}}) {
            edit->clear();
            typeText(edit, QString::fromUtf8(text));
        }
        EXPECT_EQ(find<QLabel>("payPreview")->text(), refused);
        if (duration) {
            dialogs->clear();
            find<TimeSelector>("durationHours")->selectText("2");
            find<TimeSelector>("durationMinutes")->selectText("00");
            // Each choice prices the preview: the line under the fields says what is wrong.
            EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
            EXPECT_EQ(find<QLabel>("payPreview")->text(), refused);
        } else {
            startEnd("20", "00", "21", "00");
        }
        const QStringList before = dbRows("select count(*) from workdialy");
        dialogs->clear();
        click(find<GradientButton>("registerButton"));
        EXPECT_EQ(messages(), QStringList({refused}));
        EXPECT_EQ(dbRows("select count(*) from workdialy"), before);
        EXPECT_EQ(find<QLineEdit>("jobEdit")->text(), "J");  // kept for a try once the office mended it
    }
}

}  // namespace
