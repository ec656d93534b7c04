// The window in each worker's language: every text the program shows is translated (office
// texts stay as stored), the choice follows the worker, and nothing stored depends on it.

#include "windowfixture.h"

#include "about/productinfodialog.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/translation.h"
#include "store/connectionfile.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRegularExpression>

using namespace daylo;

namespace {

const QRegularExpression kKana(QStringLiteral("[\\x{3040}-\\x{30FF}]"));
const QRegularExpression kHan(QStringLiteral("[\\x{4E00}-\\x{9FFF}\\x{3000}-\\x{303F}\\x{FF01}-\\x{FF60}]"));

class Languages : public daylo::test::WindowTest {
protected:
    void startInDuration()
    {
        setTitle(QString::fromUtf8(daylo::test::kTitleOptions) + QStringLiteral("[Admin_Opt5]=True\r\n"));
        writeConnectionFile(dbPath, 1);
        start();
        ASSERT_TRUE(window->startUpCompleted());
    }
    void chooseLanguage(const QString& code)
    {
        click(find<GradientButton>("languageButton"));
        click(find<GradientButton>(QStringLiteral("language_") + code));
        ASSERT_EQ(Language::instance().code(), code);
    }
    // Every text value the office's file holds: shown as stored in any language.
    QStringList officeTexts()
    {
        QStringList texts;
        for (const char* sql : {"select user_name from user_list", "select customer_name from customer",
                                "select works_title1 from project", "select wdata1 from workdialy",
                                "select wdata2 from workdialy", "select wdata3 from workdialy"}) {
            texts += dbRows(QString::fromLatin1(sql));
        }
        for (const QString& notes : dbRows("select notes from text_conf")) {
            for (const QString& line : notes.split(QRegularExpression(QStringLiteral("[\r\n;]+")))) {
                texts << line.section(u'=', 1);
                texts << line;
            }
        }
        // Each language's name is written in its own script, whatever the window speaks.
        for (const LanguageChoice& c : Language::choices())
            texts << c.nativeName;
        texts.removeAll(QString());
        // The longest first, so a name inside a longer text is not taken out alone.
        std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return texts;
    }
    // What is left of a shown text once every office text in it is taken out.
    static QString programPart(QString text, const QStringList& office)
    {
        for (const QString& o : office)
            text.replace(o, QString());
        return text;
    }
    // The texts shown now: labels, captions, titles, list headers and cells.
    QStringList shownTexts()
    {
        QStringList texts;
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                texts << l->text();
            else if (auto* b = qobject_cast<GradientButton*>(w))
                texts << b->caption();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                texts << b->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                texts << g->title();
            if (auto* grid = qobject_cast<TextGrid*>(w)) {
                texts += grid->headerTexts();
                for (int r = 1; r < grid->rowCount(); ++r) {
                    for (int c = 1; c < grid->columnCount(); ++c)
                        texts << grid->cell(c, r);
                }
            }
            if (w->isWindow())
                texts << w->windowTitle();
        }
        return texts;
    }
    void expectTranslated(const QStringList& texts, const QString& where)
    {
        const QString code = Language::instance().code();
        const QStringList office = officeTexts();
        for (const QString& text : texts) {
            const QString own = programPart(text, office);
            EXPECT_FALSE(own.contains(kKana)) << code.toStdString() << " " << where.toStdString() << ": "
                                              << text.toStdString();
            // Chinese shares the ideographs; the other languages have none.
            if (code != u"zh_CN") {
                EXPECT_FALSE(own.contains(kHan)) << code.toStdString() << " " << where.toStdString() << ": "
                                                 << text.toStdString();
            }
        }
    }
};

TEST_F(Languages, EveryPageAndMessageSpeaksTheWorkersLanguage)
{
    startInDuration();
    loginRow(2);
    for (const QString code : {"en", "vi", "zh_CN"}) {
        SCOPED_TRACE(code.toStdString());
        chooseLanguage(code);
        auto* pages = find<QStackedWidget>("pages");
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            expectTranslated(shownTexts(), pages->currentWidget()->objectName());
        }
        pages->setCurrentWidget(find<QWidget>("reportPage"));
        // The messages: a refused registration, the delete question, a notice.
        dialogs->clear();
        click(find<GradientButton>("registerButton"));
        dialogs->queueAnswer(mrCancel);
        doubleClickRow(find<TextGrid>("dialygrid"), 1);
        ASSERT_GE(dialogs->messages().size(), 2);
        for (const auto& m : dialogs->messages())
            expectTranslated({m.title, m.instruction, m.text}, QStringLiteral("message"));
        // The product information.
        ProductInfoDialog info(window.get());
        info.show();
        QApplication::processEvents();
        expectTranslated(shownTexts(), QStringLiteral("product information"));
    }
}

