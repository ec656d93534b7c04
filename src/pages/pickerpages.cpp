/*
 * Builds the pages that pick a worker, a date, a job and a kind or content of work. Each has a
 * header strip or none, a TextGrid where a tap chooses a row, and controls placed by hand in
 * resizeEvent. UserPage matches a scanned or keypad-keyed ID against the users given by setUsers;
 * CalendarPage shows the month that fillCalendarMonth computes and turns taps into dates. ListPage
 * holds the grid and centred cancel button that JobPage and ChoicePage share. Data reaches the
 * grids through setRowSource callbacks that hold their own shared copy of the list, and ChoicePage
 * lays a note over an empty list.
 */
#include "pages/pickerpages.h"

#include "core/messages.h"
#include "core/textfields.h"
#include "pages/scaninput.h"

#include <QEvent>

namespace daylo {

namespace {
using touch::px;

int buttonBarHeight()
{
    // One touch target high, with a gap above and below, for the cancel or month buttons.
    return px(touch::kTarget) + 2 * px(touch::kGap);
}
}  // namespace

UserPage::UserPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("userPage"));
    header_ = makeHeaderStrip(this, QStringLiteral("userHeader"), [] { return tr("利用者選択"); });
    userGrid_ = new TextGrid(this);
    userGrid_->setObjectName(QStringLiteral("userGrid"));
    userGrid_->setColumnCount(4);
    userGrid_->setRowCount(12);
    userGrid_->setHeaderHeight(px(8));
    userGrid_->setDefaultRowHeight(touch::scaled(80));
    userGrid_->setTextPointSize(18);
    userGrid_->setChoosesOnTap(true);
    // Column 0 carries the record row and is given width 0; the others scale from designed widths.
    const int widths[] = {0, 114, 143, 313};
    for (int c = 0; c < 4; ++c)
        userGrid_->setColWidth(c, touch::scaled(widths[c]));
    whenLanguageChanges(this, [this] { userGrid_->setHeaderTexts({QString(), tr("ID"), tr("部　署"), tr("名　前")}); });
    connect(userGrid_, &TextGrid::rowChosen, this, [this] {
        const int r = userGrid_->currentRow();
        // Grid rows count from 1 here, so row r is user r - 1; any row outside that range chooses
        // nothing.
        if (users_ && r >= 1 && r <= users_->size())
            emit userChosen(users_->at(r - 1));
    });
    // The scan input is parented to the page and lives with it. A scanned ID and a keypad ID both
    // go through chooseScannedUser inside runShowingErrors.
    connect(new ScanInput(this), &ScanInput::scanned, this,
            [this](const QString& id) { runShowingErrors(this, [this, id] { chooseScannedUser(id); }); });
    idKeypad_ = new IdKeypad(this);
    connect(idKeypad_, &IdKeypad::idKeyed, this,
            [this](const QString& id) { runShowingErrors(this, [this, id] { chooseScannedUser(id); }); });
    // The keypad already found these digits in no ID, so the message is shown without searching.
    connect(idKeypad_, &IdKeypad::unknownIdKeyed, this, [this](const QString& digits) {
        infoMessage(this, confirmHeading(), tr("利用者ID %1 が見つかりません。").arg(digits));
    });
}

void UserPage::chooseScannedUser(const QString& id)
{
    // A linear search by ID; with duplicate IDs the first user in the list wins, and a null list
    // finds nothing.
    for (int r = 0; users_ && r < users_->size(); ++r) {
        if (users_->at(r).id == id) {
            emit userChosen(users_->at(r));
            return;
        }
    }
    infoMessage(this, confirmHeading(), tr("利用者ID %1 が見つかりません。").arg(id));
}

void UserPage::setUsers(std::shared_ptr<const QList<User>> users, const SystemSettings& settings)
{
    users_ = std::move(users);
    settings_ = settings;
    QStringList ids;
    for (qsizetype r = 0; users_ && r < users_->size(); ++r)
        ids << users_->at(r).id;
    // The keypad gets the new IDs even when the list is empty, while the grid below keeps showing
    // its previous rows.
    idKeypad_->setIds(ids);
    if (!users_ || users_->isEmpty())
        return;  // an empty list keeps the grid's rows
    // The callback holds its own copy of the shared pointer and of the settings, so rows still
    // resolve after another setUsers replaces users_.
    userGrid_->setRowSource(int(users_->size()), [users = users_, settings](int i, QStringList& cells, QStringList&) {
        const User& u = users->at(i);
        cells = {u.recordRow, u.id, settings.departmentName(u.department), u.name};
    });
}

