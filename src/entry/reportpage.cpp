/*
 * Builds the report page's widgets and places them by hand, in fixed pixel positions. The
 * constructor creates every child with an object name, then calls layoutPanel8, which looks up
 * some labels by those names. arrange records the orientation, lays out Panel8 again and docks
 * Panel8 and the day grid. resizeEvent repeats arrange with the stored orientation. The start/end
 * row and the duration row are placed at the same spot.
 */
#include "reportpage.h"

#include "keypad.h"

#include <QAbstractItemView>

namespace daylo {

namespace {
const QColor kLabelColour(83, 85, 108);  // 0x6C5553
const QColor kTitleGrey(128, 128, 128);
}  // namespace

TTimeSelector::TTimeSelector(const QString& name, const QStringList& choices, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    // The font is set before addItems so the items are measured in it.
    setFont(AppFont(21));  // before the items: they are measured once, in this font
    addItems(choices);
    setEditable(false);  // a choice, no free typing
    setMaxVisibleItems(12);
    view()->setMinimumWidth(90);
    setFixedHeight(44);
    // No item is chosen at first, so Text() returns an empty string until the user picks one.
    setCurrentIndex(-1);
}

void TTimeSelector::selectText(const QString& text)
{
    // findText returns -1 when no item matches exactly, and setting -1 clears the choice. "9" does
    // not select "09".
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

TDateBox::TDateBox(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setFixedSize(100, 40);
    setAlignment(Qt::AlignCenter);
    setFont(AppFont(32, true));
    // A QLabel paints its Window colour only with auto-fill on; without it the dark background
    // would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(32, 34, 49));  // 0x312220
    pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
    setPalette(pal);
}

void TDateBox::setDigitColour(const QColor& c)
{
    // Only WindowText is replaced in a copy of the current palette, so the dark background set in
    // the constructor stays.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

TReportPage::TReportPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));

    eraLabel = MakeLabel(Panel8, QStringLiteral("eraLabel"), QStringLiteral("令和"), 30, true, kLabelColour);
    YERBOX = new TDateBox(QStringLiteral("YERBOX"), Panel8);
    MTHBOX = new TDateBox(QStringLiteral("MTHBOX"), Panel8);
    DAYBOX = new TDateBox(QStringLiteral("DAYBOX"), Panel8);
    Weekpl = MakeLabel(Panel8, QStringLiteral("Weekpl"), QStringLiteral("日"), 30, true, kLabelColour);

    timepanel = new QWidget(Panel8);
    timepanel->setObjectName(QStringLiteral("timepanel"));
    shour = new TTimeSelector(QStringLiteral("shour"), HourChoices(false), timepanel);
    stime = new TTimeSelector(QStringLiteral("stime"), MinuteChoices(false), timepanel);
    ehour = new TTimeSelector(QStringLiteral("ehour"), HourChoices(false), timepanel);
    etime = new TTimeSelector(QStringLiteral("etime"), MinuteChoices(false), timepanel);
    hourpanel = new QWidget(Panel8);
    hourpanel->setObjectName(QStringLiteral("hourpanel"));
    NHour = new TTimeSelector(QStringLiteral("NHour"), HourChoices(true), hourpanel);
    Ntime = new TTimeSelector(QStringLiteral("Ntime"), MinuteChoices(true), hourpanel);

