#pragma once
// The settings page: where the database is, the input style and the list source, the
// program's indexes and the notes' phrases in the database; and, behind a second tab, the
// tablet's logins and what it shows. Each choice goes to the tablet, which keeps it at once;
// the page shows each setting as the tablet announces it.

#include "pages/look.h"
#include "store/settings.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace daylo {

class Tablet;
class WorkerTurn;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(Tablet& tablet, WorkerTurn& turn, QWidget* parent = nullptr);

    // Every setting as the tablet holds it (after a start read them).
    void showSettings();
    // The kiosk mode held by the command line: shown as such, not a choice here.
    void showKioskForced(bool forced);

    // The count of report rows and the program's indexes.
    void showIndexState();
    // Builds the indexes with a progress dialog while the window keeps painting.
    void createIndexes();
    void dropIndexes();
    // The notes' phrases of the shared file, one a line, in an editor over the page.
    void showPhrases();
    void savePhrases();

    // The idle logout's choices, in seconds (0: never).
    static constexpr int kIdleLogoutChoices[] = {0, 60, 120, 300, 600};
    // The logout after a registration's choices, in seconds (0: none).
    static constexpr int kLogoutAfterRegisterChoices[] = {0, 5, 10, 30};

    // The page's two halves, each behind its tab.
    enum class Section { DataAndEntry, LoginAndDisplay };
    void showSection(Section section);
    Section section() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTabs(QVBoxLayout* column);
    void buildDataSection();
    void buildLoginSection();
    void buildIndexGroup();
    void buildPhraseEditor();
    void connectChoices();
    // One setting as the tablet holds it, shown without reporting a choice.
    void showSetting(TabletSetting setting);
    // A choice made on the page: the tablet keeps it (a file that cannot be written is told).
    void choose(TabletSetting setting, const QVariant& value);
    void chooseKiosk();
    void showKioskNote();
    void chooseDatabaseFile();
    void arrange(bool landscape);
    void markChosenTab();

    Tablet& tablet_;
    WorkerTurn& turn_;
    GradientButton* dataTab_;
    GradientButton* loginTab_;
    QStackedWidget* sections_;
    QWidget* dataSection_;
    QWidget* loginSection_;
    QGridLayout* dataLayout_;
    QGridLayout* loginLayout_;
    QGroupBox* databaseGroup_;
    QLineEdit* databaseEdit_;
    GradientButton* chooseDatabaseButton_;
    RadioGroup* inputStyle_;
    RadioGroup* listSource_;
    RadioGroup* idleLogout_;
    RadioGroup* tabletLanguage_;
    RadioGroup* logoutAfterRegister_;
    QWidget* kioskBox_;  // the choice and its note, one place in the grid
    RadioGroup* kioskMode_;
    QLabel* kioskNote_;  // held by the command line, or open to anyone without a password
    bool kioskForced_ = false;
    RadioGroup* payLine_;  // the pay line shown on this tablet or not
    bool landscape_ = true;
    QGroupBox* indexGroup_;
    QLabel* indexStatus_;  // "日報 1,234,567 件　索引: あり"
    GradientButton* createIndexButton_;
    GradientButton* dropIndexButton_;
    GradientButton* editPhrasesButton_;
    QFrame* phraseEditor_;
    QPlainTextEdit* phraseEdit_;
    GradientButton* savePhrasesButton_;
};

}  // namespace daylo