void UserPage::clearChoice()
{
    idKeypad_->clear();
    userGrid_->clearSelection();
    userGrid_->setCurrentIndex(QModelIndex());
}

void UserPage::resizeEvent(QResizeEvent*)
{
    const int top = headerStripHeight();
    header_->setGeometry(0, 0, width(), top);
    // The keypad beside the list on a wide page, under it on a tall one.
    const QSize pad = idKeypad_->sizeHint();
    const int margin = px(touch::kGap);
    // Landscape puts the keypad in a right-hand column with a margin on each side: with width
    // 1280, keypad width 300 and margin 10, the grid is 960 wide and the keypad starts at x 970.
    if (width() >= height()) {
        const int padWidth = pad.width() + 2 * margin;
        userGrid_->setGeometry(0, top, width() - padWidth, height() - top);
        idKeypad_->setGeometry(width() - padWidth + margin, top + margin, pad.width(), pad.height());
    } else {
        const int padHeight = pad.height() + 2 * margin;
        userGrid_->setGeometry(0, top, width(), height() - top - padHeight);
        // Portrait centres the keypad in a strip at the bottom, and the grid takes the height
        // above it.
        idKeypad_->setGeometry((width() - pad.width()) / 2, height() - padHeight + margin, pad.width(), pad.height());
    }
}

CalendarPage::CalendarPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calendarPage"));
    header_ = makeHeaderStrip(this, QStringLiteral("calendarHeader"), [] { return tr("日付選択"); });
    monthLabel_ = makeLabel(header_, QStringLiteral("monthLabel"), QString(), 19, true, Qt::white);
    previousMonthButton_ = makeButton(this, QStringLiteral("previousMonthButton"), [] { return tr("◀ 前月"); }, px(32),
                                      px(touch::kTarget), kBarEnd, kBarEnd, kStepShadow);
    nextMonthButton_ = makeButton(this, QStringLiteral("nextMonthButton"), [] { return tr("次月 ▶"); }, px(32),
                                  px(touch::kTarget), kBarEnd, kBarEnd, kStepShadow);
    calendarGrid_ = new TextGrid(this);
    calendarGrid_->setObjectName(QStringLiteral("calendarGrid"));
    // Eight columns are the week label and seven weekdays; seven rows are the header and six
    // weeks.
    calendarGrid_->setColumnCount(8);
    calendarGrid_->setRowCount(7);
    calendarGrid_->setFixedColumnVisible(true);
    calendarGrid_->setAlignmentKeyword(QStringLiteral("DT_CENTER"));
    calendarGrid_->setTextPointSize(20);
    calendarGrid_->setChoosesOnTap(true);
    calendarGrid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    calendarGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    calendarGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The weekdays and the month in the worker's language.
    whenLanguageChanges(this, [this] {
        QStringList headers{QString()};
        for (int c = 1; c <= 7; ++c)
            headers << weekdayName(c);
        calendarGrid_->setHeaderTexts(headers);
        // The month is redrawn only once a date is set, so the label's date format follows the
        // language too.
        if (date_.isValid())
            showMonth(date_, holidays_);
    });

    // Every action below runs inside runShowingErrors, so an exception ends in a message and the
    // page stays.
    const auto run = [this](const std::function<void()>& action) { runShowingErrors(this, action); };
    connect(calendarGrid_, &TextGrid::cellClicked, this, [this, run](int c, int r) { run([this, c, r] { clickCell(c, r); }); });
    // A month away; the last day when the month is shorter.
    connect(previousMonthButton_, &GradientButton::clicked, this,
            [this, run] { run([this] { emit dateClicked(date_.addMonths(-1)); }); });
    connect(nextMonthButton_, &GradientButton::clicked, this,
            [this, run] { run([this] { emit dateClicked(date_.addMonths(1)); }); });
}

