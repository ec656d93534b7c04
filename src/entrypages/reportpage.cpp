#include "entrypages/reportpage.h"

#include "entry/keypad.h"

#include <QAbstractItemView>

namespace daylo {

namespace {
const QColor kLabelColour(83, 85, 108);  // 0x6C5553
const QColor kTitleGrey(128, 128, 128);
}  // namespace

TimeSelector::TimeSelector(const QString& name, const QStringList& choices, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setFont(appFont(21));  // before the items: they are measured once, in this font
    addItems(choices);
    setEditable(false);  // a choice, no free typing
    setMaxVisibleItems(12);
    view()->setMinimumWidth(90);
    setFixedHeight(44);
    setCurrentIndex(-1);
}

void TimeSelector::selectText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

DateBox::DateBox(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setFixedSize(100, 40);
    setAlignment(Qt::AlignCenter);
    setFont(appFont(32, true));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(32, 34, 49));  // 0x312220
    pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
    setPalette(pal);
}

void DateBox::setDigitColour(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

ReportPage::ReportPage(EntrySession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("reportPage"));
    buildEntryPanel();
    buildDayArea();
    layoutEntryPanel();
    connectActions();
}

void ReportPage::buildEntryPanel()
{
    entryPanel_ = new QWidget(this);
    entryPanel_->setObjectName(QStringLiteral("entryPanel"));

    eraLabel_ = makeLabel(entryPanel_, QStringLiteral("eraLabel"), QStringLiteral("令和"), 30, true, kLabelColour);
    yearBox_ = new DateBox(QStringLiteral("yearBox"), entryPanel_);
    monthBox_ = new DateBox(QStringLiteral("monthBox"), entryPanel_);
    dayBox_ = new DateBox(QStringLiteral("dayBox"), entryPanel_);
    weekdayLabel_ = makeLabel(entryPanel_, QStringLiteral("weekdayLabel"), QStringLiteral("日"), 30, true, kLabelColour);

    startEndPanel_ = new QWidget(entryPanel_);
    startEndPanel_->setObjectName(QStringLiteral("startEndPanel"));
    startHour_ = new TimeSelector(QStringLiteral("startHour"), hourChoices(false), startEndPanel_);
    startMinute_ = new TimeSelector(QStringLiteral("startMinute"), minuteChoices(false), startEndPanel_);
    endHour_ = new TimeSelector(QStringLiteral("endHour"), hourChoices(false), startEndPanel_);
    endMinute_ = new TimeSelector(QStringLiteral("endMinute"), minuteChoices(false), startEndPanel_);
    durationPanel_ = new QWidget(entryPanel_);
    durationPanel_->setObjectName(QStringLiteral("durationPanel"));
    durationHours_ = new TimeSelector(QStringLiteral("durationHours"), hourChoices(true), durationPanel_);
    durationMinutes_ = new TimeSelector(QStringLiteral("durationMinutes"), minuteChoices(true), durationPanel_);

    // Fixed labels between the selectors.
    int x = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{startHour_,
                       makeLabel(startEndPanel_, QStringLiteral("timeColon1"), QStringLiteral(":"), 27, true, kLabelColour),
                       startMinute_,
                       makeLabel(startEndPanel_, QStringLiteral("timeTilde"), QStringLiteral("～"), 27, true, kLabelColour),
                       endHour_,
                       makeLabel(startEndPanel_, QStringLiteral("timeColon2"), QStringLiteral(":"), 27, true, kLabelColour),
                       endMinute_}) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setFixedWidth(110);
        w->move(x, (44 - w->height()) / 2);
        x += w->width() + 8;
    }
    startEndPanel_->resize(x, 44);
    x = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             makeLabel(durationPanel_, QStringLiteral("hourTitle"), QStringLiteral("所要時間"), 27, true,
                       kLabelColour),
             durationHours_,
                       makeLabel(durationPanel_, QStringLiteral("hourUnit"), QStringLiteral("時間"), 27, true, kLabelColour),
                       durationMinutes_,
                       makeLabel(durationPanel_, QStringLiteral("minuteUnit"), QStringLiteral("分"), 27, true, kLabelColour)}) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setFixedWidth(110);
        w->move(x, (44 - w->height()) / 2);
        x += w->width() + 8;
    }
    durationPanel_->resize(x, 44);

    const auto makeEdit = [this](const QString& name, int w, int h) {
        auto* e = new QLineEdit(entryPanel_);
        e->setObjectName(name);
        e->setFont(appFont(24));
        e->setFixedSize(w, h);
        return e;
    };
    jobTitle_ = makeLabel(entryPanel_, QStringLiteral("jobTitle"), QStringLiteral("仕事番号"), 16, false, kTitleGrey);
    kindTitle_ = makeLabel(entryPanel_, QStringLiteral("kindTitle"), QStringLiteral("作業種別"), 16, false, kTitleGrey);
    contentTitle_ = makeLabel(entryPanel_, QStringLiteral("contentTitle"), QStringLiteral("作業内容"), 16, false, kTitleGrey);
    jobEdit_ = makeEdit(QStringLiteral("jobEdit"), 212, 44);
    kindEdit_ = makeEdit(QStringLiteral("kindEdit"), 572, 44);
    contentEdit_ = makeEdit(QStringLiteral("contentEdit"), 572, 44);
    contentEdit_->setInputMethodHints(Qt::ImhNone);  // Hiragana input where a platform offers it

    jobInfo_ = new QWidget(entryPanel_);
    jobInfo_->setObjectName(QStringLiteral("jobInfo"));
    jobInfo_->setFixedSize(354, 64);
    jobInfo_->setAutoFillBackground(true);
    QPalette info = jobInfo_->palette();
    info.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    jobInfo_->setPalette(info);
    jobCustomer_ = makeLabel(jobInfo_, QStringLiteral("jobCustomer"), QString(), 19, false, Qt::black);
    jobName_ = makeLabel(jobInfo_, QStringLiteral("jobName"), QString(), 19, false, Qt::black);
    jobCustomer_->setGeometry(6, 4, 342, 28);
    jobName_->setGeometry(6, 32, 342, 28);

    makeLabel(entryPanel_, QStringLiteral("notesTitle"), QStringLiteral("作業詳細"), 16, false, kTitleGrey);
    notesEdit_ = new QPlainTextEdit(entryPanel_);
    notesEdit_->setObjectName(QStringLiteral("notesEdit"));
    notesEdit_->setFont(appFont(24));
    notesEdit_->setFixedSize(572, 76);

    registerButton_ = makeButton(entryPanel_, QStringLiteral("registerButton"), QStringLiteral("登　録"), 572, 44,
                          kTeal, kTeal, kTeal);
    noWorkTimeCheck_ = new QCheckBox(QStringLiteral("作業時間を無効(納品等)"), entryPanel_);
    noWorkTimeCheck_->setObjectName(QStringLiteral("noWorkTimeCheck"));
    noWorkTimeCheck_->hide();

    payPreview_ = makeLabel(entryPanel_, QStringLiteral("payPreview"), QString(), 19, true, kLabelColour);
    payPreview_->setWordWrap(true);
    repeatButton_ = makeButton(entryPanel_, QStringLiteral("repeatButton"), QStringLiteral("前回と同じ"), 280, 44,
                              kBarEnd, kBarEnd, kStepShadow);
    recentButton_ = makeButton(entryPanel_, QStringLiteral("recentButton"), QStringLiteral("最近の作業"), 280, 44,
                              kBarEnd, kBarEnd, kStepShadow);
    for (GradientButton* b : {repeatButton_, recentButton_})
        b->setEnabled(false);  // nobody is logged in yet
}

