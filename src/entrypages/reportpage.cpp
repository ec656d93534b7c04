#include "entrypages/reportpage.h"

#include "entry/officecaptions.h"

#include "controls/touchscrollbar.h"
#include "entry/keypad.h"

#include <QFileInfo>
#include <QAbstractItemView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

namespace daylo {

namespace {
using touch::px;

int margin()
{
    return px(2.5);
}
int gap()
{
    return px(touch::kGap);
}
int target()
{
    return px(touch::kTarget);
}

// Drop-down items as tall as any other target.
class TallItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(size.height(), target()));
        return size;
    }
};
}  // namespace

TimeSelector::TimeSelector(const QString& name, const QStringList& choices, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setFont(appFont(24));  // before the items: they are measured once, in this font
    setItemDelegate(new TallItemDelegate(this));
    addItems(choices);
    setEditable(false);  // a choice, no free typing
    view()->setMinimumWidth(px(16));
    view()->setVerticalScrollBar(new TouchScrollBar(Qt::Vertical, view()));
    setFixedHeight(target());
    setCurrentIndex(-1);
}

int TimeSelector::preferredWidth() const
{
    // Two digits and the arrow, with room for a thumb beside them.
    return QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")) + px(11);
}

void TimeSelector::showPopup()
{
    // The list stays on the screen: as many items as fit, the rest scrolled to.
    const QRect screen = this->screen()->availableGeometry();
    setMaxVisibleItems(qBound(3, (screen.height() - 2 * target()) / target(), 12));
    QComboBox::showPopup();
}

void TimeSelector::setOutlinedWhenEmpty(bool outlined)
{
    outlineWhenEmpty_ = outlined;
    update();
}

void TimeSelector::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (!outlined())
        return;
    QPainter p(this);
    const int pen = qMax(2, px(0.6));
    p.setPen(QPen(kMissingTimeColour, pen));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
}

void TimeSelector::selectText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

DateBox::DateBox(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFont(appFont(32, true));
    setFixedSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("88")) + px(4), px(8.5));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kDateBoxColour);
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
    connectActions();
    // Texts in the worker's language change widths: the date, then the layout again.
    whenLanguageChanges(this, [this] {
        showCaptions();
        showKeyedDuration();
        if (session_.reportDate().isValid())
            showReportDate();
        // The lines' times are written in the worker's language too.
        if (session_.loggedIn())
            guarded([this] { session_.reloadDay(); });
    });
}

