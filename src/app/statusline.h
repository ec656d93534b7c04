#pragma once
// The window's status bar: six panels, of which the program fills the day kind and the
// database path (elided in the middle, whole in its tooltip).

#include <QStatusBar>

class QLabel;

namespace daylo {

class StatusLine : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    void showDayKind(const QString& text);
    void showDatabase(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elideDatabase();

    QList<QLabel*> panels_;
    QString databasePath_;
    static constexpr int kDayKindPanel = 2;   // 平日 or 日曜日
    static constexpr int kDatabasePanel = 3;  // the database path
};

}  // namespace daylo
