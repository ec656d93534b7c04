#pragma once
// The window's top bar: the product picture and titles, the logged-in worker, and the
// login, settings and close buttons.

#include "pages/look.h"

namespace daylo {

class ProductInfoDialog;
struct Worker;

class TopBar : public GradientPanel {
    Q_OBJECT
public:
    explicit TopBar(QWidget* parent = nullptr);
    // The worker's department, id and name; the settings button for the administrator, the
    // logout button for anyone logged in.
    void showWorker(const Worker& worker);
    static int barHeight();

signals:
    void loginClicked();
    void languageClicked();
    void settingsClicked();
    void closeClicked();
    void logoutClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    // The buttons from the right (ログイン or not); returns where the worker's room ends.
    int placeButtons(bool withLogin);
    // The product's titles and the worker between `left` and `right`.
    void placeWorker(int left, int right);
    void centre(QWidget* w, int x);
    void showProductInfo();

    QLabel* pictureLabel_;
    QLabel* releaseLabel_;
    QLabel* productLabel_;
    QLabel* departmentLabel_;
    QLabel* userIdLabel_;
    QLabel* userNameLabel_;
    GradientButton* loginButton_;
    GradientButton* languageButton_;  // the language the window speaks, in its own script
    GradientButton* settingsButton_;
    GradientButton* closeButton_;
    GradientButton* logoutButton_;  // far from 閉じる: the worker's turn ends, the program goes on
    ProductInfoDialog* productInfo_ = nullptr;  // made on first use: nothing of it at start-up
};

}  // namespace daylo
