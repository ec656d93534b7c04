#pragma once
// A fresh data folder and database, the scripted dialogs, and the real main window.

#include "app/mainwindow.h"
#include "scripted_dialogs.h"
#include "testutil.h"

#include "pages/textgrid.h"
#include "entrypages/keypadpage.h"
#include "pages/pickerpages.h"
#include "entrypages/ratepage.h"
#include "entrypages/reportpage.h"
#include "about/productinfodialog.h"
#include "app/settingspage.h"

#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace daylo::test {

inline const char* kTitleOptions =
    "[Project_Number]=仕事番号\r\n[TITLE12]=作業種別\r\n[TITLE13]=作業内容\r\n"
    "[CLUB1]=工事部\r\n[CLUB2]=設計部\r\n[Base_Wtanka]=1500\r\n";
inline const char* kTimeRule = "[Over_Avr]=1.25\r\n[Night_Avr]=1.5\r\n[Morning_Avr]=1.2\r\n"
                               "[S_Day_Avr]=1.35\r\n[S_Over_Avr]=1.6\r\n[S_Night_Avr]=1.6\r\n"
                               "[S_Morning_Avr]=1.35\r\n[Digit]=0\r\n[Round]=0\r\n";

class WindowTest : public TempEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes options into text_conf before the window starts.
    void setTitle(const QString& text);
    // The connection file of the data folder, pointing at the test database.
    void writeConnectionFile(const QString& database, int inputStyle = 0, int listSource = 0);
    // Creates and shows the window (its start-up runs now).
    MainWindow& start();

    // Processes events until `condition` holds; false when the time ran out first.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Logs in the user of grid row `row` (1 = the first user) with a double click.
    void loginRow(int row);
    void click(QWidget* w);
    // Types a text key by key, characters outside ASCII included.
    static void typeText(QWidget* w, const QString& text);
    void doubleClickRow(TextGrid* grid, int row);
    // The report page's job (the sample job NA140618A), kind and content, as picked.
    void fillWork(const QString& kind, const QString& content);
    // Chooses a start and an end on the report page's selectors.
    void startEnd(const QString& sh, const QString& sm, const QString& eh, const QString& em);
    // The one widget of the window with that object name, as the accessibility tree names
    // it; its dialogs are searched too. Fails the test when there is none or more than one.
    template <class T = QWidget>
    T* find(const QString& name) const
    {
        QList<T*> found = window->findChildren<T*>(name);
        EXPECT_EQ(found.size(), 1) << "widgets named " << name.toStdString();
        return found.value(0);
    }
    GradientButton* step(int n) const { return find<GradientButton>(QStringLiteral("step%1").arg(n)); }
    QWidget* page() const { return find<QStackedWidget>("pages")->currentWidget(); }
    QStringList messages() const;
    QStringList dbRows(const QString& sql) { return plainQuery(dbPath, sql); }
    // Every row of workdialy, each column as its storage class and its bytes, sorted.
    QStringList wholeTable();

    QString dataFolder;
    QString dbPath;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The tablet core the window shows (made afresh for each test).
    std::unique_ptr<Tablet> tablet;
    std::unique_ptr<WorkerTurn> turn;  // made beside the tablet, as the program does
    std::unique_ptr<MainWindow> window;
    // The window, its turn and its tablet gone, as at the program's end.
    void closeWindow()
    {
        window.reset();
        turn.reset();
        tablet.reset();
    }
    // Makes a window over the test's tablet, not shown yet.
    MainWindow& makeWindow();
    // Runs `work` on the tablet's own connection to the shared file.
    void onShare(const std::function<void(Database&)>& work);
    // The tablet's waits for another program's lock end at once.
    void shortBusyWait();
};

}  // namespace daylo::test