void ReportPage::buildEntryPanel()
{
    entryPanel_ = new QWidget(this);
    entryPanel_->setObjectName(QStringLiteral("entryPanel"));

    const auto unit = [](QWidget* parent, const QString& name, const TranslatedText& text) {
        return makeLabel(parent, name, text, 27, true, kLabelText);
    };
    datePanel_ = new QWidget(entryPanel_);
    datePanel_->setObjectName(QStringLiteral("datePanel"));
    datePanel_->setAutoFillBackground(true);
    QPalette amber = datePanel_->palette();
    amber.setColor(QPalette::Window, kOtherDayColour);
    datePanel_->setPalette(amber);
    datePanel_->hide();
    eraLabel_ = makeLabel(entryPanel_, QStringLiteral("eraLabel"), QString(), 30, true, kLabelText);
    yearBox_ = new DateBox(QStringLiteral("yearBox"), entryPanel_);
    monthBox_ = new DateBox(QStringLiteral("monthBox"), entryPanel_);
    dayBox_ = new DateBox(QStringLiteral("dayBox"), entryPanel_);
    weekdayLabel_ = makeLabel(entryPanel_, QStringLiteral("weekdayLabel"), QString(), 30, true, kLabelText);
    dateRow_ = {eraLabel_,
                yearBox_,
                unit(entryPanel_, QStringLiteral("unit_年"), [] { return tr("年"); }),
                monthBox_,
                unit(entryPanel_, QStringLiteral("unit_月"), [] { return tr("月"); }),
                dayBox_,
                unit(entryPanel_, QStringLiteral("unit_日"), [] { return tr("日"); }),
                unit(entryPanel_, QStringLiteral("unit_open"), [] { return QStringLiteral("("); }),
                weekdayLabel_,
                unit(entryPanel_, QStringLiteral("unit_close"), [] { return QStringLiteral(")"); })};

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
    timeKeysButton_ = makeButton(startEndPanel_, QStringLiteral("timeKeysButton"), [] { return tr("キー"); }, px(22),
                                 target(), kBarEnd, kBarEnd, kStepShadow);
    keyedDuration_ = makeLabel(entryPanel_, QStringLiteral("keyedDuration"), QString(), 19, true, kLabelText);
    keyedDuration_->hide();  // until a start and an end are chosen
    for (TimeSelector* s : {startHour_, startMinute_, endHour_, endMinute_})
        s->setOutlinedWhenEmpty(true);
    startEndRow_ = {startHour_,
                    unit(startEndPanel_, QStringLiteral("timeColon1"), [] { return QStringLiteral(":"); }),
                    startMinute_,
                    unit(startEndPanel_, QStringLiteral("timeTilde"), [] { return tr("～"); }),
                    endHour_,
                    unit(startEndPanel_, QStringLiteral("timeColon2"), [] { return QStringLiteral(":"); }),
                    endMinute_};
    durationRow_ = {unit(durationPanel_, QStringLiteral("hourTitle"), [] { return tr("所要時間"); }),
                    durationHours_,
                    unit(durationPanel_, QStringLiteral("hourUnit"), [] { return tr("時間"); }),
                    durationMinutes_,
                    unit(durationPanel_, QStringLiteral("minuteUnit"), [] { return tr("分"); })};

    const auto makeEdit = [this](const QString& name) {
        auto* e = new QLineEdit(entryPanel_);
        e->setObjectName(name);
        e->setFont(appFont(24));
        return e;
    };
    const auto title = [this](const QString& name, const TranslatedText& text) {
        QLabel* l = makeLabel(entryPanel_, name, text, 18, false, kLabelText);
        l->setWordWrap(true);  // an office caption of any length stays whole
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    // The job, kind and content titles are the office's (setCaptions); the notes' is ours.
    jobTitle_ = title(QStringLiteral("jobTitle"), [this] { return shownCaption(OfficeCaption::Job, jobCaption_); });
    kindTitle_ = title(QStringLiteral("kindTitle"), [this] { return shownCaption(OfficeCaption::WorkKind, kindCaption_); });
    contentTitle_ = title(QStringLiteral("contentTitle"), [this] { return shownCaption(OfficeCaption::WorkContent, contentCaption_); });
    notesTitle_ = title(QStringLiteral("notesTitle"), [] { return tr("作業詳細"); });
    jobEdit_ = makeEdit(QStringLiteral("jobEdit"));
    kindEdit_ = makeEdit(QStringLiteral("kindEdit"));
    contentEdit_ = makeEdit(QStringLiteral("contentEdit"));
    contentEdit_->setInputMethodHints(Qt::ImhNone);  // Hiragana input where a platform offers it

    jobInfo_ = new QWidget(entryPanel_);
    jobInfo_->setObjectName(QStringLiteral("jobInfo"));
    jobInfo_->setAutoFillBackground(true);
    QPalette info = jobInfo_->palette();
    info.setColor(QPalette::Window, kJobInfoColour);
    jobInfo_->setPalette(info);
    jobCustomer_ = makeLabel(jobInfo_, QStringLiteral("jobCustomer"), QString(), 18, false, Qt::black);
    jobName_ = makeLabel(jobInfo_, QStringLiteral("jobName"), QString(), 18, false, Qt::black);

    notesEdit_ = new QPlainTextEdit(entryPanel_);
    notesEdit_->setObjectName(QStringLiteral("notesEdit"));
    notesEdit_->setFont(appFont(24));
    notesEdit_->setVerticalScrollBar(new TouchScrollBar(Qt::Vertical, notesEdit_));
    phraseButton_ = makeButton(entryPanel_, QStringLiteral("phraseButton"), [] { return tr("定型文"); }, px(20), target(),
                               kBarEnd, kBarEnd, kStepShadow);

    otherDayLine_ = makeLabel(entryPanel_, QStringLiteral("otherDayLine"), QString(), 22, true, kLabelText);
    otherDayLine_->setAutoFillBackground(true);
    QPalette linePalette = otherDayLine_->palette();
    linePalette.setColor(QPalette::Window, kOtherDayColour);
    otherDayLine_->setPalette(linePalette);
    otherDayLine_->setAlignment(Qt::AlignCenter);
    otherDayLine_->hide();


    registerButton_ = makeButton(entryPanel_, QStringLiteral("registerButton"), [] { return tr("登　録"); }, px(60),
                                 px(touch::kKey), kTeal, kTeal, kTeal);
    registerButton_->setFont(appFont(27, true));
    noWorkTimeCheck_ = new QCheckBox(entryPanel_);
    whenLanguageChanges(noWorkTimeCheck_, [this] { noWorkTimeCheck_->setText(tr("作業時間を無効(納品等)")); });
    noWorkTimeCheck_->setObjectName(QStringLiteral("noWorkTimeCheck"));
    noWorkTimeCheck_->hide();

    payPreview_ = makeLabel(entryPanel_, QStringLiteral("payPreview"), QString(), 19, true, kLabelText);
    payPreview_->setWordWrap(true);
    repeatButton_ = makeButton(entryPanel_, QStringLiteral("repeatButton"), [] { return tr("前回と同じ"); }, px(40),
                               target(), kBarEnd, kBarEnd, kStepShadow);
    recentButton_ = makeButton(entryPanel_, QStringLiteral("recentButton"), [] { return tr("最近の作業"); }, px(40),
                               target(), kBarEnd, kBarEnd, kStepShadow);
    hoursButton_ = makeButton(entryPanel_, QStringLiteral("hoursButton"), [] { return tr("今週・今月"); }, px(40), target(), kBarEnd,
                              kBarEnd, kStepShadow);
    for (GradientButton* b : {repeatButton_, recentButton_, hoursButton_})
        b->setEnabled(false);  // nobody is logged in yet
}

// A bar over the bottom of the day list: a message and, for a deletion, its undo.
static QWidget* makeNoticeBar(QWidget* parent, const QString& name, QLabel*& label, const TranslatedText& text)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, kNoticeBarColour);
    bar->setPalette(pal);
    label = makeLabel(bar, name + QStringLiteral("Label"), text, 24, true, Qt::white);
    bar->hide();
    return bar;
}