TEST_F(Languages, EachWorkerKeepsTheirLanguageAndNobodyGetsTheTablets)
{
    startInDuration();
    loginRow(2);  // 001
    chooseLanguage(QStringLiteral("vi"));
    EXPECT_EQ(find<GradientButton>("languageButton")->caption(), "Tiếng Việt");
    loginRow(3);  // 002: never chose, the tablet's language
    EXPECT_EQ(Language::instance().code(), "ja");
    loginRow(2);
    EXPECT_EQ(Language::instance().code(), "vi");
    // Kept on the tablet by user id, never in the office's file.
    EXPECT_EQ(readWorkerLanguages(workerLanguagesPath(dataFolder)).value(QStringLiteral("001")), "vi");
    EXPECT_EQ(dbRows("select count(*) from text_conf where notes like '%vi%'"), QStringList({"0"}));
    // The settings page sets the tablet's own.
    find<RadioGroup>("tabletLanguage")->item(1)->click();  // English
    loginRow(3);
    EXPECT_EQ(Language::instance().code(), "en");
    window->close();
    EXPECT_TRUE(daylo::test::readFile(tabletOptionsPath(dataFolder)).contains("[LANGUAGE]=en\r\n"));
}

// The day list's cells are written in the language their caller names, whatever language
// the window speaks: two front ends could show two languages at once.
TEST_F(Languages, TheDayListIsWrittenInTheLanguageItsCallerNames)
{
    startInDuration();
    loginRow(2);
    fillWork(QStringLiteral("施工"), QStringLiteral("言語の確かめ"));
    find<ReportPage>("reportPage")->setDuration(2, 30);
    click(find<GradientButton>("registerButton"));
    ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
    const auto durationIn = [](const QList<QStringList>& lines) {
        for (const QStringList& line : lines) {
            if (line.value(4) == u"言語の確かめ")
                return line.value(1);
        }
        return QString();
    };
    // The translations' own words for "2 hours 30 minutes".
    struct Case {
        const char* code;
        const char* duration;
    };
    for (const Case c : {Case{"ja", "2時間30分"}, Case{"en", "2 h 30 min"}, Case{"vi", "2 giờ 30 phút"},
                         Case{"zh_CN", "2小时30分钟"}}) {
        SCOPED_TRACE(c.code);
        const Translation& language = Translation::of(QString::fromLatin1(c.code));
        EXPECT_EQ(durationIn(window->session().dayLines(&language)), QString::fromUtf8(c.duration));
        EXPECT_EQ(Language::instance().code(), Language::kSource) << "the window's language stays";
    }
    // The window's list follows the window's language; the session's own lines stay the source's.
    chooseLanguage(QStringLiteral("en"));
    auto* list = find<TextGrid>("dialygrid");
    QStringList shown;
    for (int r = 1; r < list->rowCount(); ++r) {
        if (list->cell(4, r) == u"言語の確かめ")
            shown << list->cell(1, r);
    }
    EXPECT_EQ(shown, QStringList({"2 h 30 min"}));
    EXPECT_EQ(durationIn(window->session().dayLines()), "2時間30分");
}

