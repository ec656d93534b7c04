#pragma once
// What the window shows while its start-up waits for a share that does not answer and the
// tablet holds no cache of its file: the path it waits for, and a way to choose another file.

#include <QWidget>

class QLabel;

namespace daylo {

class GradientButton;

class ShareWaitPage : public QWidget {
    Q_OBJECT
public:
    explicit ShareWaitPage(QWidget* parent = nullptr);
    void showPath(const QString& databasePath);

signals:
    void otherFileRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* message_;
    QLabel* path_;
    GradientButton* chooseButton_;
};

}  // namespace daylo