void ReportPage::buildDayArea()
{
    dayList_ = new TextGrid(this);
    dayList_->setObjectName(QStringLiteral("dialygrid"));
    dayList_->setColumnCount(5);
    dayList_->setRowCount(50);
    dayList_->setHeaderHeight(px(8));
    // Each line's own buttons keep a finger's gap from the next line's.
    dayList_->setDefaultRowHeight(target() + gap());
    dayList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dayList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int widths[] = {0, 117, 113, 127, 217};
    for (int c = 0; c < 5; ++c)
        dayList_->setColWidth(c, touch::scaled(widths[c]));
    lineActions_ = new DayLineActions(*dayList_, this);
    daySummary_ = new DaySummaryView(this);

    undoBar_ = makeNoticeBar(this, QStringLiteral("undoBar"), undoLabel_, [] { return tr("削除しました"); });
    undoLabel_->setObjectName(QStringLiteral("undoLabel"));
    undoButton_ = makeButton(undoBar_, QStringLiteral("undoButton"), [] { return tr("元に戻す"); }, px(36), target(), kTeal,
                             kTeal, kTeal);
    storedBar_ = makeNoticeBar(this, QStringLiteral("storedBar"), storedLabel_, [] { return tr("登録しました"); });
    storedLabel_->setObjectName(QStringLiteral("storedLabel"));
    storedTimer_.setSingleShot(true);
    connect(&storedTimer_, &QTimer::timeout, storedBar_, &QWidget::hide);

    shareBar_ = makeNoticeBar(this, QStringLiteral("shareBar"), shareLabel_, [this] {
        return shareText();
    });
    shareLabel_->setWordWrap(true);

    editBar_ = makeNoticeBar(this, QStringLiteral("editBar"), editingLine_, [this] { return editingText(); });
    editingLine_->setObjectName(QStringLiteral("editingLine"));
    cancelEditButton_ = makeButton(editBar_, QStringLiteral("cancelEditButton"), [] { return tr("修正をやめる"); }, px(30),
                                   target(), kCancelStart, kBarEnd, kStepShadow);

    recentPanel_ = new RecentWorkPanel(this, QStringLiteral("recent"), [] { return tr("最近の作業"); });
    phrasePanel_ = new RecentWorkPanel(this, QStringLiteral("phrase"), [] { return tr("定型文・最近のメモ"); });
}

QString ReportPage::editingText() const
{
    return editingShown_.isEmpty() ? QString() : tr("修正中：%1").arg(editingShown_);
}