    // Fixed labels between the selectors.
    int x = 0;
    // Lays the start/end selectors and their separators left to right, 8 px apart. Each widget is
    // centred in the 44 px row. Combos are widened to 110 first, so the x step uses the final
    // width. The panel's width is the end x, including the last 8 px gap.
    for (QWidget* w : std::initializer_list<QWidget*>{shour,
                       MakeLabel(timepanel, QStringLiteral("timeColon1"), QStringLiteral(":"), 27, true, kLabelColour),
                       stime,
                       MakeLabel(timepanel, QStringLiteral("timeTilde"), QStringLiteral("～"), 27, true, kLabelColour),
                       ehour,
                       MakeLabel(timepanel, QStringLiteral("timeColon2"), QStringLiteral(":"), 27, true, kLabelColour),
                       etime}) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setFixedWidth(110);
        w->move(x, (44 - w->height()) / 2);
        x += w->width() + 8;
    }
    timepanel->resize(x, 44);
    x = 0;
    // The duration row is laid out the same way: its caption, then the hours and minutes selectors
    // with their units.
    for (QWidget* w : std::initializer_list<QWidget*>{
             MakeLabel(hourpanel, QStringLiteral("hourTitle"), QStringLiteral("所要時間"), 27, true,
                       kLabelColour),
             NHour,
                       MakeLabel(hourpanel, QStringLiteral("hourUnit"), QStringLiteral("時間"), 27, true, kLabelColour),
                       Ntime,
                       MakeLabel(hourpanel, QStringLiteral("minuteUnit"), QStringLiteral("分"), 27, true, kLabelColour)}) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setFixedWidth(110);
        w->move(x, (44 - w->height()) / 2);
        x += w->width() + 8;
    }
    hourpanel->resize(x, 44);

    const auto makeEdit = [this](const QString& name, int w, int h) {
        auto* e = new QLineEdit(Panel8);
        e->setObjectName(name);
        e->setFont(AppFont(24));
        e->setFixedSize(w, h);
        return e;
    };
    wtitle1 = MakeLabel(Panel8, QStringLiteral("wtitle1"), QStringLiteral("仕事番号"), 16, false, kTitleGrey);
    wtitle2 = MakeLabel(Panel8, QStringLiteral("wtitle2"), QStringLiteral("作業種別"), 16, false, kTitleGrey);
    wtitle3 = MakeLabel(Panel8, QStringLiteral("wtitle3"), QStringLiteral("作業内容"), 16, false, kTitleGrey);
    wdata1 = makeEdit(QStringLiteral("wdata1"), 212, 44);
    wdata2 = makeEdit(QStringLiteral("wdata2"), 572, 44);
    wdata3 = makeEdit(QStringLiteral("wdata3"), 572, 44);
    // Only the work content box gets these hints; the other two edits keep their defaults.
    wdata3->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNone);  // Japanese input by default

    projectInfo = new QWidget(Panel8);
    projectInfo->setObjectName(QStringLiteral("projectInfo"));
    // The job's company and name sit on two 28 px lines inside this fixed 354×64 box, which has a
    // light grey background.
    projectInfo->setFixedSize(354, 64);
    projectInfo->setAutoFillBackground(true);
    QPalette info = projectInfo->palette();
    info.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    projectInfo->setPalette(info);
    projectCompany = MakeLabel(projectInfo, QStringLiteral("projectCompany"), QString(), 19, false, Qt::black);
    projectName = MakeLabel(projectInfo, QStringLiteral("projectName"), QString(), 19, false, Qt::black);
    projectCompany->setGeometry(6, 4, 342, 28);
    projectName->setGeometry(6, 32, 342, 28);

    // This label is named because layoutPanel8 finds it by "notesTitle"; renaming it breaks the
    // layout.
    MakeLabel(Panel8, QStringLiteral("notesTitle"), QStringLiteral("作業詳細"), 16, false, kTitleGrey);
    Wdialy_notes = new QPlainTextEdit(Panel8);
    Wdialy_notes->setObjectName(QStringLiteral("Wdialy_notes"));
    Wdialy_notes->setFont(AppFont(24));
    Wdialy_notes->setFixedSize(572, 76);

    GradBtn1 = MakeButton(Panel8, QStringLiteral("GradBtn1"), QStringLiteral("登　録"), 572, 44,
                          kTeal, kTeal, kTeal);
    CheckBox1 = new QCheckBox(QStringLiteral("作業時間を無効(納品等)"), Panel8);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // The check box is created hidden.
    CheckBox1->hide();

    dialygrid = new TStringGrid(this);
    dialygrid->setObjectName(QStringLiteral("dialygrid"));
    dialygrid->setColCount(5);
    dialygrid->setRowCount(50);
    dialygrid->setHeaderHeight(40);
    dialygrid->setDefaultRowHeight(40);
    dialygrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dialygrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Column 0 is 0 px wide, so its values are held in the grid but not seen. Because both scroll
    // bars are off, only the rows that fit are visible.
    const int widths[] = {0, 117, 113, 127, 217};
    for (int c = 0; c < 5; ++c)
        dialygrid->setColWidths(c, widths[c]);
    // Places the children once for the default landscape layout; arrange later places them again
    // and docks the panel.
    layoutPanel8();
}

