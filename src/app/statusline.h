#pragma once
// The window's status bar: six panels, of which the program fills the day kind and the
// database path (cut in the middle to its room, whole in its tooltip).

#include <QStatusBar>

class QLabel;

namespace daylo {

class ElidedLabel;

class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    void showDayKind(const QString& text);
    void showDatabase(const QString& path);

private:
    QLabel* dayKind_ = nullptr;       // 平日 or 日曜日
    ElidedLabel* database_ = nullptr;  // the database path
};

}  // namespace daylo