QString ReportPage::shareText() const
{
    QStringList lines;
    // A share that stalls is told apart from one that is gone: the network, not the server.
    if (fromTablet_ && notAnswering_)
        lines << tr("共有のデータベースが応答しません。この端末に保存しています（未送信 %1件）").arg(unsent_);
    else if (fromTablet_)
        lines << tr("共有のデータベースに接続できません。この端末に保存しています（未送信 %1件）").arg(unsent_);
    // Short enough to leave the list its room: the file's name only (the administrator's
    // `daylo-db outbox list` gives the paths).
    if (elsewhere_ > 0)
        lines << tr("別のデータベース（%1）の未送信 %2件は、そのファイルに戻るまで送信しません。")
                     .arg(QFileInfo(elsewherePath_).fileName())
                     .arg(elsewhere_);
    if (!storeUnusable_.isEmpty())
        lines << tr("この端末の保存ファイルを開けません。未送信の日報は残しています。管理者に連絡してください。");
    if (!storeAside_.isEmpty())
        lines << tr("この端末の保存ファイルが壊れていたため、別の名前で残しました。未送信の日報は管理者が送信できます。");
    return lines.join(u'\n');
}

void ReportPage::showShareState(bool shown, bool notAnswering, int unsent)
{
    fromTablet_ = shown;
    unsent_ = unsent;
    notAnswering_ = notAnswering;
    updateShareBar();
}

void ReportPage::showOutboxNotes(int elsewhere, const QString& elsewherePath, const QString& storeUnusable,
                                 const QString& storeAside)
{
    elsewhere_ = elsewhere;
    elsewherePath_ = elsewherePath;
    storeUnusable_ = storeUnusable;
    storeAside_ = storeAside;
    updateShareBar();
}

void ReportPage::updateShareBar()
{
    const QString text = shareText();
    const bool shown = fromTablet_ || elsewhere_ > 0 || !storeUnusable_.isEmpty() || !storeAside_.isEmpty();
    // A text of more or fewer lines takes another height from the list.
    if (shown == !shareBar_->isHidden() && text == shareLabel_->text())
        return;
    shareLabel_->setText(text);
    shareBar_->setVisible(shown);
    arrange();
}

RecentWorkPanel::RecentWorkPanel(QWidget* parent, const QString& name, const TranslatedText& title) : QFrame(parent)
{
    setObjectName(name + QStringLiteral("Panel"));
    setPanelLook(*this);
    title_ = makeLabel(this, name + QStringLiteral("Title"), title, 24, true, kLabelText);
    closeButton_ = makeButton(this, name + QStringLiteral("CloseButton"), [] { return tr("閉じる"); }, px(36), target(),
                              kCancelStart, kBarEnd, kStepShadow);
    connect(closeButton_, &GradientButton::clicked, this, &QWidget::hide);
    hide();
}

void RecentWorkPanel::showChoices(const QStringList& captions)
{
    qDeleteAll(buttons_);
    buttons_.clear();
    const int inset = px(3);
    const int width = qMin(px(130), parentWidget()->width() - 2 * inset);
    title_->move(inset, inset);
    int y = title_->y() + title_->height() + px(2);
    // The choices fit the page: as many as there is room for, the newest first.
    const int room = parentWidget()->height() - 2 * inset - y - target() - 2 * gap();
    const int shown = qMax(1, qMin(int(captions.size()), room / (target() + gap())));
    for (int i = 0; i < shown; ++i) {
        GradientButton* b = makeButton(this, objectName().chopped(5) + QStringLiteral("Choice%1").arg(i), captions[i],
                                       width - 2 * inset, target(), kBarEnd, kBarEnd, kStepShadow);
        // A long choice ends in "…" on its button and is read whole in its tooltip.
        const QString caption =
            QFontMetrics(b->font()).elidedText(captions[i], Qt::ElideRight, b->width() - px(4));
        if (caption != captions[i]) {
            b->setCaption(caption);
            b->setToolTip(plainToolTip(captions[i]));
        }
        b->move(inset, y);
        b->show();
        connect(b, &GradientButton::clicked, this, [this, i] {
            hide();
            emit chosen(i);
        });
        buttons_.append(b);
        y += target() + gap();
    }
    closeButton_->move(width - inset - closeButton_->width(), y + gap());
    resize(width, y + gap() + target() + inset);
    move((parentWidget()->width() - width) / 2, qMax(0, (parentWidget()->height() - height()) / 2));
    show();
    raise();
}

