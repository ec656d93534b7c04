#pragma once
// The report page: the report date, the time selectors of the entry mode, the job, work
// kind, work content and notes, the register button, and the day list below or beside.

#include "gridunit.h"
#include "look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace daylo {

// A selector whose text is empty while nothing is chosen.
class TTimeSelector : public QComboBox {
    Q_OBJECT
public:
    TTimeSelector(const QString& name, const QStringList& choices, QWidget* parent);
    QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }
    // Chooses the item spelled exactly `text`; none when there is no such item.
    void selectText(const QString& text);
    void clearSelection() { setCurrentIndex(-1); }
};

// A date box: bold digits on the dark background, their colour marking the day kind.
class TDateBox : public QLabel {
    Q_OBJECT
public:
    TDateBox(const QString& name, QWidget* parent);
    void setDigitColour(const QColor& c);
    QColor digitColour() const { return palette().color(QPalette::WindowText); }
};

class TReportPage : public QWidget {
    Q_OBJECT

public:
    explicit TReportPage(QWidget* parent = nullptr);

    QWidget* Panel8;
    QLabel* eraLabel;
    TDateBox* YERBOX;
    TDateBox* MTHBOX;
    TDateBox* DAYBOX;
    QLabel* Weekpl;
    QWidget* timepanel;
    TTimeSelector* shour;
    TTimeSelector* stime;
    TTimeSelector* ehour;
    TTimeSelector* etime;
    QWidget* hourpanel;
    TTimeSelector* NHour;
    TTimeSelector* Ntime;
    QLabel* wtitle1;
    QLabel* wtitle2;
    QLabel* wtitle3;
    QLineEdit* wdata1;
    QLineEdit* wdata2;
    QLineEdit* wdata3;
    QWidget* projectInfo;
    QLabel* projectCompany;
    QLabel* projectName;
    QPlainTextEdit* Wdialy_notes;
    TGradBtn* GradBtn1;
    QCheckBox* CheckBox1;
    TStringGrid* dialygrid;

    // Docks Panel8 to the left (landscape) or the top (portrait) and lays out the rest.
    void arrange(bool landscape);
    bool isLandscape() const { return landscape_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanel8();
    bool landscape_ = true;
};

}  // namespace daylo