void CalendarPage::showMonth(const QDate& date, const QStringList& holidays)
{
    date_ = date;
    // Date and holidays are kept so a change of language can redraw the same month.
    holidays_ = holidays;
    month_ = fillCalendarMonth(date, holidays);
    // The date as the worker's language writes it: 2026年12月16日, 2026/12/16, 16/12/2026.
    monthLabel_->setText(date.toString(tr("yyyy年MM月dd日")));
    monthLabel_->adjustSize();
    fillGrid();
    calendarGrid_->viewport()->update();
}

void CalendarPage::fillGrid()
{
    QList<QStringList> rows;
    calendarGrid_->clearCellTextColours();
    for (int r = 1; r <= 6; ++r) {
        // Days and kinds are indexed [column][row], both from 1; column 0 of each grid row is the
        // week label.
        QStringList row{month_.weekLabels[r]};
        for (int c = 1; c <= 7; ++c) {
            row.append(month_.days[c][r]);
            const int kind = month_.kinds[c][r];
            QColor colour(Qt::black);
            // Kinds ckPreviousMonth and ckOther are grey, ckHoliday takes the holiday colour, and
            // every other kind is black.
            if (kind == ckPreviousMonth || kind == ckOther)
                colour = kOtherMonthText;
            else if (kind == ckHoliday)
                colour = kHolidayText;
            calendarGrid_->setCellTextColour(c, r, colour);
        }
        rows.append(row);
    }
    calendarGrid_->setDataRows(rows);
    const QPoint at = month_.selected;
    // selected holds the column in x and the week in y from 1; the model's rows start at 0 for the
    // first week, hence y - 1.
    calendarGrid_->setCurrentIndex(calendarGrid_->model()->index(at.y() - 1, at.x()));
}

void CalendarPage::clickCell(int col, int row)
{
    // calendarCellDate gives an invalid date for a cell that holds no day.
    const QDate date = calendarCellDate(month_, col, row);
    if (!date.isValid()) {
        fillGrid();  // a cell without a day: the date and its selection stay
        return;
    }
    // One tap sets the date and chooses it.
    emit dateClicked(date);
    // dayChosen follows dateClicked, so handlers of the choice have already been sent the new
    // date.
    emit dayChosen();
}

void CalendarPage::resizeEvent(QResizeEvent*)
{
    const int top = headerStripHeight(), bar = buttonBarHeight();
    header_->setGeometry(0, 0, width(), top);
    QLabel* caption = header_->findChild<QLabel*>(QStringLiteral("calendarHeaderCaption"));
    // The month label goes px(8) right of the header caption, found by the name makeHeaderStrip
    // gives it, or near the strip's left edge if it is not found.
    monthLabel_->move((caption ? caption->x() + caption->width() : 0) + px(8), (top - monthLabel_->height()) / 2);
    calendarGrid_->setGeometry(0, top, width(), height() - top - bar);
    // The month buttons sit px(2.5) in from each side and are centred in the bottom bar.
    const int margin = px(2.5), buttonTop = height() - bar + (bar - previousMonthButton_->height()) / 2;
    previousMonthButton_->move(margin, buttonTop);
    nextMonthButton_->move(width() - margin - nextMonthButton_->width(), buttonTop);
    // The header and six weeks share the grid's height; the week numbers and seven days
    // its width.
    const int rowHeight = qMax(1, calendarGrid_->height() / 7);
    calendarGrid_->setDefaultRowHeight(rowHeight);
    // The header takes what the six rows leave: a grid 500 high gives rows of 71 and a header of
    // 74. qMax keeps both at least 1 on a tiny grid.
    calendarGrid_->setHeaderHeight(qMax(1, calendarGrid_->height() - 6 * rowHeight));
    for (int c = 0; c < calendarGrid_->columnCount(); ++c)
        calendarGrid_->setColWidth(c, calendarGrid_->width() / 8);
}

ListPage::ListPage(const QString& pageName, const TranslatedText& headerCaption, const QString& gridName,
                   const QString& cancelName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(pageName);
    // An empty caption function means no strip, and resizeEvent then starts the grid at the top.
    if (headerCaption)
        header_ = makeHeaderStrip(this, pageName + QStringLiteral("Header"), headerCaption);
    grid_ = new TextGrid(this);
    grid_->setObjectName(gridName);
    grid_->setHeaderHeight(px(8));
    grid_->setDefaultRowHeight(px(11));
    grid_->setTextPointSize(16);
    grid_->setChoosesOnTap(true);
    cancel_ = makeButton(this, cancelName, [] { return tr("キャンセル"); }, px(45), px(touch::kTarget), kCancelStart,
                         kBarEnd, kStepShadow);
    cancel_->changeLook([&](ButtonLook& l) { l.gradientStyle = GradientStyle::VerticalCenter; });
    connect(cancel_, &GradientButton::clicked, this, &ListPage::cancelled);
}