int ReportPage::placeRow(const QList<QWidget*>& row, int x, int y, int height)
{
    for (QWidget* w : row) {
        if (auto* selector = qobject_cast<TimeSelector*>(w))
            selector->setFixedWidth(selector->preferredWidth());
        else if (auto* label = qobject_cast<QLabel*>(w); label && !qobject_cast<DateBox*>(w))
            label->adjustSize();
        w->move(x, y + (height - w->height()) / 2);
        x += w->width() + px(1.2);
    }
    return x;
}

int ReportPage::layoutEntryPanel(int width, Fit fit)
{
    const int left = margin();
    const int right = width - margin();
    const bool compact = fit != Fit::Whole;
    int y = compact ? px(0.5) : px(1.5);
    // The date: era, year, month, day and weekday.
    const int dateEnd = placeRow(dateRow_, left, y, yearBox_->height());
    datePanel_->setGeometry(left - px(1), y - px(0.5), dateEnd - left + px(1), yearBox_->height() + px(1));
    datePanel_->lower();
    y += yearBox_->height() + gap();
    // The time selectors of the entry mode.
    timeKeysButton_->setFixedWidth(
        qMax(target(), QFontMetrics(timeKeysButton_->font()).horizontalAdvance(timeKeysButton_->caption()) + px(3)));
    // The keys' button and the keyed duration follow the selectors; the duration goes after
    // the date where the row has no room for it, and on a line of its own last.
    int x = placeRow(startEndRow_, 0, 0, target()), timeLine = 0;
    if (x + gap() + timeKeysButton_->width() > right - left) {
        x = 0;
        ++timeLine;
    }
    timeKeysButton_->move(x == 0 ? 0 : x + gap(), timeLine * (target() + gap()));
    x = timeKeysButton_->geometry().right() + 1;
    keyedDuration_->adjustSize();
    const int afterTime = left + x + gap(), afterDate = dateEnd + gap();
    if (afterTime + keyedDuration_->width() <= right) {
        keyedDuration_->move(afterTime, y + timeLine * (target() + gap()) + (target() - keyedDuration_->height()) / 2);
    } else if (afterDate + keyedDuration_->width() <= right) {
        keyedDuration_->move(afterDate, y - gap() - yearBox_->height() + (yearBox_->height() - keyedDuration_->height()) / 2);
    } else {
        ++timeLine;
        keyedDuration_->move(left, y + timeLine * (target() + gap()) + (target() - keyedDuration_->height()) / 2);
    }
    const int panelWidth = qMax(x, placeRow(startEndRow_, 0, 0, target()));
    // Only a duration on a line of its own takes a line; the button's takes one in the panel.
    const int buttonLines = timeKeysButton_->y() > 0 ? 1 : 0;
    const int startEndHeight = (buttonLines + 1) * target() + buttonLines * gap();
    if (timeLine > buttonLines && keyedDuration_->isHidden())
        timeLine = buttonLines;
    startEndPanel_->resize(panelWidth, startEndHeight);
    durationPanel_->resize(placeRow(durationRow_, 0, 0, target()), target());
    startEndPanel_->move(left, y);
    durationPanel_->move(left, y);
    y += (startEndPanel_->isHidden() ? target() : (timeLine + 1) * target() + timeLine * gap()) + gap();

    // The job, kind, content and notes: titles in a column at the left, fields beside them.
    int titleWidth = 0;
    for (QLabel* t : {jobTitle_, kindTitle_, contentTitle_, notesTitle_})
        titleWidth = qMax(titleWidth, QFontMetrics(t->font()).horizontalAdvance(t->text()));
    titleWidth = qBound(px(14), titleWidth + px(1), px(28));
    const int fieldX = left + titleWidth + px(1.5);
    const int fieldWidth = qMax(px(30), right - fieldX);
    const auto field = [&](QLabel* title, QWidget* w, int height) {
        title->setGeometry(left, y, titleWidth, height);
        w->setGeometry(fieldX, y, fieldWidth, height);
        y += height + gap();
    };
    const QFontMetrics infoFont(jobCustomer_->font());
    const int jobHeight = qMax(target(), 2 * infoFont.height() + px(1.5));
    const int jobWidth = qMin(fieldWidth / 2, QFontMetrics(jobEdit_->font()).horizontalAdvance(
                                                  QStringLiteral("NA140617AB")) + px(4));
    jobTitle_->setGeometry(left, y, titleWidth, jobHeight);
    jobEdit_->setGeometry(fieldX, y + (jobHeight - target()) / 2, jobWidth, target());
    jobInfo_->setGeometry(fieldX + jobWidth + px(1.5), y, right - fieldX - jobWidth - px(1.5), jobHeight);
    const int infoInset = px(1);
    const int line = (jobHeight - 2 * infoInset) / 2;
    jobCustomer_->setGeometry(infoInset, infoInset, jobInfo_->width() - 2 * infoInset, line);
    jobName_->setGeometry(infoInset, infoInset + line, jobInfo_->width() - 2 * infoInset, line);
    y += jobHeight + gap();
    field(kindTitle_, kindEdit_, target());
    field(contentTitle_, contentEdit_, target());
    field(notesTitle_, notesEdit_,
          compact ? target() : qMax(target(), 2 * QFontMetrics(notesEdit_->font()).lineSpacing() + px(2)));
    // The phrases at the notes' right end, the notes narrower by as much.
    phraseButton_->setFixedWidth(
        qMax(target(), QFontMetrics(phraseButton_->font()).horizontalAdvance(phraseButton_->caption()) + px(3)));
    notesEdit_->resize(qMax(px(20), fieldWidth - phraseButton_->width() - gap()), notesEdit_->height());
    phraseButton_->move(notesEdit_->geometry().right() + 1 + gap(), notesEdit_->y());

    // A compact panel has no line to spare: the date is named beside a narrower button.
    int registerWidth = right - left;
    otherDayLine_->setWordWrap(compact);
    if (!otherDayLine_->isHidden() && compact) {
        registerWidth = (right - left) * 2 / 5;
        otherDayLine_->setGeometry(left + registerWidth + gap(), y, right - left - registerWidth - gap(), px(touch::kKey));
    } else if (!otherDayLine_->isHidden()) {
        const int lineHeight = QFontMetrics(otherDayLine_->font()).height() + px(1);
        otherDayLine_->setGeometry(left, y, right - left, lineHeight);
        y += lineHeight + px(0.5);
    }
    registerButton_->setGeometry(left, y, registerWidth, px(touch::kKey));
    noWorkTimeCheck_->move(left, y);
    y += registerButton_->height() + px(1);
    // The whole line as its accessible text and tip, whatever room it is shown in.
    const QFontMetrics payFont(payPreview_->font());
    payPreview_->setToolTip(payPreview_->text());
    payPreview_->setAccessibleName(payPreview_->text());
    if (!payPreview_->isHidden()) {
        const int payHeight = fit == Fit::OneLinePay ? payFont.height() : payPreview_->heightForWidth(right - left);
        payPreview_->setGeometry(left, y, right - left, qMax(payHeight, payFont.height()));
        y += payPreview_->height() + px(1);
    }
    // The three ways to earlier work side by side.
    const int third = (right - left - 2 * gap()) / 3;
    repeatButton_->setGeometry(left, y, third, target());
    recentButton_->setGeometry(left + third + gap(), y, third, target());
    hoursButton_->setGeometry(right - third, y, third, target());
    // The step bar below keeps its own margin above its buttons: a compact panel ends here.
    y += target() + (compact ? 0 : px(touch::kGap) + px(0.5));
    return y;
}

