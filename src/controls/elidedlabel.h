#pragma once
// A one-line label for a long text such as a file path: what does not fit is cut in the
// middle ("/home/…/dayloK5.db3"), so both ends stay readable; the whole text is its tooltip.

#include <QLabel>

namespace daylo {

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return fullText_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();
    QString fullText_;
};

}  // namespace daylo