void ListPage::resizeEvent(QResizeEvent*)
{
    const int top = header_ ? headerStripHeight() : 0, bar = buttonBarHeight();
    if (header_)
        header_->setGeometry(0, 0, width(), top);
    grid_->setGeometry(0, top, width(), height() - top - bar);
    // The cancel button is centred both ways in the bar below the grid.
    cancel_->move((width() - cancel_->width()) / 2, height() - bar + (bar - cancel_->height()) / 2);
}

JobPage::JobPage(QWidget* parent)
    : ListPage(QStringLiteral("jobPage"), [] { return tr("仕事番号選択"); }, QStringLiteral("projectGrid"),
               QStringLiteral("jobCancelButton"), parent)
{
    grid_->setColumnCount(4);
    grid_->setRowCount(13);
    grid_->setHeaderHeight(px(touch::kTarget));  // a tap on a header sorts
    const int widths[] = {0, 95, 237, 258};
    for (int c = 0; c < 4; ++c)
        grid_->setColWidth(c, touch::scaled(widths[c]));
    // The job is read back from the grid's cells (1 number, 2 customer, 3 title) and the row's
    // payload (the order ID), not from jobs_, so it matches the row order the grid shows.
    connect(grid_, &TextGrid::rowChosen, this, [this] {
        const int r = grid_->currentRow();
        JobLine job;
        job.number = grid_->cell(1, r);
        job.customer = grid_->cell(2, r);
        job.title = grid_->cell(3, r);
        job.orderId = grid_->rowPayload(r).value(0);
        emit jobPicked(job);
    });
    connect(grid_, &TextGrid::headerClicked, this,
            [this](int c) { runShowingErrors(this, [this, c] { sortGridRows(*grid_, c); }); });
    // Another language may bring another face for the digits.
    connect(&Language::instance(), &Language::changed, this, &JobPage::keepNumbersWhole);
}

void JobPage::keepNumbersWhole()
{
    // With no jobs yet there is nothing to measure.
    if (!jobs_)
        return;
    const QFontMetrics font(grid_->textFont());
    int widest = 0;
    for (int i = 0; i < jobs_->size(); ++i)
        widest = qMax(widest, font.horizontalAdvance(jobs_->line(i).number));
    // The cell's text keeps a few pixels free at both ends.
    grid_->setMinimumColumnWidth(1, widest + px(1.5));
}

void JobPage::setJobs(std::shared_ptr<const JobList> jobs)
{
    // A null or empty list is ignored, so the page keeps the jobs it had.
    if (!jobs || jobs->size() == 0)
        return;
    jobs_ = jobs;
    keepNumbersWhole();
    grid_->setRowSource(jobs->size(), [jobs](int i, QStringList& cells, QStringList& payload) {
        const JobLine job = jobs->line(i);
        cells = {job.recordRow, job.number, job.customer, job.title};
        payload = {job.orderId};
    });
}

ChoicePage::ChoicePage(const QString& pageName, const QString& gridName, const QString& cancelName,
                       QWidget* parent)
    : ListPage(pageName, {}, gridName, cancelName, parent)
{
    grid_->setColumnCount(2);
    grid_->setRowCount(12);
    // Column 0 is hidden; eventFilter widens column 1 to the viewport.
    grid_->setColWidth(0, 0);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the one column fits
    // The one column follows the rows' width, which a scroll bar's coming also changes.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &TextGrid::rowChosen, this, [this] {
        // While the note shows, the grid's rows are old or blank, so a tap picks nothing.
        if (!empty_)
            emit picked(grid_->cell(1, grid_->currentRow()));
    });
    emptyNote_ = makeLabel(this, pageName + QStringLiteral("EmptyNote"), QString(), 21, true, kLabelText);
    emptyNote_->setWordWrap(true);
    emptyNote_->setAlignment(Qt::AlignCenter);
    emptyNote_->setAutoFillBackground(true);
    QPalette notePalette = emptyNote_->palette();
    notePalette.setColor(QPalette::Window, Qt::white);
    emptyNote_->setPalette(notePalette);
    whenLanguageChanges(emptyNote_, [this] { showEmptyNote(); });
}