void ReportPage::arrange()
{
    landscape_ = width() >= height();
    // The entry fields at the left (landscape) or the top (portrait); the day list takes
    // the rest, and the day at a glance sits under it.
    QRect listArea;
    if (landscape_) {
        // A page too low for the whole panel (a pay line on two lines in another language)
        // takes a wider panel first, then a compact one.
        const int base = qBound(px(100), width() / 2, px(125));
        const int widest = qMax(base, qMin(width() * 3 / 5, px(150)));
        int entryWidth = base;
        bool fits = layoutEntryPanel(entryWidth) <= height();
        while (!fits && entryWidth < widest) {
            entryWidth = qMin(widest, entryWidth + px(5));
            fits = layoutEntryPanel(entryWidth) <= height();
        }
        if (!fits) {
            entryWidth = base;
            if (layoutEntryPanel(entryWidth, Fit::Compact) > height())
                layoutEntryPanel(entryWidth, Fit::OneLinePay);
        }
        entryPanel_->setGeometry(0, 0, entryWidth, height());
        listArea = QRect(entryWidth, 0, qMax(0, width() - entryWidth), height());
    } else {
        const int entryHeight = layoutEntryPanel(width());
        entryPanel_->setGeometry(0, 0, width(), entryHeight);
        listArea = QRect(0, entryHeight, width(), qMax(0, height() - entryHeight));
    }
    // The tablet's own state above the list, taking room from it: it stays while it holds.
    if (!shareBar_->isHidden()) {
        const int textWidth = qMax(px(20), listArea.width() - 2 * margin());
        const int barHeight = qMax(target(), shareLabel_->heightForWidth(textWidth)) + 2 * px(1.5);
        shareBar_->setGeometry(listArea.left(), listArea.top(), listArea.width(), barHeight);
        shareLabel_->setGeometry(margin(), px(1.5), textWidth, barHeight - 2 * px(1.5));
        listArea.setTop(listArea.top() + barHeight);
    }
    // The line being corrected, over the list with the button that gives it up.
    if (!editBar_->isHidden()) {
        const int barHeight = target() + 2 * gap();
        editBar_->setGeometry(listArea.left(), listArea.top(), listArea.width(), barHeight);
        cancelEditButton_->setFixedWidth(
            QFontMetrics(cancelEditButton_->font()).horizontalAdvance(cancelEditButton_->caption()) + px(4));
        cancelEditButton_->move(editBar_->width() - cancelEditButton_->width() - margin(), gap());
        editingLine_->setGeometry(margin(), 0, qMax(0, cancelEditButton_->x() - 2 * margin()), barHeight);
        const QString text = editingText();
        editingLine_->setAccessibleName(text);
        editingLine_->setToolTip(plainToolTip(text));
        editingLine_->setText(QFontMetrics(editingLine_->font()).elidedText(text, Qt::ElideRight, editingLine_->width()));
        listArea.setTop(listArea.top() + barHeight);
    }
    const int summary = DaySummaryView::heightFor(stripShown_);
    dayList_->setGeometry(listArea.adjusted(0, 0, -lineActions_->preferredWidth(), -summary));
    lineActions_->placeBeside(listArea.right() + 1);
    daySummary_->setGeometry(listArea.left(), listArea.bottom() + 1 - summary, listArea.width(), summary);
    // The notices over the bottom of the list: the undo offer lowest, "stored" above it.
    const int barHeight = target() + 2 * px(1.5);
    int bottom = listArea.bottom() + 1;
    for (QWidget* bar : {undoBar_, storedBar_}) {
        bar->setGeometry(listArea.left(), bottom - barHeight, listArea.width(), barHeight);
        if (!bar->isHidden())
            bottom -= barHeight;
    }
    undoButton_->move(undoBar_->width() - undoButton_->width() - margin(), (barHeight - target()) / 2);
    for (QLabel* l : {undoLabel_, storedLabel_}) {
        const int room = (l == undoLabel_ ? undoButton_->x() : listArea.width() - margin()) - 2 * margin();
        l->setGeometry(margin(), 0, qMax(0, room), barHeight);
    }
    undoBar_->raise();
    storedBar_->raise();
}

