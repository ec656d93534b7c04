#pragma once
// Ten digit keys and the digits keyed so far: three digits are a worker's ID.

#include "controls/gradientbutton.h"

#include <QLabel>
#include <QWidget>

namespace daylo {

class IdKeypad : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIdLength = 3;
    explicit IdKeypad(QWidget* parent = nullptr);
    QString keyed() const { return keyed_; }
    void clear();
    QSize sizeHint() const override;

signals:
    // The third digit was keyed: the ID whole.
    void idKeyed(const QString& id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void key(QChar digit);
    void showKeyed();

    QLabel* title_;
    QLabel* shown_;
    QList<GradientButton*> keys_;  // 1..9, clear, 0, back
    QString keyed_;
};

}  // namespace daylo