void ReportPage::buildDayArea()
{
    dayList_ = new TextGrid(this);
    dayList_->setObjectName(QStringLiteral("dialygrid"));
    dayList_->setColumnCount(5);
    dayList_->setRowCount(50);
    dayList_->setHeaderHeight(40);
    dayList_->setDefaultRowHeight(40);
    dayList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dayList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int widths[] = {0, 117, 113, 127, 217};
    for (int c = 0; c < 5; ++c)
        dayList_->setColWidth(c, widths[c]);
    daySummary_ = new DaySummaryView(this);

    undoBar_ = new QWidget(this);
    undoBar_->setObjectName(QStringLiteral("undoBar"));
    undoBar_->setAutoFillBackground(true);
    QPalette bar = undoBar_->palette();
    bar.setColor(QPalette::Window, QColor(50, 52, 66));
    undoBar_->setPalette(bar);
    undoLabel_ = makeLabel(undoBar_, QStringLiteral("undoLabel"), QStringLiteral("削除しました"), 24, true, Qt::white);
    undoButton_ = makeButton(undoBar_, QStringLiteral("undoButton"), QStringLiteral("元に戻す"), 220, 48, kTeal, kTeal,
                            kTeal);
    undoBar_->hide();

    recentPanel_ = new RecentWorkPanel(this);
}

