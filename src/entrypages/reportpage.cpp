#include "reportpage.h"

#include "keypad.h"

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

ReportPage::ReportPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportPage"));
    entryPanel = new QWidget(this);
    entryPanel->setObjectName(QStringLiteral("entryPanel"));

    eraLabel = makeLabel(entryPanel, QStringLiteral("eraLabel"), QStringLiteral("令和"), 30, true, kLabelColour);
    yearBox = new DateBox(QStringLiteral("yearBox"), entryPanel);
    monthBox = new DateBox(QStringLiteral("monthBox"), entryPanel);
    dayBox = new DateBox(QStringLiteral("dayBox"), entryPanel);
    weekdayLabel = makeLabel(entryPanel, QStringLiteral("weekdayLabel"), QStringLiteral("日"), 30, true, kLabelColour);

    startEndPanel = new QWidget(entryPanel);
    startEndPanel->setObjectName(QStringLiteral("startEndPanel"));
    startHour = new TimeSelector(QStringLiteral("startHour"), hourChoices(false), startEndPanel);
    startMinute = new TimeSelector(QStringLiteral("startMinute"), minuteChoices(false), startEndPanel);
    endHour = new TimeSelector(QStringLiteral("endHour"), hourChoices(false), startEndPanel);
    endMinute = new TimeSelector(QStringLiteral("endMinute"), minuteChoices(false), startEndPanel);
    durationPanel = new QWidget(entryPanel);
    durationPanel->setObjectName(QStringLiteral("durationPanel"));
    durationHours = new TimeSelector(QStringLiteral("durationHours"), hourChoices(true), durationPanel);
    durationMinutes = new TimeSelector(QStringLiteral("durationMinutes"), minuteChoices(true), durationPanel);

    // Fixed labels between the selectors.
    int x = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{startHour,
                       makeLabel(startEndPanel, QStringLiteral("timeColon1"), QStringLiteral(":"), 27, true, kLabelColour),
                       startMinute,
                       makeLabel(startEndPanel, QStringLiteral("timeTilde"), QStringLiteral("～"), 27, true, kLabelColour),
                       endHour,
                       makeLabel(startEndPanel, QStringLiteral("timeColon2"), QStringLiteral(":"), 27, true, kLabelColour),
                       endMinute}) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setFixedWidth(110);
        w->move(x, (44 - w->height()) / 2);
        x += w->width() + 8;
    }
    startEndPanel->resize(x, 44);
    x = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             makeLabel(durationPanel, QStringLiteral("hourTitle"), QStringLiteral("所要時間"), 27, true,
                       kLabelColour),
             durationHours,
                       makeLabel(durationPanel, QStringLiteral("hourUnit"), QStringLiteral("時間"), 27, true, kLabelColour),
                       durationMinutes,
                       makeLabel(durationPanel, QStringLiteral("minuteUnit"), QStringLiteral("分"), 27, true, kLabelColour)}) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setFixedWidth(110);
        w->move(x, (44 - w->height()) / 2);
        x += w->width() + 8;
    }
    durationPanel->resize(x, 44);

    const auto makeEdit = [this](const QString& name, int w, int h) {
        auto* e = new QLineEdit(entryPanel);
        e->setObjectName(name);
        e->setFont(appFont(24));
        e->setFixedSize(w, h);
        return e;
    };
    jobTitle = makeLabel(entryPanel, QStringLiteral("jobTitle"), QStringLiteral("仕事番号"), 16, false, kTitleGrey);
    kindTitle = makeLabel(entryPanel, QStringLiteral("kindTitle"), QStringLiteral("作業種別"), 16, false, kTitleGrey);
    contentTitle = makeLabel(entryPanel, QStringLiteral("contentTitle"), QStringLiteral("作業内容"), 16, false, kTitleGrey);
    jobEdit = makeEdit(QStringLiteral("jobEdit"), 212, 44);
    kindEdit = makeEdit(QStringLiteral("kindEdit"), 572, 44);
    contentEdit = makeEdit(QStringLiteral("contentEdit"), 572, 44);
    contentEdit->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNone);  // Japanese input by default

    jobInfo = new QWidget(entryPanel);
    jobInfo->setObjectName(QStringLiteral("jobInfo"));
    jobInfo->setFixedSize(354, 64);
    jobInfo->setAutoFillBackground(true);
    QPalette info = jobInfo->palette();
    info.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    jobInfo->setPalette(info);
    jobCustomer = makeLabel(jobInfo, QStringLiteral("jobCustomer"), QString(), 19, false, Qt::black);
    jobName = makeLabel(jobInfo, QStringLiteral("jobName"), QString(), 19, false, Qt::black);
    jobCustomer->setGeometry(6, 4, 342, 28);
    jobName->setGeometry(6, 32, 342, 28);

    makeLabel(entryPanel, QStringLiteral("notesTitle"), QStringLiteral("作業詳細"), 16, false, kTitleGrey);
    notesEdit = new QPlainTextEdit(entryPanel);
    notesEdit->setObjectName(QStringLiteral("notesEdit"));
    notesEdit->setFont(appFont(24));
    notesEdit->setFixedSize(572, 76);

    registerButton = makeButton(entryPanel, QStringLiteral("registerButton"), QStringLiteral("登　録"), 572, 44,
                          kTeal, kTeal, kTeal);
    noWorkTimeCheck = new QCheckBox(QStringLiteral("作業時間を無効(納品等)"), entryPanel);
    noWorkTimeCheck->setObjectName(QStringLiteral("noWorkTimeCheck"));
    noWorkTimeCheck->hide();

    payPreview = makeLabel(entryPanel, QStringLiteral("payPreview"), QString(), 19, true, kLabelColour);
    payPreview->setWordWrap(true);
    repeatButton = makeButton(entryPanel, QStringLiteral("repeatButton"), QStringLiteral("前回と同じ"), 280, 44,
                              kBarEnd, kBarEnd, kStepShadow);
    recentButton = makeButton(entryPanel, QStringLiteral("recentButton"), QStringLiteral("最近の作業"), 280, 44,
                              kBarEnd, kBarEnd, kStepShadow);
    for (GradientButton* b : {repeatButton, recentButton})
        b->setEnabled(false);  // nobody is logged in yet

    dayList = new TextGrid(this);
    dayList->setObjectName(QStringLiteral("dialygrid"));
    dayList->setColumnCount(5);
    dayList->setRowCount(50);
    dayList->setHeaderHeight(40);
    dayList->setDefaultRowHeight(40);
    dayList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dayList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int widths[] = {0, 117, 113, 127, 217};
    for (int c = 0; c < 5; ++c)
        dayList->setColWidth(c, widths[c]);
    daySummary = new DaySummaryView(this);

    undoBar = new QWidget(this);
    undoBar->setObjectName(QStringLiteral("undoBar"));
    undoBar->setAutoFillBackground(true);
    QPalette bar = undoBar->palette();
    bar.setColor(QPalette::Window, QColor(50, 52, 66));
    undoBar->setPalette(bar);
    undoLabel = makeLabel(undoBar, QStringLiteral("undoLabel"), QStringLiteral("削除しました"), 24, true, Qt::white);
    undoButton = makeButton(undoBar, QStringLiteral("undoButton"), QStringLiteral("元に戻す"), 220, 48, kTeal, kTeal,
                            kTeal);
    undoBar->hide();

    recentPanel = new RecentWorkPanel(this);
    layoutEntryPanel();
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
    closeButton = makeButton(this, QStringLiteral("recentCloseButton"), QStringLiteral("閉じる"), 200, 48,
                             kStepShadow, kBarEnd, kStepShadow);
    connect(closeButton, &GradientButton::clicked, this, &QWidget::hide);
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
    closeButton->move(width - 220, y + 6);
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
            QLabel* l = entryPanel->findChild<QLabel*>(QStringLiteral("unit_") + after);
            if (!l)
                l = makeLabel(entryPanel, QStringLiteral("unit_") + after, after, 27, true, kLabelColour);
            l->move(x, y + (40 - l->height()) / 2);
            x += l->width() + 6;
        }
    };
    place(eraLabel, QString());
    place(yearBox, QStringLiteral("年"));
    place(monthBox, QStringLiteral("月"));
    place(dayBox, QStringLiteral("日"));
    QLabel* open = entryPanel->findChild<QLabel*>(QStringLiteral("unit_open"));
    if (!open)
        open = makeLabel(entryPanel, QStringLiteral("unit_open"), QStringLiteral("("), 27, true, kLabelColour);
    open->move(x, y + (40 - open->height()) / 2);
    x += open->width();
    place(weekdayLabel, QString());
    QLabel* close = entryPanel->findChild<QLabel*>(QStringLiteral("unit_close"));
    if (!close)
        close = makeLabel(entryPanel, QStringLiteral("unit_close"), QStringLiteral(")"), 27, true, kLabelColour);
    close->move(x - 2, y + (40 - close->height()) / 2);

    QLabel* notesTitle = entryPanel->findChild<QLabel*>(QStringLiteral("notesTitle"));
    y = 66;
    startEndPanel->move(left, y);
    durationPanel->move(left, y);
    y += 56;
    const int wide = landscape_ ? 572 : 490;
    for (QWidget* w : {static_cast<QWidget*>(contentEdit), static_cast<QWidget*>(notesEdit),
                       static_cast<QWidget*>(registerButton)}) {
        w->setFixedWidth(wide);
    }
    registerButton->resize(wide, 44);
    // The job and the work kind under the date and time.
    jobTitle->move(left, y);
    jobEdit->move(left, y + 20);
    jobInfo->move(left + 218, y + 10);
    y += 20 + 64 + 8;
    kindTitle->move(left, y);
    kindEdit->move(left, y + 20);
    y += 20 + 44 + 10;
    // Repeating earlier work: two half-width buttons, under the kind in portrait and under
    // the pay line in landscape.
    const int half = (wide - 12) / 2;
    repeatButton->resize(half, 44);
    recentButton->resize(half, 44);
    if (!landscape_) {
        repeatButton->move(left, y + 6);
        recentButton->move(left + half + 12, y + 6);
    }
    // The work content, the notes and the register button: below in landscape, in a
    // second column in portrait so the panel stays 495 high.
    int cx = left;
    if (!landscape_) {
        cx = 610;
        y = 122;
    }
    contentTitle->move(cx, y);
    contentEdit->move(cx, y + 20);
    y += 20 + 44 + 10;
    notesTitle->move(cx, y);
    notesEdit->move(cx, y + 20);
    y += 20 + 76 + 16;
    registerButton->move(cx, y);
    noWorkTimeCheck->move(cx, y + 50);
    y += 44 + 8;
    payPreview->setGeometry(cx, y, wide, 52);
    y += 52 + 6;
    if (landscape_) {
        repeatButton->move(cx, y);
        recentButton->move(cx + half + 12, y);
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
        entryPanel->setGeometry(0, 0, 650, height());
        listArea = QRect(650, 0, qMax(0, width() - 650), height());
    } else {
        entryPanel->setGeometry(0, 0, width(), 495);
        listArea = QRect(0, 495, width(), qMax(0, height() - 495));
    }
    dayList->setGeometry(listArea.adjusted(0, 0, 0, -summary));
    daySummary->setGeometry(listArea.left(), listArea.bottom() + 1 - summary, listArea.width(), summary);
    undoBar->setGeometry(0, height() - 72, width(), 72);
    undoLabel->move(24, (72 - undoLabel->height()) / 2);
    undoButton->move(width() - undoButton->width() - 24, 12);
    undoBar->raise();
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
