#pragma once
// Ten digit keys, erase, clear and OK, and the digits keyed so far. The IDs of the file decide
// when the digits are a worker's ID: at once where no longer ID begins with them, else on OK.

#include "controls/gradientbutton.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace daylo {

class IdKeypad : public QWidget {
    Q_OBJECT

public:
    // The longest ID the file's user_id holds (VARCHAR(10)).
    static constexpr int kMaxIdLength = 10;
    explicit IdKeypad(QWidget* parent = nullptr);
    // The IDs that may be keyed (those of the user list).
    void setIds(const QStringList& ids);
    QString keyed() const { return keyed_; }
    void clear();
    QSize sizeHint() const override;

signals:
    // A whole ID was keyed.
    void idKeyed(const QString& id);
    // The digits can be no ID of the list (OK on them, or longer than any ID).
    void unknownIdKeyed(const QString& digits);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void key(QChar digit);
    void confirm();
    // Whether an ID longer than `digits` begins with them.
    bool longerIdBeginsWith(const QString& digits) const;
    // Ends the keying with `digits` (a copy: the keyed digits are cleared first).
    void finish(QString digits, bool known);
    void showKeyed();

    QLabel* title_;
    QLabel* shown_;
    QList<GradientButton*> keys_;  // 1..9, clear, 0, back
    GradientButton* okKey_;
    QStringList ids_;
    int longestId_ = 3;
    QString keyed_;
};

}  // namespace daylo