void ChoicePage::setListSourceOf(std::function<int()> listSource)
{
    listSource_ = std::move(listSource);
    showEmptyNote();
}

void ChoicePage::showEmptyNote()
{
    emptyNote_->setVisible(empty_);
    if (!empty_)
        return;
    // With no list source set, the note describes registered data.
    emptyNote_->setText(emptyListNote(listSource_ ? listSource_() : lsRegistered));
    emptyNote_->raise();
    // The layout code reads nothing from the event, so a null one places the note at once.
    resizeEvent(nullptr);
}

void ChoicePage::showEvent(QShowEvent* event)
{
    ListPage::showEvent(event);
    showEmptyNote();  // the list source may have changed since
}

void ChoicePage::resizeEvent(QResizeEvent* event)
{
    ListPage::resizeEvent(event);
    // Over the grid's lines, under its header.
    const int margin = px(touch::kGap) * 2, top = grid_->y() + grid_->horizontalHeader()->height() + margin;
    const int width = qMax(0, grid_->width() - 2 * margin);
    // The note's height follows its wrapped text at this width but is never less than one touch
    // target.
    emptyNote_->setGeometry(grid_->x() + margin, top, width, qMax(emptyNote_->heightForWidth(width), px(touch::kTarget)));
}

QString emptyListNote(int listSource)
{
    QString source;
    QString how;
    // Any source other than the three listed, registered data included, gets the registered-data
    // wording.
    switch (listSource) {
    case lsPastAll:
        source = ChoicePage::tr("過去の日報からリストアップ(全員共通)");
        how = ChoicePage::tr("日報が登録されると、その作業種別・内容がここに並びます。");
        break;
    case lsPastUser:
        source = ChoicePage::tr("過去の日報からリストアップ(利用者のみ)");
        how = ChoicePage::tr("この利用者の日報が登録されると、その作業種別・内容がここに並びます。");
        break;
    case lsCustomer:
        source = ChoicePage::tr("得意先別に登録した作業種別・内容から選択");
        how = ChoicePage::tr("事務所のプログラムで、この得意先の作業種別・内容を登録してください。");
        break;
    default:
        source = ChoicePage::tr("登録データ");
        how = ChoicePage::tr("事務所のプログラムで作業種別・内容を登録してください。");
        break;
    }
    // Three lines: nothing can be chosen, which setting the list comes from, and what to do about
    // it.
    return ChoicePage::tr("選べる項目がありません。") + u'\n' +
           ChoicePage::tr("このリストは、環境設定の「作業種別・内容の選択リスト」で選んだ「%1」から作られます。")
               .arg(source) +
           u'\n' + how;
}

void ChoicePage::setChoices(const QStringList& values)
{
    // empty_ is set before the note is shown, so the note and the tap guard agree.
    empty_ = values.isEmpty();
    showEmptyNote();
    if (values.isEmpty()) {
        grid_->clearDataRows();  // keeps its rows, empty
        return;
    }
    // Rows are supplied on demand from the captured copy of values.
    grid_->setRowSource(int(values.size()), [values](int i, QStringList& cells, QStringList&) {
        cells = {QString(), values[i]};
    });
}

void ChoicePage::setRegisteredChoices(const QStringList& lines)
{
    empty_ = lines.isEmpty();
    showEmptyNote();
    if (lines.isEmpty())
        return;  // no lines: the grid keeps its rows
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows.append({QString(), line});
    // Registered lines are set as rows all at once; unlike setChoices, an empty list leaves the
    // old rows in place.
    grid_->setDataRows(rows);
}

// On a resize or show of the grid or its viewport while the grid is visible, column 1 takes the
// viewport's width, which a scroll bar's coming narrows. The event always passes on.
bool ChoicePage::eventFilter(QObject* watched, QEvent* event)
{
    // A grid off the screen has no real width yet: it is sized when shown.
    if ((watched == grid_ || watched == grid_->viewport()) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show) && grid_->isVisible())
        grid_->setColWidth(1, grid_->viewport()->width());
    return ListPage::eventFilter(watched, event);
}

}  // namespace daylo