TEST_F(Languages, WhatIsStoredIsTheSameInEveryLanguage)
{
    startInDuration();
    loginRow(2);
    const QString everyColumn = QStringLiteral(
        "select hex(dialy_id), hex(user_id), hex(work_date), hex(starttime), hex(endtime), hex(wdata1), "
        "hex(wdata2), hex(wdata3), hex(w_tanka), hex(rtime), hex(atime), hex(ztime), hex(ntime), hex(mtime), "
        "hex(ktime), hex(daykind), hex(r_tanka), hex(z_tanka), hex(n_tanka), hex(m_tanka), hex(notes), "
        "typeof(rtime) from workdialy where dialy_id >= 5");
    QStringList first;
    for (const QString code : {"ja", "en", "vi", "zh_CN"}) {
        SCOPED_TRACE(code.toStdString());
        chooseLanguage(code);
        fillWork(QStringLiteral("施工"), QStringLiteral("本堂補修"));
        find<ReportPage>("reportPage")->setDuration(2, 30);
        dialogs->clear();
        click(find<GradientButton>("registerButton"));
        ASSERT_TRUE(dialogs->messages().isEmpty()) << messages().join('|').toStdString();
        const QStringList stored = dbRows(everyColumn);
        ASSERT_EQ(stored.size(), 1);
        if (first.isEmpty())
            first = stored;
        EXPECT_EQ(stored, first);
        // Deleted and brought back: the same bytes again; then deleted for the next language.
        auto* list = find<TextGrid>("dialygrid");
        const auto newLine = [list] {
            for (int r = 1; r < list->rowCount(); ++r) {
                if (list->cell(4, r) == u"本堂補修" && list->cell(2, r).startsWith(u"NA140618A"))
                    return r;
            }
            return 0;
        };
        dialogs->queueAnswer(mrOK);
        doubleClickRow(list, newLine());
        click(find<GradientButton>("undoButton"));
        EXPECT_EQ(dbRows(everyColumn), first);
        dialogs->queueAnswer(mrOK);
        ASSERT_GT(newLine(), 0);
        doubleClickRow(list, newLine());
        ASSERT_EQ(dbRows("select count(*) from workdialy where dialy_id >= 5"), QStringList({"0"}));
    }
}

TEST_F(Languages, CaptionsTheOfficeLeftAsTheProgramsAreTranslatedAndItsOwnAreNot)
{
    // The office kept the job's and the content's captions and wrote its own for the kind.
    setTitle(QStringLiteral("[Project_Number]=仕事番号\r\n[TITLE12]=工種\r\n[TITLE13]=作業内容\r\n"
                            "[CLUB1]=工事部\r\n[Base_Wtanka]=1500\r\n[Admin_Opt5]=True\r\n"));
    writeConnectionFile(dbPath);
    start();
    ASSERT_TRUE(window->startUpCompleted());
    loginRow(2);
    struct Case {
        const char* code;
        const char* job;
        const char* content;
        const char* timeHeader;  // the day list's column: the time of an entry
        const char* hourUnit;    // beside the hours chosen
    } cases[] = {
        {"en", "Job number", "Work content", "Time", "h"},
        {"vi", "Mã công việc", "Nội dung", "Thời gian", "giờ"},
        {"zh_CN", "工作编号", "作业内容", "时间", "小时"},
        {"ja", "仕事番号", "作業内容", "時間", "時間"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        chooseLanguage(QString::fromLatin1(c.code));
        EXPECT_EQ(step(3)->caption(), QString::fromUtf8(c.job));
        EXPECT_EQ(step(4)->caption(), "工種");
        EXPECT_EQ(step(5)->caption(), QString::fromUtf8(c.content));
        EXPECT_EQ(find<QLabel>("jobTitle")->text(), QString::fromUtf8(c.job));
        EXPECT_EQ(find<QLabel>("kindTitle")->text(), "工種");
        const QStringList header = find<TextGrid>("dialygrid")->headerTexts();
        EXPECT_EQ(header.value(1), QString::fromUtf8(c.timeHeader));
        EXPECT_EQ(header.value(2), QString::fromUtf8(c.job));
        EXPECT_EQ(header.value(3), "工種");
        EXPECT_EQ(find<QLabel>("hourUnit")->text(), QString::fromUtf8(c.hourUnit));
    }
}

TEST_F(Languages, TheContentListsHeaderIsTheProgramsOwnWhateverTheOfficeCalledIt)
{
    // A real office file names the content 「作業明細」: its step keeps that caption, its list's
    // column says 「作業内容」 in the worker's language.
    setTitle(QStringLiteral("[Project_Number]=仕事番号\r\n[TITLE12]=作業種別\r\n[TITLE13]=作業明細\r\n"
                            "[Base_Wtanka]=1500\r\n"));
    writeConnectionFile(dbPath, 0, 0);
    start();
    ASSERT_TRUE(window->startUpCompleted());
    loginRow(2);
    click(step(5));
    ASSERT_EQ(page(), find<QWidget>("contentPage"));
    EXPECT_EQ(step(5)->caption(), "作業明細");
    const struct {
        const char* code;
        const char* header;
    } cases[] = {{"ja", "作業内容"}, {"en", "Work content"}, {"vi", "Nội dung"}, {"zh_CN", "作业内容"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        chooseLanguage(QString::fromLatin1(c.code));
        EXPECT_EQ(find<TextGrid>("StringGrid4")->headerTexts().value(1), QString::fromUtf8(c.header));
    }
}

}  // namespace