RecentWorkPanel::RecentWorkPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("recentPanel"));
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    pal.setColor(QPalette::WindowText, QColor(83, 85, 108));
    setPalette(pal);
    title_ = makeLabel(this, QStringLiteral("recentTitle"), QStringLiteral("最近の作業"), 24, true, kLabelColour);
    title_->move(20, 14);
    closeButton_ = makeButton(this, QStringLiteral("recentCloseButton"), QStringLiteral("閉じる"), 200, 48,
                             kStepShadow, kBarEnd, kStepShadow);
    connect(closeButton_, &GradientButton::clicked, this, &QWidget::hide);
    hide();
}

void RecentWorkPanel::showChoices(const QStringList& captions)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    const int width = qMin(760, qMax(400, parentWidget()->width() - 40));
    int y = 60;
    for (int i = 0; i < captions.size(); ++i) {
        GradientButton* b = makeButton(this, QStringLiteral("recentChoice%1").arg(i), captions[i], width - 40, 56,
                                       kBarEnd, kBarEnd, kStepShadow);
        b->setFont(appFont(21));
        // A long choice ends in "…" on its button and is read whole in its tooltip.
        const QString shown = QFontMetrics(b->font()).elidedText(captions[i], Qt::ElideRight, b->width() - 24);
        if (shown != captions[i]) {
            b->setCaption(shown);
            b->setToolTip(plainToolTip(captions[i]));
        }
        b->move(20, y);
        b->show();
        connect(b, &GradientButton::clicked, this, [this, i] {
            hide();
            emit chosen(i);
        });
        buttons_.append(b);
        y += 64;
    }
    closeButton_->move(width - 220, y + 6);
    resize(width, y + 70);
    move((parentWidget()->width() - width) / 2, qMax(0, (parentWidget()->height() - height()) / 2));
    show();
    raise();
}

