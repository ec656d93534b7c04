// The real message box on the screens of site tablets, in every language: each text of a
// question or notice is read whole, wrapped within the screen where a line is too long.
// The program's offscreen platform is made here with those screens side by side.

#include "app/qtdialogs.h"
#include "core/messages.h"
#include "core/language.h"
#include "pages/look.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

using namespace daylo;

namespace {

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{1280, 800}, {1280, 1024}, {1920, 1200}, {800, 1280}};

// The screens as the offscreen platform reads them, side by side from x 0.
QByteArray screensConfiguration()
{
    QByteArray screens;
    int x = 0;
    for (const Screen& s : kScreens) {
        screens += QStringLiteral(R"({"name":"s%1x%2","x":%3,"y":0,"width":%1,"height":%2,"logicalDpi":96,)"
                                  R"("logicalBaseDpi":96,"dpr":1},)")
                       .arg(s.width)
                       .arg(s.height)
                       .arg(x)
                       .toLatin1();
        x += s.width;
    }
    screens.chop(1);
    return "{\"screens\":[" + screens + "]}";
}

QScreen* screenOf(const Screen& s)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->size() == QSize(s.width, s.height))
            return screen;
    }
    return nullptr;
}

struct Shown {
    QSize box;
    QList<std::pair<QString, QString>> cut;  // label, why
};

// Opens the box over a window on `screen`, measures it when shown, and closes it.
Shown showOn(QScreen* screen, const QString& text)
{
    QWidget owner;
    owner.setGeometry(screen->availableGeometry());  // as the window, filling its screen
    owner.show();
    QCursor::setPos(screen->geometry().center());  // where the box looks for its screen
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.box = box->size();
        for (QLabel* l : box->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty())
                continue;
            const QRect inBox(l->mapTo(box, QPoint(0, 0)), l->size());
            if (!box->rect().contains(inBox))
                shown.cut.append({l->objectName(), QStringLiteral("reaches past the box")});
            if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width())
                shown.cut.append({l->objectName(), QStringLiteral("has more text than room")});
        }
        box->reject();
    });
    QtDialogs().taskMessage(&owner, applicationTitle(), confirmHeading(), text, mbOK + mbCancel, miQuestion);
    return shown;
}

TEST(MessageBoxesOnTabletScreens, EveryTextIsReadWholeInEveryLanguage)
{
    // The delete question with a long line (the entry it deletes) and the busy notice.
    const auto deleteQuestion = [] {
        return QCoreApplication::translate("daylo::ReportPage", "削除していいですか？\r\n") +
               QStringLiteral("08:00～17:30 ／ NA140618A 株式会社テスト建設　本社ビル改修工事 ／ 施工 ／ 現場視察と本堂補修の打合せ");
    };
    const auto busy = [] {
        return QCoreApplication::translate(
            "Database", "データベースは他のプログラムが使用中です。しばらく待ってからもう一度操作してください。");
    };
    for (const Screen& s : kScreens) {
        QScreen* screen = screenOf(s);
        if (!screen)
            GTEST_SKIP() << "the platform was not made with the tablets' screens";
        for (const LanguageChoice& language : Language::choices()) {
            useFontsFor(language.code);
            Language::instance().setCode(language.code);
            for (const auto& text : {deleteQuestion(), busy()}) {
                SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " " +
                             language.code.toStdString() + " " + text.left(12).toStdString());
                const Shown shown = showOn(screen, text);
                ASSERT_TRUE(shown.box.isValid()) << "no box was shown";
                EXPECT_LE(shown.box.width(), s.width);
                EXPECT_LE(shown.box.height(), s.height);
                for (const auto& [label, why] : shown.cut)
                    ADD_FAILURE() << label.toStdString() << " " << why.toStdString();
            }
        }
    }
    useFontsFor(Language::kSource);
    Language::instance().setCode(Language::kSource);
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform with the tablets' screens; another platform is left as chosen.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    QByteArray chosen;
    if (!platform || std::strcmp(platform, "offscreen") == 0) {
        const QString file = QDir::temp().filePath(QStringLiteral("daylo-screens-%1.json").arg(getpid()));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly) && out.write(screensConfiguration()) > 0) {
            out.close();
            chosen = "offscreen:configfile=" + QFile::encodeName(file);
            setenv("QT_QPA_PLATFORM", chosen.constData(), 1);
        }
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!chosen.isEmpty())
        QFile::remove(QString::fromLocal8Bit(chosen.mid(int(std::strlen("offscreen:configfile=")))));
    return result;
}
