#pragma once
// The settings page: where the database is, the input style and the list source (the
// tablet's own choices, edited here as a copy and handed back), the program's indexes and
// the notes' phrases in the database; and, behind a second tab, the tablet's logins and
// what it shows.

#include "pages/look.h"
#include "store/settings.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace daylo {

class Tablet;

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(Tablet& tablet, QWidget* parent = nullptr);

    void setSettings(const LocalSettings& settings);
    // The choices as the page shows them now.
    LocalSettings settings() const;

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

signals:
    // The worker changed one of the tablet's choices (either tab).
    void choicesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseDatabaseFile();
    void arrange(bool landscape);
    void markChosenTab();

    Tablet& tablet_;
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
    RadioGroup* kioskMode_;
    int logoutAfterRegisterSeconds_ = 0;  // as read, kept while none is chosen
    RadioGroup* payLine_;  // the pay line shown on this tablet or not
    QString language_ = QStringLiteral("ja");  // as read, kept while none is chosen
    int idleSeconds_ = 120;
    int shareWaitMs_ = 1000;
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