void ReportPage::layoutEntryPanel()
{
    const int left = 24;
    int y = 14;
    // The date row: era, year, month, day and weekday.
    int x = left;
    const auto place = [&](QWidget* w, const QString& after) {
        w->move(x, y + (40 - w->height()) / 2);
        x += w->width() + 4;
        if (!after.isEmpty()) {
            QLabel* l = entryPanel_->findChild<QLabel*>(QStringLiteral("unit_") + after);
            if (!l)
                l = makeLabel(entryPanel_, QStringLiteral("unit_") + after, after, 27, true, kLabelColour);
            l->move(x, y + (40 - l->height()) / 2);
            x += l->width() + 6;
        }
    };
    place(eraLabel_, QString());
    place(yearBox_, QStringLiteral("年"));
    place(monthBox_, QStringLiteral("月"));
    place(dayBox_, QStringLiteral("日"));
    QLabel* open = entryPanel_->findChild<QLabel*>(QStringLiteral("unit_open"));
    if (!open)
        open = makeLabel(entryPanel_, QStringLiteral("unit_open"), QStringLiteral("("), 27, true, kLabelColour);
    open->move(x, y + (40 - open->height()) / 2);
    x += open->width();
    place(weekdayLabel_, QString());
    QLabel* close = entryPanel_->findChild<QLabel*>(QStringLiteral("unit_close"));
    if (!close)
        close = makeLabel(entryPanel_, QStringLiteral("unit_close"), QStringLiteral(")"), 27, true, kLabelColour);
    close->move(x - 2, y + (40 - close->height()) / 2);

    QLabel* notesTitle = entryPanel_->findChild<QLabel*>(QStringLiteral("notesTitle"));
    y = 66;
    startEndPanel_->move(left, y);
    durationPanel_->move(left, y);
    y += 56;
    const int wide = landscape_ ? 572 : 490;
    for (QWidget* w : {static_cast<QWidget*>(contentEdit_), static_cast<QWidget*>(notesEdit_),
                       static_cast<QWidget*>(registerButton_)}) {
        w->setFixedWidth(wide);
    }
    registerButton_->resize(wide, 44);
    // The job and the work kind under the date and time.
    jobTitle_->move(left, y);
    jobEdit_->move(left, y + 20);
    jobInfo_->move(left + 218, y + 10);
    y += 20 + 64 + 8;
    kindTitle_->move(left, y);
    kindEdit_->move(left, y + 20);
    y += 20 + 44 + 10;
    // Repeating earlier work: two half-width buttons, under the kind in portrait and under
    // the pay line in landscape.
    const int half = (wide - 12) / 2;
    repeatButton_->resize(half, 44);
    recentButton_->resize(half, 44);
    if (!landscape_) {
        repeatButton_->move(left, y + 6);
        recentButton_->move(left + half + 12, y + 6);
    }
    // The work content, the notes and the register button: below in landscape, in a
    // second column in portrait so the panel stays 495 high.
    int cx = left;
    if (!landscape_) {
        cx = 610;
        y = 122;
    }
    contentTitle_->move(cx, y);
    contentEdit_->move(cx, y + 20);
    y += 20 + 44 + 10;
    notesTitle->move(cx, y);
    notesEdit_->move(cx, y + 20);
    y += 20 + 76 + 16;
    registerButton_->move(cx, y);
    noWorkTimeCheck_->move(cx, y + 50);
    y += 44 + 8;
    payPreview_->setGeometry(cx, y, wide, 52);
    y += 52 + 6;
    if (landscape_) {
        repeatButton_->move(cx, y);
        recentButton_->move(cx + half + 12, y);
    }
}

void ReportPage::arrange(bool landscape)
{
    landscape_ = landscape;
    layoutEntryPanel();
    // The day list, and the day at a glance under it.
    const int summary = stripShown_ ? 128 : 48;
    QRect listArea;
    if (landscape_) {
        entryPanel_->setGeometry(0, 0, 650, height());
        listArea = QRect(650, 0, qMax(0, width() - 650), height());
    } else {
        entryPanel_->setGeometry(0, 0, width(), 495);
        listArea = QRect(0, 495, width(), qMax(0, height() - 495));
    }
    dayList_->setGeometry(listArea.adjusted(0, 0, 0, -summary));
    daySummary_->setGeometry(listArea.left(), listArea.bottom() + 1 - summary, listArea.width(), summary);
    undoBar_->setGeometry(0, height() - 72, width(), 72);
    undoLabel_->move(24, (72 - undoLabel_->height()) / 2);
    undoButton_->move(width() - undoButton_->width() - 24, 12);
    undoBar_->raise();
}

void ReportPage::setCaptions(const QString& job, const QString& kind, const QString& content)
{
    jobTitle_->setText(job);
    kindTitle_->setText(kind);
    contentTitle_->setText(content);
    for (QLabel* l : {jobTitle_, kindTitle_, contentTitle_})
        l->adjustSize();
    dayList_->setHeaderTexts({QString(), QStringLiteral("時間"), job, kind, content});
}

void ReportPage::showEntryMode(bool durationEntry)
{
    durationPanel_->setVisible(durationEntry);
    startEndPanel_->setVisible(!durationEntry);
    setSummaryStripShown(!durationEntry);
    daySummary_->setSummary({}, !durationEntry);
}

void ReportPage::setSummaryStripShown(bool shown)
{
    if (shown == stripShown_)
        return;
    stripShown_ = shown;
    arrange(landscape_);
}

void ReportPage::resizeEvent(QResizeEvent*)
{
    arrange(landscape_);
}

}  // namespace daylo
