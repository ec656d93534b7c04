// Where the entry form's fields go: a column of titles at the left, the fields beside them,
// 「登　録」 and the ways to earlier work under them.

#include "entrypages/entryform.h"

namespace daylo {

namespace {
using touch::px;

int target()
{
    return px(touch::kTarget);
}
int gap()
{
    return px(touch::kGap);
}
}  // namespace

int EntryForm::layoutFor(int width, Fit fit)
{
    const int left = px(2.5);
    const int right = width - px(2.5);
    const bool compact = fit != Fit::Whole;
    int y = compact ? px(0.5) : px(1.5);
    const int dateY = y;
    const int dateEnd = dateRow_.place(left, y);
    y += dateRow_.height() + gap();
    y = times_->place(left, right, y, QRect(left, dateY, dateEnd - left, dateRow_.height()));
    y = placeFields(left, right, y, compact);
    y = placeRegisterRow(left, right, y, compact);
    // The whole line as its accessible text and tip, whatever room it is shown in.
    const QFontMetrics payFont(payPreview_->font());
    payPreview_->setToolTip(payText_);
    payPreview_->setAccessibleName(payText_);
    if (!payPreview_->isHidden()) {
        // Where the page has room for one line only, the line ends in an ellipsis rather than
        // being cut through its second line.
        const bool oneLine = fit == Fit::OneLinePay;
        payPreview_->setWordWrap(!oneLine);
        payPreview_->setText(oneLine ? payFont.elidedText(payText_, Qt::ElideRight, right - left) : payText_);
        const int payHeight = oneLine ? payFont.height() : payPreview_->heightForWidth(right - left);
        payPreview_->setGeometry(left, y, right - left, qMax(payHeight, payFont.height()));
        y += payPreview_->height() + px(1);
    }
    // The three ways to earlier work side by side.
    const int third = (right - left - 2 * gap()) / 3;
    workButtons_[0]->setGeometry(left, y, third, target());
    workButtons_[1]->setGeometry(left + third + gap(), y, third, target());
    workButtons_[2]->setGeometry(right - third, y, third, target());
    // The step bar below keeps its own margin above its buttons: a compact form ends here.
    return y + target() + (compact ? 0 : px(touch::kGap) + px(0.5));
}

int EntryForm::placeFields(int left, int right, int y, bool compact)
{
    int titleWidth = 0;
    for (QLabel* t : titles_)
        titleWidth = qMax(titleWidth, QFontMetrics(t->font()).horizontalAdvance(t->text()));
    titleWidth = qBound(px(14), titleWidth + px(1), px(28));
    const int fieldX = left + titleWidth + px(1.5);
    const int fieldWidth = qMax(px(30), right - fieldX);
    const auto field = [&](QLabel* title, QWidget* w, int height) {
        title->setGeometry(left, y, titleWidth, height);
        w->setGeometry(fieldX, y, fieldWidth, height);
        y += height + gap();
    };
    const int jobHeight = job_.preferredHeight();
    const int numberWidth = qMin(fieldWidth / 2, QFontMetrics(job_.edit()->font()).horizontalAdvance(
                                                     QStringLiteral("NA140617AB")) + px(4));
    titles_[0]->setGeometry(left, y, titleWidth, jobHeight);
    job_.place(QRect(fieldX, y, right - fieldX, jobHeight), numberWidth);
    y += jobHeight + gap();
    field(titles_[1], kindEdit_, target());
    field(titles_[2], contentEdit_, target());
    field(titles_[3], notesEdit_,
          compact ? target() : qMax(target(), 2 * QFontMetrics(notesEdit_->font()).lineSpacing() + px(2)));
    // The phrases at the notes' right end, the notes narrower by as much.
    phraseButton_->setFixedWidth(
        qMax(target(), QFontMetrics(phraseButton_->font()).horizontalAdvance(phraseButton_->caption()) + px(3)));
    notesEdit_->resize(qMax(px(20), fieldWidth - phraseButton_->width() - gap()), notesEdit_->height());
    phraseButton_->move(notesEdit_->geometry().right() + 1 + gap(), notesEdit_->y());
    return y;
}

int EntryForm::placeRegisterRow(int left, int right, int y, bool compact)
{
    const int key = px(touch::kKey);
    const bool otherDay = !otherDayLine_->isHidden();
    otherDayLine_->setWordWrap(compact);
    if (otherDay && !compact) {
        const int lineHeight = QFontMetrics(otherDayLine_->font()).height() + px(1);
        otherDayLine_->setGeometry(left, y, right - left, lineHeight);
        y += lineHeight + px(0.5);
    }
    // Beside the button: whose report it registers, and in a compact form the date that is
    // not today, above the name.
    const bool named = !workerName_.isEmpty();
    const QString text = named ? tr("%1 さんの日報").arg(workerName_) : QString();
    const QFontMetrics nameFont(workerLabel_->font());
    // The name takes the room it needs, up to two thirds of the row.
    int registerWidth = right - left;
    if (otherDay && compact)
        registerWidth = (right - left) / 3;  // the day on one line above the name
    else if (named)
        registerWidth = qMax((right - left) / 3, right - left - gap() - nameFont.horizontalAdvance(text) - px(1));
    const int besideX = left + registerWidth + gap(), besideWidth = qMax(0, right - besideX);
    workerLabel_->setText(nameFont.elidedText(text, Qt::ElideRight, besideWidth));
    workerLabel_->setToolTip(plainToolTip(text));
    workerLabel_->setAccessibleName(text);
    const int nameHeight = named ? nameFont.height() + px(1) : 0;
    int rowHeight = key;
    if (otherDay && compact) {
        const int dayHeight = otherDayLine_->heightForWidth(besideWidth);
        rowHeight = qMax(key, dayHeight + nameHeight);
        otherDayLine_->setGeometry(besideX, y, besideWidth, rowHeight - nameHeight);
        workerLabel_->setGeometry(besideX, y + rowHeight - nameHeight, besideWidth, nameHeight);
    } else {
        workerLabel_->setGeometry(besideX, y, besideWidth, key);
    }
    registerButton_->setGeometry(left, y, registerWidth, key);
    noWorkTimeCheck_->move(left, y);
    return y + rowHeight + px(1);
}

}  // namespace daylo
