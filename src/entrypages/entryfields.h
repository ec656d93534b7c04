#pragma once
// The entry form's pieces: the time selectors and date boxes it is made of, the report
// date's row, and the job with its customer and name beside it.

#include "entry/pickerqueries.h"
#include "pages/look.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace daylo {

// A selector whose text is empty while nothing is chosen.
class TimeSelector : public QComboBox {
    Q_OBJECT
public:
    TimeSelector(const QString& name, const QStringList& choices, QWidget* parent);
    // The chosen item's text, empty when none is chosen.
    QString choice() const { return currentIndex() < 0 ? QString() : currentText(); }
    // The chosen item's number, -1 when none is chosen.
    int value() const { return currentIndex() < 0 ? -1 : choice().toInt(); }
    // Chooses the item spelled exactly `text`; none when there is no such item.
    void selectText(const QString& text);
    void clearSelection() { setCurrentIndex(-1); }
    int preferredWidth() const;
    void showPopup() override;
    // Outlined while nothing is chosen: a time the entry still needs.
    void setOutlinedWhenEmpty(bool outlined);
    bool outlined() const { return outlineWhenEmpty_ && currentIndex() < 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool outlineWhenEmpty_ = false;
};

// A date box: bold digits on the dark background, their colour marking the day kind.
class DateBox : public QLabel {
    Q_OBJECT
public:
    DateBox(const QString& name, QWidget* parent);
    void setDigitColour(const QColor& c);
    QColor digitColour() const { return palette().color(QPalette::WindowText); }
};

// Places widgets side by side from `x`, centred on a row `height` high; returns the end.
int placeRow(const QList<QWidget*>& row, int x, int y, int height);
// A unit or sign between the form's fields ("年", ":").
QLabel* makeUnitLabel(QWidget* parent, const QString& name, const TranslatedText& text);

// The report date: era, year, month, day and weekday, amber behind it while not today.
class ReportDateRow {
public:
    explicit ReportDateRow(QWidget* form);
    // The era's year in Japanese (`era`), the Gregorian year otherwise.
    void show(const QDate& date, bool era, const QColor& digits, bool otherDay);
    // Places the row at (x, y); returns its right end.
    int place(int x, int y);
    int height() const { return year_->height(); }

private:
    QLabel* era_;
    DateBox* year_;
    DateBox* month_;
    DateBox* day_;
    QLabel* weekday_;
    QWidget* panel_;
    QList<QWidget*> row_;
};

// The job's number as picked, with its customer and name on two lines beside it.
class JobField {
public:
    explicit JobField(QWidget* form);
    void set(const JobLine& job);
    void clear() { set({}); }
    JobLine job() const;
    QLineEdit* edit() const { return edit_; }
    // The number's box `numberWidth` wide, the customer and name in the rest of `area`.
    void place(const QRect& area, int numberWidth);
    // The height two lines of the customer and name take.
    int preferredHeight() const;

private:
    QLineEdit* edit_;
    QWidget* info_;
    QLabel* customer_;
    QLabel* name_;
    QString orderId_;  // the picked job's customer, for the per-customer lists
};

}  // namespace daylo