void TReportPage::layoutPanel8()
{
    const int left = 24;
    int y = 14;
    // The date row: era, year, month, day and weekday.
    int x = left;
    // Places `w` in the 40 px date row, then its unit label if one is given. The label is found by
    // its "unit_" name before a new one is made, so repeated layouts reuse the same label instead
    // of stacking copies.
    const auto place = [&](QWidget* w, const QString& after) {
        w->move(x, y + (40 - w->height()) / 2);
        x += w->width() + 4;
        if (!after.isEmpty()) {
            QLabel* l = Panel8->findChild<QLabel*>(QStringLiteral("unit_") + after);
            if (!l)
                l = MakeLabel(Panel8, QStringLiteral("unit_") + after, after, 27, true, kLabelColour);
            l->move(x, y + (40 - l->height()) / 2);
            x += l->width() + 6;
        }
    };
    place(eraLabel, QString());
    place(YERBOX, QStringLiteral("年"));
    place(MTHBOX, QStringLiteral("月"));
    place(DAYBOX, QStringLiteral("日"));
    QLabel* open = Panel8->findChild<QLabel*>(QStringLiteral("unit_open"));
    if (!open)
        open = MakeLabel(Panel8, QStringLiteral("unit_open"), QStringLiteral("("), 27, true, kLabelColour);
    open->move(x, y + (40 - open->height()) / 2);
    // The opening bracket takes no gap, so the weekday sits right after it.
    x += open->width();
    place(Weekpl, QString());
    QLabel* close = Panel8->findChild<QLabel*>(QStringLiteral("unit_close"));
    if (!close)
        close = MakeLabel(Panel8, QStringLiteral("unit_close"), QStringLiteral(")"), 27, true, kLabelColour);
    // x still holds the 4 px gap added after Weekpl, so moving back 2 leaves the closing bracket 2
    // px after the weekday.
    close->move(x - 2, y + (40 - close->height()) / 2);

    QLabel* notesTitle = Panel8->findChild<QLabel*>(QStringLiteral("notesTitle"));
    y = 66;
    timepanel->move(left, y);
    hourpanel->move(left, y);
    y += 56;
    // Only the work content edit, the notes and the button follow the orientation. The job and
    // work kind edits keep their fixed widths.
    const int wide = landscape_ ? 572 : 490;
    for (QWidget* w : {static_cast<QWidget*>(wdata3), static_cast<QWidget*>(Wdialy_notes),
                       static_cast<QWidget*>(GradBtn1)}) {
        w->setFixedWidth(wide);
    }
    // resize keeps the button 44 px high at the new width.
    GradBtn1->resize(wide, 44);
    // The job and the work kind under the date and time.
    wtitle1->move(left, y);
    wdata1->move(left, y + 20);
    // wdata1 is 212 wide, so the project box starts 6 px to its right.
    projectInfo->move(left + 218, y + 10);
    // In both orientations y becomes 122 + 92 = 214 for the work kind, then 214 + 74 = 288.
    y += 20 + 64 + 8;
    wtitle2->move(left, y);
    wdata2->move(left, y + 20);
    y += 20 + 44 + 10;
    // The work content, the notes and the register button: below in landscape, in a
    // second column in portrait so the panel stays 495 high.
    int cx = left;
    // In portrait the second column starts at 610. wdata2 ends at 24 + 572 = 596, which leaves a
    // 14 px gap. y starts again at 122, the level of the job row.
    if (!landscape_) {
        cx = 610;
        y = 122;
    }
    wtitle3->move(cx, y);
    wdata3->move(cx, y + 20);
    y += 20 + 44 + 10;
    notesTitle->move(cx, y);
    Wdialy_notes->move(cx, y + 20);
    y += 20 + 76 + 16;
    // In landscape the button lands at y 474; in portrait it lands at 308. The hidden check box
    // goes 50 px below it.
    GradBtn1->move(cx, y);
    CheckBox1->move(cx, y + 50);
}

void TReportPage::arrange(bool landscape)
{
    landscape_ = landscape;
    // Lays out the panel's children before docking, so the portrait second column is in place
    // before the panel's geometry is set.
    layoutPanel8();
    if (landscape_) {
        Panel8->setGeometry(0, 0, 650, height());
        // qMax keeps the grid's width and height at least 0 when the page is smaller than the
        // panel.
        dialygrid->setGeometry(650, 0, qMax(0, width() - 650), height());
    } else {
        Panel8->setGeometry(0, 0, width(), 495);
        dialygrid->setGeometry(0, 495, width(), qMax(0, height() - 495));
    }
}

void TReportPage::resizeEvent(QResizeEvent*)
{
    // Keeps the orientation; only arrange changes it. The resize only re-docks the panel and grid
    // to the page's new size.
    arrange(landscape_);
}

}  // namespace daylo