void ReportPage::setCaptions(const QString& job, const QString& kind, const QString& content)
{
    jobCaption_ = job;
    kindCaption_ = kind;
    contentCaption_ = content;
    showCaptions();
}

void ReportPage::showCaptions()
{
    const QString job = shownCaption(OfficeCaption::Job, jobCaption_);
    const QString kind = shownCaption(OfficeCaption::WorkKind, kindCaption_);
    const QString content = shownCaption(OfficeCaption::WorkContent, contentCaption_);
    jobTitle_->setText(job);
    kindTitle_->setText(kind);
    contentTitle_->setText(content);
    dayList_->setHeaderTexts({QString(), tr("時間", "day list header: the time of an entry"), job, kind, content});
    arrange();  // the title column follows the longest caption
}

void ReportPage::showEntryMode(bool durationEntry)
{
    durationPanel_->setVisible(durationEntry);
    startEndPanel_->setVisible(!durationEntry);
    keyedDuration_->setVisible(!durationEntry && !keyedDuration_->text().isEmpty());
    setSummaryStripShown(!durationEntry);
    daySummary_->setSummary({}, !durationEntry);
}

void ReportPage::setSummaryStripShown(bool shown)
{
    if (shown == stripShown_)
        return;
    stripShown_ = shown;
    arrange();
}

void ReportPage::resizeEvent(QResizeEvent*)
{
    arrange();
}

}  // namespace daylo
