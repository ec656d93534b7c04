#pragma once
// What the window shows while its start-up waits and the tablet holds no cache of its file:
// for a share that does not answer, or (in a kiosk) for a file not there yet, as on a share
// mounted late. The path it waits for, and a way to choose another file.

#include <QWidget>

class QLabel;
class QTimer;

namespace daylo {

class GradientButton;

class ShareWaitPage : public QWidget {
    Q_OBJECT
public:
    enum class Waiting { ShareSilent, FileMissing };
    // How often a missing file is looked for again.
    static constexpr int kRetryMs = 5000;

    explicit ShareWaitPage(QWidget* parent = nullptr);
    void showWaiting(Waiting why, const QString& databasePath);

signals:
    void otherFileRequested();
    // Time to look for a missing file again (while the page is shown for one).
    void retryRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showMessage();

    QLabel* message_;
    QLabel* path_;
    GradientButton* chooseButton_;
    QTimer* retry_;
    Waiting why_ = Waiting::ShareSilent;
};

}  // namespace daylo
